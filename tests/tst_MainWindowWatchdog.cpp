#include "Config.h"
#include "FakeV4l2.h"
#include "FilmFiles.h"
#include "FilmSource.h"
#include "ImageCanvas.h"
#include "LiveRig.h"
#include "OSDProcessor.h"
#include "TestHome.h"
#include "V4l2Backend.h"
#include "WindowRig.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {
// The debug lines written while the test runs, as "function|message".
QMutex logLock;
QStringList logLines;
void collect(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    QMutexLocker lock(&logLock);
    logLines << QString("%1|%2").arg(QString(context.function), message);
}
QStringList linesOf(const QString &function)
{
    QMutexLocker lock(&logLock);
    QStringList found;
    for (const QString &line : logLines) {
        if (line.contains(function))
            found << line.mid(line.indexOf('|') + 1);
    }
    return found;
}
} // namespace

// The frame watchdog: a camera silent for more than 5000 ms is closed (its
// recording stopped first) and reopened by the presence monitor.
class tst_MainWindowWatchdog : public QObject
{
    Q_OBJECT
    TestHome home;
    QTemporaryDir videos;

    // What the live canvas's on-screen display draws (the recording time, here).
    static bool liveDisplayDrawsSomething(WindowRig &rig)
    {
        QImage layer(rig.window->canvasOf(MainWindow::Live)->size(),
                     QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        QPainter painter(&layer);
        rig.window->osdFor(rig.window->canvasOf(MainWindow::Live))->paintOverlays(painter);
        painter.end();
        for (int y = 0; y < layer.height(); ++y) {
            for (int x = 0; x < layer.width(); ++x) {
                if (qAlpha(layer.pixel(x, y)))
                    return true;
            }
        }
        return false;
    }

    // A stalled camera whose last frames have been handled: none has come
    // for 300 ms. Frames already on their way may each wait for the
    // composition of the one before.
    static void stall(WindowRig &rig)
    {
        rig.camera.setStalled(true);
        FrameCounter frames(*rig.window->canvasOf(MainWindow::Live));
        QDeadlineTimer patience(20000);
        for (int seen = -1; frames.count() != seen && !patience.hasExpired();) {
            seen = frames.count();
            QTest::qWait(300);
        }
    }

private slots:
    void init()
    {
        QMutexLocker lock(&logLock);
        logLines.clear();
        qInstallMessageHandler(collect);
    }
    void cleanup() { qInstallMessageHandler(nullptr); }

    void gapThreshold_data()
    {
        QTest::addColumn<int>("gap");
        QTest::addColumn<bool>("fires");
        QTest::newRow("exactly 5000 ms") << 5000 << false;
        QTest::newRow("5001 ms") << 5001 << true;
    }

    void gapThreshold()
    {
        QFETCH(int, gap);
        QFETCH(bool, fires);
        WindowRig rig(true);
        QVERIFY(rig.openCamera());
        QVERIFY(rig.waitForFrames(3));
        stall(rig);
        rig.now += gap;
        rig.window->deviceActiveCheck();
        QCOMPARE(rig.window->liveSource()->isOpened(), !fires);
        const QStringList expected =
            fires ? QStringList{QString("video frame time interval %1 ms, large than 5000 ms, "
                                        "something error")
                                    .arg(gap),
                                "disconnect device"}
                  : QStringList();
        QCOMPARE(linesOf("MainWindow::streamFrameUpdate"), expected);
    }

    void noCameraNoLog()
    {
        WindowRig rig; // nothing plugged in
        rig.now += 60000;
        rig.window->deviceActiveCheck();
        QTest::qWait(1200); // let the window's own check run, too
        QCOMPARE(linesOf("MainWindow::streamFrameUpdate"), QStringList());
    }

    void stallWhileRecordingStopsItAndTheCameraComesBack()
    {
        Config::instance()->setRecordPath(videos.path());
        WindowRig rig(true);
        rig.window->show();
        QVERIFY(rig.openCamera());
        QCOMPARE(linesOf("MainWindow::handleDevicePlugIn").size(), 1);
        QVERIFY(rig.waitForFrames(3));
        rig.panelButton("Record video")->click();
        QVERIFY(rig.window->isRecording());
        QVERIFY(rig.waitForFrames(30));
        // The watchdog works in every mode; the camera keeps streaming there.
        rig.modeButton("Film")->click();

        stall(rig);
        QVERIFY(liveDisplayDrawsSomething(rig));
        rig.now += 5001;
        // The window's own check, within a second.
        QTRY_VERIFY_WITH_TIMEOUT(!rig.window->isRecording(), 3000);
        QVERIFY(!rig.panelButton("Record video")->isChecked());
        QVERIFY(!rig.imageButton("ICON_LIVE_RECORDING")->isChecked());
        QCOMPARE(linesOf("MainWindow::streamFrameUpdate").size(), 2);
        QCOMPARE(linesOf("MainWindow::streamFrameUpdate").last(), QString("disconnect device"));
        // The recording time went away from the live picture, though Film is shown.
        QVERIFY(!liveDisplayDrawsSomething(rig));

        // The recording is a complete file with the frames it got.
        const QStringList files = QDir(videos.path()).entryList({"*.avi"}, QDir::Files);
        QCOMPARE(files.size(), 1);
        QProcess probe;
        probe.start("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0",
                                "-show_entries", "stream=nb_read_frames,codec_name", "-of",
                                "csv=p=0", videos.filePath(files.first())});
        QVERIFY(probe.waitForFinished(30000));
        const QStringList fields = QString(probe.readAllStandardOutput()).trimmed().split(',');
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields[0], QString("mjpeg"));
        QVERIFY2(fields[1].toInt() >= 10, qPrintable(fields[1]));

