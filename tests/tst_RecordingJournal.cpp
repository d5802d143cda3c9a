#include "Config.h"
#include "RecordingJournal.h"
#include "TestHome.h"

#include <QDir>
#include <QTest>

// The note of the recording being written, as the repair at the next start reads it.
class tst_RecordingJournal : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    void notedOnDiskUntilTheEnd()
    {
        Config config;
        RecordingJournal journal(&config);
        journal.begin("lesson.avi");
        const QString absolute = QDir::current().absoluteFilePath("lesson.avi");
        QCOMPARE(config.unfinishedRecording(), absolute);
        QCOMPARE(Config().unfinishedRecording(), absolute); // what a crash leaves
        journal.end();
        QVERIFY(config.unfinishedRecording().isEmpty());
        QVERIFY(Config().unfinishedRecording().isEmpty());
    }

    void theProgramsSettingsWithoutOwnOnes()
    {
        RecordingJournal journal;
        const QString path = home.path() + "/lesson.avi";
        journal.begin(path);
        QCOMPARE(Config::instance()->unfinishedRecording(), path);
        journal.end();
        QVERIFY(Config::instance()->unfinishedRecording().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_RecordingJournal)
#include "tst_RecordingJournal.moc"
