#include "TranslationLoader.h"

#include "Config.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTranslator>

bool TranslationLoader::load(QTranslator &translator, const QString &directory,
                             const QString &language)
{
    // The code becomes part of a file name: anything but a plain code such as
    // "de" or "zh-tw" could point outside the folder.
    static const QRegularExpression plainCode("^[A-Za-z]+(-[A-Za-z]+)?$");
    if (!plainCode.match(language).hasMatch())
        return false;
    return translator.load(directory + "/VELTA_" + language + ".qm");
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
