#include "Config.h"
#include "FilmFiles.h"
#include "RecordingRepair.h"
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

// What the repair at start does with the files noted as unfinished. Repairing
// a real killed recording is in the recording tests, which make one.
class tst_RecordingRepair : public QObject
{
    Q_OBJECT
    TestHome home;

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(home.path()).filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A recording cut off before its index, as a crash or a full disk leaves it.
    QString cutOff(const QString &name, int seconds)
    {
        const QString path = QDir(home.path()).filePath(name);
        if (!FilmFiles::makeAvi(path, seconds))
            qFatal("cannot make %s", qPrintable(path));
        QFile::resize(path, contents(path).lastIndexOf("idx1"));
        return path;
    }
    static bool indexed(const QString &path) { return contents(path).contains("idx1"); }

private slots:
    void filesItCannotRepairStayAsTheyAre_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a text file") << "notes.avi" << QByteArray("lesson plan\n");
        QTest::newRow("a WAVE file") << "sound.avi" << QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16);
        QTest::newRow("an AVI header and nothing after it")
            << "cut.avi" << QByteArray("RIFF\xff\xff\0\0AVI LIST", 16);
        QTest::newRow("an empty file") << "empty.avi" << QByteArray();
    }
    void filesItCannotRepairStayAsTheyAre()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = write(name, bytes);
        // A broken recording nobody noted, beside it, is not looked at.
        const QString other = write("other.avi", QByteArray("RIFF\0\0\0\0AVI LIST", 16));
        Config config;
        config.setUnfinishedRecordings({path});
        RecordingRepair repair;
        QSignalSpy done(&repair, &RecordingRepair::repairsDone);
        repair.repairUnfinished(config);
        QVERIFY(done.wait(10000));
        QCOMPARE(done.first().at(0).toStringList(), QStringList());
        QCOMPARE(contents(path), bytes);
        QCOMPARE(contents(other), QByteArray("RIFF\0\0\0\0AVI LIST", 16));
        QVERIFY(!QFile::exists(path + ".repairing"));
        QVERIFY(Config().unfinishedRecordings().isEmpty());
    }

    // A copy a crash cut off during an earlier repair goes, with its file or without.
    void missingFileIsForgottenAndStaleCopiesGo()
    {
        const QString gone = QDir(home.path()).filePath("gone.avi");
        write("gone.avi.repairing", QByteArray(4096, 'x'));
        const QString cut = cutOff("cut.avi", 2);
        write("cut.avi.repairing", QByteArray(4096, 'x'));
        Config config;
        config.setUnfinishedRecordings({gone, cut});
        RecordingRepair repair;
        QSignalSpy done(&repair, &RecordingRepair::repairsDone);
        repair.repairUnfinished(config);
        QVERIFY(done.wait(30000));
        QCOMPARE(done.first().at(0).toStringList(), QStringList{cut});
        QVERIFY(config.unfinishedRecordings().isEmpty());
        QVERIFY(!QFile::exists(gone) && !QFile::exists(gone + ".repairing"));
        QVERIFY(!QFile::exists(cut + ".repairing"));
        QVERIFY(indexed(cut));
    }

    // Closing the program stops a repair; the next start takes it up again,
    // with every file still noted, and tells of them all at once. Closing may
    // come before, during or after each file's repair (a busy machine decides):
    // a file is then either repaired and forgotten, or untouched and noted.
    void interruptedRepairResumesAtTheNextStart()
    {
        const QString large = cutOff("large.avi", 20);
        const QString small = cutOff("small.avi", 1);
        const QByteArray before = contents(large);
        Config config;
        config.setUnfinishedRecordings({large, small});
        {
            RecordingRepair closing;
            closing.repairUnfinished(config);
        }
        const QStringList kept = Config().unfinishedRecordings();
        for (const QString &path : {large, small}) {
            QVERIFY(!QFile::exists(path + ".repairing"));
            QVERIFY2(kept.contains(path) != indexed(path), qPrintable(path));
        }
        if (kept.contains(large))
            QCOMPARE(contents(large), before);

        Config next;
        RecordingRepair repair;
        QSignalSpy done(&repair, &RecordingRepair::repairsDone);
        repair.repairUnfinished(next);
        if (!kept.isEmpty()) {
            QVERIFY(done.wait(60000));
            QCOMPARE(done.size(), 1);
            QCOMPARE(done.first().at(0).toStringList(), kept);
        }
        QVERIFY(indexed(large) && indexed(small));
        QVERIFY(Config().unfinishedRecordings().isEmpty());
    }

    void nothingNotedStartsNothing()
    {
        Config config;
        RecordingRepair repair;
        repair.repairUnfinished(config);
        QVERIFY(!repair.isRunning());
    }
};

QTEST_GUILESS_MAIN(tst_RecordingRepair)
#include "tst_RecordingRepair.moc"
