#include "TranslationLoader.h"

#include "Config.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

// The code becomes part of a file name: anything but a plain code such as
// "de" or "zh-tw" could point outside the folder.
bool TranslationLoader::plain(const QString &language)
{
    static const QRegularExpression plainCode("^[A-Za-z]+(-[A-Za-z]+)?$");
    return plainCode.match(language).hasMatch();
}

bool TranslationLoader::load(QTranslator &translator, const QString &directory,
                             const QString &language)
{
    return plain(language) && translator.load(directory + "/VELTA_" + language + ".qm");
}

bool TranslationLoader::installQt(QTranslator &translator, const QString &language,
                                  const QString &directory)
{
    if (!plain(language) || language == "en")
        return false;
    // Qt names its catalogues by locale: "zh-tw" is "qtbase_zh_TW".
    const QStringList parts = language.split('-');
    const QString locale = parts.size() == 2 ? parts[0] + '_' + parts[1].toUpper() : language;
    const QString folder =
        directory.isEmpty() ? QLibraryInfo::location(QLibraryInfo::TranslationsPath) : directory;
    if (!translator.load("qtbase_" + locale, folder))
        return false;
    QCoreApplication::installTranslator(&translator);
    return true;
}

bool TranslationLoader::install(QTranslator &translator, Config &config, const QString &directory)
{
    if (!load(translator, directory, config.language())) {
        config.setLanguage("en");
        if (!load(translator, directory, "en"))
            return false;
    }
    QCoreApplication::installTranslator(&translator);
    return true;
}
