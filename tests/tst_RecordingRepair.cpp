#include "Config.h"
#include "RecordingRepair.h"
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

// What the repair at start leaves alone. Repairing a real killed recording is
// in the recording tests, which make one.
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
        config.setUnfinishedRecording(path);
        RecordingRepair repair;
        QSignalSpy finished(&repair, &RecordingRepair::finished);
        repair.repairUnfinished(config);
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().at(1).toBool(), false);
        QCOMPARE(contents(path), bytes);
        QCOMPARE(contents(other), QByteArray("RIFF\0\0\0\0AVI LIST", 16));
        QVERIFY(!QFile::exists(path + ".repairing"));
        QVERIFY(Config().unfinishedRecording().isEmpty());
    }

    void missingFileIsForgotten()
    {
        Config config;
        const QString gone = QDir(home.path()).filePath("gone.avi");
        config.setUnfinishedRecording(gone);
        RecordingRepair repair;
        QSignalSpy finished(&repair, &RecordingRepair::finished);
        repair.repairUnfinished(config);
        QVERIFY(finished.wait(10000));
        QVERIFY(config.unfinishedRecording().isEmpty());
        QVERIFY(!QFile::exists(gone) && !QFile::exists(gone + ".repairing"));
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
