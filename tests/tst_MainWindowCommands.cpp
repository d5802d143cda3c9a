/*
 * Clicks the main window's snapshot, recording and print buttons and checks what comes of it:
 * files on disk, button states, notices and message boxes. Each test builds its own WindowRig,
 * passing true when it needs a camera plugged in, and then drives the window through it. The tests
 * share one temporary folder and the process-wide Config, so init() has to restore both before
 * each test. Several tests count files in that folder, which works only if it starts empty.
 */
#include "Config.h"
#include "FileSizeLimit.h"
#include "ImageCanvas.h"
#include "TestHome.h"
#include "WindowRig.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Snapshots, recording and the printing error: the commands of the Record group.
class tst_MainWindowCommands : public QObject
{
    Q_OBJECT
    TestHome home;
    // No print server answers this process.
    const bool noPrintServer = qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    QTemporaryDir folders;

    // Returns bare file names sorted by name, without the folder, so callers that open a file join
    // it with folders.filePath() again. A folder that does not exist gives an empty list.
    static QStringList filesIn(const QString &folder, const QString &pattern)
    {
        return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
    }

private slots:
    // Qt Test calls this before every test function and every data row, so a path such as
    // /nonexistent set by one row does not reach the next. It removes files only, not subfolders.
    // The snapshot interval is not reset; the test that depends on it sets its own.
    void init()
    {
        Config::instance()->setSnapshotPath(folders.path());
        Config::instance()->setRecordPath(folders.path());
        Config::instance()->setSnapshotMode(0);
        for (const QString &name : QDir(folders.path()).entryList(QDir::Files))
            QFile::remove(folders.filePath(name));
    }

