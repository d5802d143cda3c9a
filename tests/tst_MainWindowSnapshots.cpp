#include "Config.h"
#include "FileSizeLimit.h"
#include "ImageCanvas.h"
#include "TestHome.h"
#include "WindowRig.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The Take snapshot button when things go wrong: no camera, a picture that
// cannot be written, a series left behind by a change of mode.
class tst_MainWindowSnapshots : public QObject
{
    Q_OBJECT
    TestHome home;
    QTemporaryDir folders;

    QStringList pictures() const
    {
        return QDir(folders.path()).entryList({"*.jpg"}, QDir::Files, QDir::Name);
    }
    static NoticeWindow *notices(const WindowRig &rig)
    {
        return rig.window->findChild<NoticeWindow *>();
    }

private slots:
    void init()
    {
        QVERIFY(QDir().mkpath(folders.path()));
        Config::instance()->setSnapshotPath(folders.path());
        Config::instance()->setSnapshotMode(0);
        Config::instance()->setSnapshotInterval(1);
        for (const QString &name : QDir(folders.path()).entryList(QDir::Files))
            QFile::remove(folders.filePath(name));
    }

    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("single") << 0;
        QTest::newRow("continuous") << 1;
    }

    // Without a camera there is no picture to take, and none is taken once a
    // camera streams.
    void liveWithoutCameraIsRefused_data() { modes_data(); }
    void liveWithoutCameraIsRefused()
    {
        QFETCH(int, mode);
        Config::instance()->setSnapshotMode(mode);
        // Plugged in, but not yet opened: the camera settles first.
        WindowRig rig(true);
        rig.window->show();
        ImageButton *button = rig.panelButton("Take snapshot");
        button->click();
        QCOMPARE(rig.notice(), QString("No snapshot was taken: no camera is connected."));
        QVERIFY(!button->isChecked());
        QVERIFY(!rig.window->currentCanvas()->isSnapshotActive());

        QVERIFY(rig.openCamera());
        QVERIFY(rig.waitForFrames(40));
        QCOMPARE(pictures(), QStringList());
        // With the camera, the same button takes its picture at once.
        if (mode == 0) {
            button->click();
            QCOMPARE(pictures().size(), 1);
        }
    }

    // A picture that cannot be written is told once, with its name; a series
    // ends with it and its button is unchecked.
    void unwritablePictureIsToldOnce_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("single, full disk") << 0 << true;
        QTest::newRow("continuous, full disk") << 1 << true;
        QTest::newRow("continuous, folder removed") << 1 << false;
    }
    void unwritablePictureIsToldOnce()
    {
        QFETCH(int, mode);
        QFETCH(bool, fullDisk);
        Config::instance()->setSnapshotMode(mode);
        WindowRig rig;
        rig.window->show();
        rig.modeButton("Whiteboard")->click();
        ImageCanvas *canvas = rig.window->currentCanvas();
        ImageButton *button = rig.panelButton("Take snapshot");
        // The picture's name, then the system's reason.
        const QRegularExpression told(
            "^The snapshot \\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d(_\\d+)?\\.jpg could not "
            "be saved: .+\\." +
            QString(mode == 0 ? "$"
                              : " The continuous snapshots have stopped; the earlier ones "
                                "are kept\\.$"));
        {
            FileSizeLimit disk(fullDisk ? 2048 : -1);
            button->click();
            QCOMPARE(button->isChecked(), mode == 1);
            if (!fullDisk)
                QVERIFY(QDir(folders.path()).removeRecursively());
            QTRY_VERIFY_WITH_TIMEOUT(!rig.notice().isEmpty(), 10000);
            // A second and more for a series to try again, were it still running.
            QTest::qWait(mode == 1 ? 1500 : 0);
        }
        QVERIFY2(told.match(rig.notice()).hasMatch(), qPrintable(rig.notice()));
        QCOMPARE(notices(rig)->waiting(), 0);
        QVERIFY(!button->isChecked());
        QVERIFY(!canvas->isSnapshotActive());
        QCOMPARE(pictures(), QStringList());
    }

    // Switching mode ends the series of the mode left: the shared button
    // never shows one canvas's series while it acts on another.
    void seriesEndsWithItsMode()
    {
        Config::instance()->setSnapshotMode(1);
        WindowRig rig(true);
        rig.window->show();
        QVERIFY(rig.openCamera());
        QVERIFY(rig.waitForFrames(3));
        ImageCanvas *live = rig.window->currentCanvas();
        ImageButton *button = rig.panelButton("Take snapshot");
        button->click();
        QVERIFY(button->isChecked());
        QVERIFY(live->isSnapshotActive());
        QTRY_VERIFY_WITH_TIMEOUT(!pictures().isEmpty(), 10000);

        rig.modeButton("Film")->click();
        QVERIFY(!button->isChecked());
        QVERIFY(!live->isSnapshotActive());
        const QStringList taken = pictures();
        // The camera goes on streaming into the hidden live canvas.
        QVERIFY(rig.waitForFrames(10));
        QTest::qWait(1500);
        QCOMPARE(pictures(), taken);

        // The button now starts a series of the film canvas, which ends in turn.
        ImageCanvas *film = rig.window->currentCanvas();
        button->click();
        QVERIFY(button->isChecked());
        QVERIFY(film->isSnapshotActive());
        QVERIFY(!live->isSnapshotActive());
        rig.modeButton("Live")->click();
        QVERIFY(!button->isChecked());
        QVERIFY(!film->isSnapshotActive());
        QVERIFY(rig.notice().isEmpty());
    }
};

QTEST_MAIN(tst_MainWindowSnapshots)
#include "tst_MainWindowSnapshots.moc"
