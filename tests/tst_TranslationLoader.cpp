/*
 * Runs TranslationLoader on real compiled catalogues and checks its result together with the
 * effects it leaves behind: the text that translate() gives afterwards and the language kept in
 * QSettings. For the program's own catalogues, each data row rebuilds the store and a catalogue
 * folder before loading, so no row depends on an earlier one. Qt's own catalogues are checked
 * through one known text of its file dialog.
 */
#include "Config.h"
#include "TestHome.h"
#include "TranslationLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <QTranslator>

class tst_TranslationLoader : public QObject
{
    Q_OBJECT
    TestHome home; // QSettings fixes its folder at first use: one home per suite

private slots:
    void fallsBackToEnglish_data()
    {
        QTest::addColumn<QString>("stored"); // empty: no key in the store
        QTest::addColumn<bool>("englishShipped");
        QTest::addColumn<QString>("storedAfter");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("caption");

        QTest::newRow("loadable catalogue leaves the store unchanged")
            << "de" << true << "de" << true << "Dokumentenkamera";
        // The English test catalogue adds "(en)" to the caption, which tells a loaded English
        // catalogue from the bare source text shown when nothing is installed.
        QTest::newRow("unknown language falls back to English")
            << "xx" << true << "en" << true << "Document Camera (en)";
        QTest::newRow("no catalogue at all runs untranslated")
            << "xx" << false << "en" << false << "Document Camera";
        QTest::newRow("first start with English shipped stores nothing")
            << "" << true << "" << true << "Document Camera (en)";
        QTest::newRow("first start without English stores en")
            << "" << false << "en" << false << "Document Camera";
        // Read relative to the folder, with .qm added, this path names the German catalogue copied
        // there, so following it would give the German caption.
        QTest::newRow("a path in the language is not followed")
            << "../app/VELTA_de" << true << "en" << true << "Document Camera (en)";
    }
    void fallsBackToEnglish()
    {
        QFETCH(QString, stored);
        QFETCH(bool, englishShipped);
        QFETCH(QString, storedAfter);
        QFETCH(bool, installed);
        QFETCH(QString, caption);

        // The store is shared by all rows: an "en" left by one would spoil the first-start rows,
        // which write no key themselves.
        QSettings().clear();
        const QString folder = home.path() + "/app";
        // QFile::copy does not overwrite, and an English catalogue left from an earlier row would
        // defeat the rows that ship none.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QVERIFY(QFile::copy(QString(TEST_CATALOGUES) + "/VELTA_de.qm", folder + "/VELTA_de.qm"));
        if (englishShipped)
            QVERIFY(
                QFile::copy(QString(TEST_CATALOGUES) + "/VELTA_en.qm", folder + "/VELTA_en.qm"));
        if (!stored.isEmpty())
            QSettings().setValue("language", stored);

        Config config;
        QTranslator translator;
        QCOMPARE(TranslationLoader::install(translator, config, folder), installed);
        QCOMPARE(QCoreApplication::translate("MainWindow", "Document Camera"), caption);
        // A missing key also reads as an empty string, which the row that stores nothing expects.
        QCOMPARE(QSettings().value("language").toString(), storedAfter);
        QCoreApplication::removeTranslator(&translator);
    }

    // Qt's own dialogs (file, print, message boxes) follow the program's language.
    void qtDialogsSpeakTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("installed");
        for (const char *language : {"de", "es", "fr", "ja", "ru", "zh-tw"})
            QTest::newRow(language) << language << true;
        QTest::newRow("English is Qt's own") << "en" << false;
        QTest::newRow("a path in the language is not followed") << "../qtbase_de" << false;
    }
    void qtDialogsSpeakTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(bool, installed);

        QTranslator translator;
        QCOMPARE(TranslationLoader::installQt(translator, language), installed);
        const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
        // Without a translation, translate() returns the source text, so "en" gives "Look in:" and
        // false here.
        QCOMPARE(!lookIn.isEmpty() && lookIn != "Look in:", installed);
        QCoreApplication::removeTranslator(&translator);
    }
};

QTEST_GUILESS_MAIN(tst_TranslationLoader)
#include "tst_TranslationLoader.moc"