        // Still present: the presence monitor opens it again.
        rig.camera.setStalled(false);
        QTRY_VERIFY_WITH_TIMEOUT(rig.window->liveSource()->isOpened(), 3000);
        const QStringList plugIns = linesOf("MainWindow::handleDevicePlugIn");
        QCOMPARE(plugIns.size(), 2);
        QVERIFY(plugIns.last().startsWith("device plug in, flicker type = "));
        QCOMPARE(plugIns.last(), QString("device plug in, flicker type = %1")
                                     .arg(rig.window->liveSource()->getFlicker()));
        QCOMPARE(Config::instance()->flicker(), quint64(rig.window->liveSource()->getFlicker()));
        QVERIFY(rig.waitForFrames(3));
    }

    // The film's frames reach their own canvas all the while; only the
    // camera's count. The clock moves as real time would, a little before
    // each film frame, so a film frame that restarted the frame clock would
    // keep every gap short.
    void stallIsNoticedWhileAFilmPlays()
    {
        QTemporaryDir films;
        const QString film = films.filePath("long.avi");
        QVERIFY(FilmFiles::makeAvi(film, 20));
        WindowRig rig(true);
        QVERIFY(rig.openCamera());
        QVERIFY(rig.waitForFrames(3));
        rig.modeButton("Film")->click();
        FilmSource *source = rig.window->filmSource();
        QVERIFY(source->openFile(film));
        FrameCounter filmFrames(*rig.window->canvasOf(MainWindow::Film));

        stall(rig);
        // A camera frame still on its way on a slow machine restarts the
        // clock once; film frames that restarted it would hold it off for good.
        const auto noticed = [] {
            return linesOf("MainWindow::streamFrameUpdate").contains("disconnect device");
        };
        for (int step = 0; step < 40 && !noticed(); ++step) {
            rig.now += 500;
            const int seen = filmFrames.count();
            QVERIFY(QTest::qWaitFor([&] { return filmFrames.count() > seen; }, 5000));
        }
        // The window's own check, within a second.
        QTRY_VERIFY_WITH_TIMEOUT(noticed(), 3000);
        QVERIFY(source->isPlaying());
    }

    // The GUI thread is held up for longer than the limit (a film that takes
    // long to open, say) while the camera goes on sending: its frames arrived
    // in time, so the camera stays open.
    void busyGuiThreadDoesNotCloseAStreamingCamera()
    {
        WindowRig rig(true);
        QVERIFY(rig.openCamera());
        QVERIFY(rig.waitForFrames(3));
        FrameCounter liveFrames(*rig.window->canvasOf(MainWindow::Live));
        bool framesCame = false;
        QMetaObject::invokeMethod(
            rig.window.get(),
            [&] {
                rig.now += 6000;
                const int seen = liveFrames.count();
                QDeadlineTimer patience(10000);
                while (liveFrames.count() < seen + 3 && !patience.hasExpired())
                    QThread::msleep(5);
                framesCame = liveFrames.count() >= seen + 3;
            },
            Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(framesCame, 15000);
        rig.window->deviceActiveCheck();
        QVERIFY(rig.waitForFrames(3));
        QVERIFY(rig.window->liveSource()->isOpened());
        QCOMPARE(linesOf("MainWindow::streamFrameUpdate"), QStringList());
    }

    void flickerReachesAnOpenCameraOnly()
    {
        WindowRig rig(true);
        rig.window->applyFlicker(2); // closed: nothing happens
        QVERIFY(rig.openCamera());
        const int before = rig.window->liveSource()->getFlicker();
        rig.window->applyFlicker(before == 1 ? 2 : 1);
        QCOMPARE(rig.window->liveSource()->getFlicker(), before == 1 ? 2 : 1);
    }

    // A camera whose power-line frequency cannot be read leaves the stored
    // value: a 0 would say the camera has it switched off.
    void unreadableFlickerKeepsTheStoredOne()
    {
        Config::instance()->setFlicker(2);
        FakeSysfs sysfs;
        sysfs.addCamera(57, "3-1", "04fc", "6330", descriptorsWithExtensionUnit(4));
        RecordingIo io;
        io.missing.insert(V4L2_CID_POWER_LINE_FREQUENCY);
        V4l2Backend backend(sysfs.root(), &io);
        std::atomic<qint64> now{0};
        {
            MainWindow window(backend, [&now] { return now.load(); });
            now = 2001;
            QTRY_VERIFY_WITH_TIMEOUT(window.liveSource()->isOpened(), 20000);
        }
        QCOMPARE(linesOf("MainWindow::handleDevicePlugIn"),
                 QStringList{QString("device plug in, flicker type = %1").arg(-EINVAL)});
        QCOMPARE(Config::instance()->flicker(), quint64(2));
    }
};

QTEST_MAIN(tst_MainWindowWatchdog)
#include "tst_MainWindowWatchdog.moc"