    void missingFolderIsReported_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("folder");
        QTest::newRow("snapshot into a folder that is gone") << "Take snapshot"
                                                             << "/nonexistent";
        QTest::newRow("snapshot with no folder set") << "Take snapshot"
                                                     << "";
        QTest::newRow("recording into a folder that is gone") << "Record video"
                                                              << "/nonexistent";
        QTest::newRow("recording with no folder set") << "Record video"
                                                      << "";
    }

    void missingFolderIsReported()
    {
        QFETCH(QString, command);
        QFETCH(QString, folder);
        // Both paths get the row's folder, so a row only has to name the command that should
        // stumble over it.
        Config::instance()->setSnapshotPath(folder);
        Config::instance()->setRecordPath(folder);
        WindowRig rig(true);
        QVERIFY(rig.openCamera());
        ImageButton *button = rig.panelButton(command);
        QCOMPARE(closeMessageBoxOf([&] { button->click(); }),
                 errorBox("Please select a folder first."));
        // A refused command must leave no trace. The same four checks run for snapshot and
        // recording rows alike, so neither command may switch on the other's state.
        QVERIFY(!button->isChecked());
        QVERIFY(!rig.imageButton("ICON_LIVE_RECORDING")->isChecked());
        QVERIFY(!rig.window->isRecording());
        QVERIFY(!rig.window->currentCanvas()->isSnapshotActive());
    }

    // Runs in snapshot mode 0, set by init(), and on the whiteboard, which needs no camera. The
    // files are counted right after each click without waiting, so the picture must be on disk by
    // the time click() returns.
    void eachSnapshotPressWritesItsOwnPicture()
    {
        WindowRig rig;
        rig.window->show();
        rig.modeButton("Whiteboard")->click();
        rig.panelButton("Take snapshot")->click();
        QVERIFY(!rig.panelButton("Take snapshot")->isCheckable());
        QCOMPARE(filesIn(folders.path(), "*.jpg").size(), 1);
        // Pressed again within the same second: a second file beside the first.
        rig.panelButton("Take snapshot")->click();
        QCOMPARE(filesIn(folders.path(), "*.jpg").size(), 2);
        QVERIFY(!rig.window->currentCanvas()->isSnapshotActive());
    }

    void continuousSnapshotsFollowTheButton()
    {
        Config::instance()->setSnapshotMode(1);
        Config::instance()->setSnapshotInterval(1);
        WindowRig rig;
        rig.window->show();
        rig.modeButton("Whiteboard")->click();
        ImageCanvas *canvas = rig.window->currentCanvas();
        ImageButton *button = rig.panelButton("Take snapshot");

        button->click(); // starts the series
        QVERIFY(button->isCheckable());
        QVERIFY(button->isChecked());
        QVERIFY(canvas->isSnapshotActive());
        // Polls, as the first picture of a series need not be written yet when click() returns.
        QTRY_VERIFY(!filesIn(folders.path(), "*.jpg").isEmpty());
        button->click(); // stops it
        QVERIFY(!button->isChecked());
        QVERIFY(!canvas->isSnapshotActive());
        button->click(); // and starts it again
        QVERIFY(button->isChecked());
        QVERIFY(canvas->isSnapshotActive());

        // Back to single pictures: the series stops, one picture is taken, the button is plain.
        Config::instance()->setSnapshotMode(0);
        // Empties the folder of the series' pictures, so that the count below is of the next click
        // alone. No events are processed between this call and the click.
        init();
        button->click();
        QVERIFY(!button->isCheckable());
        QTRY_COMPARE(filesIn(folders.path(), "*.jpg").size(), 1);
        // A series still running would add files during this wait; the count staying at one shows
        // that it has ended.
        QTest::qWait(1200);
        QCOMPARE(filesIn(folders.path(), "*.jpg").size(), 1);
        QVERIFY(!canvas->isSnapshotActive());
    }

    // init() has set a folder that exists, so the camera is the only thing lacking here.
    void recordingNeedsAnOpenCamera()
    {
        WindowRig rig; // no camera plugged in
        rig.panelButton("Record video")->click();
        QVERIFY(!rig.window->isRecording());
        QVERIFY(!rig.panelButton("Record video")->isChecked());
        QVERIFY(!rig.imageButton("ICON_LIVE_RECORDING")->isChecked());
    }

    // A file of the recording's name is replaced: a recording started in the
    // same second as an earlier one overwrites it. Stand-ins for the earlier
    // files are made for the next few seconds, whichever the start falls in.
    void recordingReplacesAFileOfTheSameNameAndUnfreezes()
    {
        WindowRig rig(true);
        rig.window->show();
        QVERIFY(rig.openCamera());
        QVERIFY(rig.waitForFrames(5));
        rig.panelButton("Freeze")->click();
        QVERIFY(rig.window->currentCanvas()->isFrozen());

        const QDateTime start = QDateTime::currentDateTime();
        QStringList earlier;
        // With a start at 10:15:07 the names end in 07, 08, 09 and 10. A recording that begins at
        // 10:15:08 then overwrites the second of them.
        for (int s = 0; s < 4; ++s) {
            const QString name = start.addSecs(s).toString("yyyy-MM-dd_hh-mm-ss") + ".avi";
            QFile file(folders.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("an earlier recording");
            earlier << name;
        }
        // Started with one button and stopped below with the other: both must show the same state
        // whichever was pressed.
        rig.imageButton("ICON_LIVE_RECORDING")->click();
        QVERIFY(rig.window->isRecording());
        QVERIFY(rig.panelButton("Record video")->isChecked());
        QVERIFY(rig.imageButton("ICON_LIVE_RECORDING")->isChecked());
        QVERIFY(!rig.panelButton("Freeze")->isChecked());
        QVERIFY(!rig.window->currentCanvas()->isFrozen());
        QVERIFY(rig.waitForFrames(30));

        rig.panelButton("Record video")->click();
        QVERIFY(!rig.window->isRecording());
        QVERIFY(!rig.panelButton("Record video")->isChecked());
        QVERIFY(!rig.imageButton("ICON_LIVE_RECORDING")->isChecked());
        int replaced = 0;
        for (const QString &name : earlier) {
            QFile file(folders.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            if (file.read(4) == "RIFF")
                ++replaced;
        }
        QCOMPARE(replaced, 1);
        // The total is unchanged at four, so the recording took over an existing name and added no
        // fifth file.
        QCOMPARE(filesIn(folders.path(), "*.avi").size(), earlier.size());
    }

    // A full disk, at the start or later: the user is told why and what was
    // kept, the record buttons and the recording time reset, the camera runs on.
    void fullDiskIsTold_data()
    {
        // Row values must have exactly the column's type, hence the qint64 casts below. The last
        // column is the number of .avi files left behind.
        QTest::addColumn<qint64>("fileSizeLimit");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("files");
        QTest::newRow("at the start")
            << qint64(0) << "The recording could not start: there is no room left on the disk."
            << 0;
        // The limit is 2,097,152 bytes, enough for the recording to begin before it runs out of
        // room. %1 stands for the file's name, which is known only after the recording has
        // started.
        QTest::newRow("while recording")
            << qint64(2 * 1024 * 1024)
            << "The recording stopped: there is no room left on the disk.\nWhat was recorded "
               "until then is in %1. It will be repaired the next time the program starts."
            << 1;
    }
    void fullDiskIsTold()
    {
        QFETCH(qint64, fileSizeLimit);
        QFETCH(QString, notice);
        QFETCH(int, files);
        WindowRig rig(true);
        rig.window->show();
        QVERIFY(rig.openCamera());
        QVERIFY(rig.waitForFrames(5));
        {
            // The block ends the limit's life once the notice is up, so the checks after it run
            // without the limit.
            FileSizeLimit disk(fileSizeLimit);
            rig.panelButton("Record video")->click();
            QTRY_VERIFY_WITH_TIMEOUT(!rig.notice().isEmpty(), 20000);
        }
        const QStringList written = filesIn(folders.path(), "*.avi");
        QCOMPARE(written.size(), files);
        // The first row leaves no file, so first() would have nothing to return, and its text has
        // no %1 to fill. The name put in is the bare one, without its folder.
        if (files)
            notice = notice.arg(written.first());
        QCOMPARE(rig.notice(), notice);
        QVERIFY(!rig.window->isRecording());
        QVERIFY(!rig.panelButton("Record video")->isChecked());
        QVERIFY(!rig.imageButton("ICON_LIVE_RECORDING")->isChecked());
        QVERIFY(rig.window->liveSource()->isOpened());
        QVERIFY(rig.waitForFrames(10));
    }

    // The paths are made up, as only the wording is checked. The notice is compared straight after
    // the call, without waiting, and lists one path per line.
    void repairedRecordingsAreToldAtOnce()
    {
        WindowRig rig;
        rig.window->tellRepaired({"/videos/a.avi", "/videos/b.avi"});
        QCOMPARE(rig.notice(), QString("These recordings were cut off last time and have been "
                                       "repaired:\n/videos/a.avi\n/videos/b.avi"));
    }

    void noPrinterIsReported()
    {
        // The variable is set while the test object is constructed, before any test runs. Had that
        // failed, printers of the machine running the test could be found and no error box would
        // appear.
        QVERIFY(noPrintServer);
        WindowRig rig;
        QCOMPARE(closeMessageBoxOf([&] { rig.panelButton("Print")->click(); }),
                 errorBox("No printers found on this system."));
    }
};

QTEST_MAIN(tst_MainWindowCommands)
#include "tst_MainWindowCommands.moc"
