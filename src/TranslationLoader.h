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

private:
    static bool load(QTranslator &translator, const QString &directory, const QString &language);
};
