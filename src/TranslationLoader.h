#pragma once

#include <QString>

class Config;
class QTranslator;

// Loads the user-interface catalogue "VELTA_<language>.qm" from a folder,
// falling back to English when the stored language has no catalogue.
class TranslationLoader
{
public:
    // Installs the catalogue into the application when it loads; returns
    // whether one was installed.
    static bool install(QTranslator &translator, Config &config, const QString &directory);

    // Installs Qt's own catalogue ("qtbase_<language>.qm" in Qt's translations
    // folder, or in `directory` when given) so the standard dialogs speak the
    // program's language; returns whether one was installed.
    static bool installQt(QTranslator &translator, const QString &language,
                          const QString &directory = QString());

private:
    static bool plain(const QString &language);
    static bool load(QTranslator &translator, const QString &directory, const QString &language);
};
