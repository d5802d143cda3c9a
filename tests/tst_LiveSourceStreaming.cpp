#include "JpegLoop.h"
#include "LiveRig.h"
#include "MainWindow.h"
#include "TestHome.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

namespace {

// The share of a row near the top that shows one of the test pattern's seven
// bars: every channel either high or low, not all low.
double barShare(const QImage &image)
{
    const auto level = [](int channel) { return channel > 150 ? 1 : channel < 60 ? 0 : -1; };
    const int y = image.height() / 10;
    int matches = 0;
    int samples = 0;
    for (int x = 0; x < image.width(); x += 7, ++samples) {
        const QRgb pixel = image.pixel(x, y);
        const int r = level(qRed(pixel));
        const int g = level(qGreen(pixel));
        const int b = level(qBlue(pixel));
        if (r >= 0 && g >= 0 && b >= 0 && r + g + b > 0)
            ++matches;
    }
    return samples ? double(matches) / samples : 0;
}

} // namespace

// Frames of the simulated camera reaching the live canvas.
class tst_LiveSourceStreaming : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    void testPatternReplacesThePlaceholder()
    {
        LiveRig rig(QSize(1280, 720));
        FrameCounter frames(rig.canvas);
        QCOMPARE(rig.canvas.copyDisplayImage().size(), QSize(800, 600)); // the placeholder
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(1280, 720));
        QTRY_VERIFY(barShare(rig.canvas.copyDisplayImage()) > 0.8);
        // The pattern moves.
        const QImage first = rig.canvas.copyDisplayImage();
        QTRY_VERIFY(rig.canvas.copyDisplayImage() != first);
        QTRY_VERIFY(frames.count() > 10);
    }

    void cameraAskedForSizeAndRate_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("fps");
        QTest::newRow("1280x720 at 30") << QSize(1280, 720) << 30;
        QTest::newRow("1080 rows still at 30") << QSize(1920, 1080) << 30;
        QTest::newRow("1200 rows at 15") << QSize(1600, 1200) << 15;
    }
    void cameraAskedForSizeAndRate()
    {
        QFETCH(QSize, size);
        QFETCH(int, fps);
        LiveRig rig(size);
        QTRY_COMPARE(rig.camera.streamSize(), size);
        QCOMPARE(rig.camera.streamFrameRate(), fps);
    }

    void cameraThatKeepsItsOwnSize()
    {
        LiveRig rig(QSize(1280, 720), QSize(1283, 7));
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(1283, 7));
    }

    void setResolution()
    {
        LiveRig rig(QSize(320, 240));
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(320, 240));
        rig.source->setResolution(1280, 720);
        QVERIFY(rig.source->isOpened());
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(1280, 720));

        // While closed the size waits for the next opening.
        rig.source->closeDevice();
        rig.source->setResolution(640, 360);
        QVERIFY(!rig.source->isOpened());
        rig.source->checkExistance();
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(640, 360));
    }

    void stalledCameraStaysOpenUntilClosed()
    {
        LiveRig rig(QSize(320, 240));
        FrameCounter frames(rig.canvas);
        QSignalSpy plugIns(rig.source.get(), &LiveSource::devicePlugIn);
        QTRY_VERIFY(frames.count() > 0);
        rig.camera.setStalled(true);
        QTest::qWait(100);
        const int before = frames.count();
        QTest::qWait(300);
        QCOMPARE(frames.count(), before);
        rig.source->checkExistance();
        QVERIFY(rig.source->isOpened());
        QCOMPARE(plugIns.count(), 0);

        // What the frame watchdog does: close it; the next check opens it again.
        rig.source->closeDevice();
        rig.source->checkExistance();
        QVERIFY(rig.source->isOpened());
        QCOMPARE(plugIns.count(), 1);
        rig.camera.setStalled(false);
        QTRY_VERIFY(frames.count() > before);
    }

    // The camera the benchmarks use: pictures encoded once, sent at the rate asked.
    void replayingCameraStreamsAtTheAskedSizeAndRate()
    {
        LiveRig rig(QSize(320, 240));
        rig.source->closeDevice();
        rig.camera.setReplay(true);
        rig.source->setResolution(1280, 720);
        rig.source->checkExistance();
        QTRY_COMPARE_WITH_TIMEOUT(rig.canvas.copyDisplayImage().size(), QSize(1280, 720), 30000);
        QCOMPARE(rig.camera.streamSize(), QSize(1280, 720));
        QCOMPARE(rig.camera.streamFrameRate(), 30);
        QVERIFY(barShare(rig.canvas.copyDisplayImage()) > 0.8);
        const QImage first = rig.canvas.copyDisplayImage();
        QTRY_VERIFY(rig.canvas.copyDisplayImage() != first);

        // Paced by the clock, not as fast as the loop can be handed out.
        const int before = rig.camera.framesSent();
        QElapsedTimer wall;
        wall.start();
        QTest::qWait(2000);
        const int sent = rig.camera.framesSent() - before;
        const double due = 30 * wall.elapsed() / 1000.0;
        QVERIFY2(sent >= 5 && sent <= due * 1.5 + 2,
                 qPrintable(QString("%1 frames in %2 ms").arg(sent).arg(wall.elapsed())));

        // A new size is a new loop.
        rig.source->setResolution(640, 360);
        QTRY_COMPARE_WITH_TIMEOUT(rig.canvas.copyDisplayImage().size(), QSize(640, 360), 30000);
        QCOMPARE(rig.camera.streamSize(), QSize(640, 360));
    }

    void replayingCameraKeepsItsOwnSize()
    {
        LiveRig rig(QSize(1280, 720), QSize(1283, 7));
        rig.source->closeDevice();
        rig.camera.setReplay(true);
        rig.source->checkExistance();
        QTRY_COMPARE_WITH_TIMEOUT(rig.camera.streamSize(), QSize(1283, 7), 30000);
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(1283, 7));
    }

    // A recording starts a new pipeline: its camera must send at once rather
    // than encode the pictures again, which at large sizes takes seconds.
    void replayedPicturesOutliveTheirCamera()
    {
        gst_init(nullptr, nullptr);
        GstBuffer *earlier = nullptr;
        {
            JpegLoop loop;
            QVERIFY(loop.prepare(QSize(64, 48), 3));
            earlier = loop.frame(1);
        }
        JpegLoop restarted;
        QVERIFY(restarted.prepare(QSize(64, 48), 3));
        GstBuffer *later = restarted.frame(4);
        const bool shared = gst_buffer_peek_memory(later, 0) == gst_buffer_peek_memory(earlier, 0);
        gst_buffer_unref(earlier);
        gst_buffer_unref(later);
        QVERIFY(shared);
    }

    void mainWindowShowsTheCamera()
    {
        SimulatedCamera camera;
        camera.plugIn();
        auto window = std::make_unique<MainWindow>(camera);
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(window->liveSource()->isOpened(), 4000);
        QTRY_COMPARE(window->currentCanvas()->copyDisplayImage().size(), QSize(1280, 720));
        window.reset(); // while streaming
    }
};

QTEST_MAIN(tst_LiveSourceStreaming)
#include "tst_LiveSourceStreaming.moc"
