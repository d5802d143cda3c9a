#include "Config.h"
#include "RecordingJournal.h"
#include "TestHome.h"

#include <QDir>
#include <QSettings>
#include <QTest>

// The notes of the recordings not yet complete, as the repair at the next start reads them.
class tst_RecordingJournal : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    void init() { Config::instance()->setUnfinishedRecordings({}); }

    void notedOnDiskUntilEachIsFinished()
    {
        Config config;
        RecordingJournal journal(&config);
        journal.begin("lesson.avi");
        journal.begin(home.path() + "/second.avi");
        const QString first = QDir::current().absoluteFilePath("lesson.avi");
        const QStringList both{first, home.path() + "/second.avi"};
        QCOMPARE(journal.unfinished(), both);
        QCOMPARE(Config().unfinishedRecordings(), both); // what a crash leaves
        // A later recording's end leaves the earlier one noted.
        journal.finish(home.path() + "/second.avi");
        QCOMPARE(Config().unfinishedRecordings(), QStringList{first});
        journal.finish("lesson.avi");
        QVERIFY(config.unfinishedRecordings().isEmpty());
        QVERIFY(Config().unfinishedRecordings().isEmpty());
    }

    void theProgramsSettingsWithoutOwnOnes()
    {
        RecordingJournal journal;
        const QString path = home.path() + "/lesson.avi";
        journal.begin(path);
        journal.begin(path);
        QCOMPARE(Config::instance()->unfinishedRecordings(), QStringList{path});
        journal.finish(path);
        QVERIFY(Config::instance()->unfinishedRecordings().isEmpty());
    }

    // Settings an earlier version wrote note one file under a key of its own.
    void theEarlierSingleNoteJoinsTheList()
    {
        const QString earlier = home.path() + "/crashed.avi";
        Config config;
        RecordingJournal(&config).begin(home.path() + "/noted.avi");
        QSettings().setValue("unfinishedRecording", earlier);
        QSettings().sync();
        const QStringList both{home.path() + "/noted.avi", earlier};
        Config next; // the next start
        QCOMPARE(RecordingJournal(&next).unfinished(), both);
        QVERIFY(!QSettings().contains("unfinishedRecording"));
        QCOMPARE(Config().unfinishedRecordings(), both);
    }
};

QTEST_GUILESS_MAIN(tst_RecordingJournal)
#include "tst_RecordingJournal.moc"
