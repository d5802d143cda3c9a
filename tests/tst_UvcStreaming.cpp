/*
 * Plugs emulated cameras into a rig, opens the source with a wanted size and compares two ends of
 * the stream: the format the node was set to and the picture that reaches the canvas. The tests
 * cover which camera is picked, the frame rate for each size, the fallback when a size cannot be
 * had, and the choice of pixel format. Streaming starts asynchronously, so the tests wait for the
 * canvas size or for sent frames before they read the node's format.
 */
#include "LiveRig.h"
#include "TestHome.h"
#include "uvc/UvcRig.h"

#include <QTest>

Q_DECLARE_METATYPE(UvcCameraModel)

namespace {

// A camera the program must list but not stream: it differs from the document camera in its ids
// and name and has no extension unit.
UvcCameraModel webcam()
{
    UvcCameraModel model = UvcCameraModel::documentCamera();
    model.vendor = 0x046D;
    model.product = 0x0825;
    model.name = "Webcam";
    model.extensionUnit = -1;
    return model;
}

// The test pictures' red ramp runs left to right, their green ramp top to bottom.
bool showsTheTestPicture(const QImage &image)
{
    // Samples lie a twentieth in from two opposite corners, at (64, 36) and (1216, 684) for
    // 1280x720. The limits of 50 and 200 leave room for lossy compression, while a blank or
    // flipped picture fails. The image must not be empty, so callers wait for its size first.
    const QRgb topLeft = image.pixel(image.width() / 20, image.height() / 20);
    const QRgb bottomRight = image.pixel(image.width() * 19 / 20, image.height() * 19 / 20);
    return qRed(topLeft) < 50 && qGreen(topLeft) < 50 && qRed(bottomRight) > 200 &&
           qGreen(bottomRight) > 200;
}

QString fourccName(uint32_t fourcc)
{
    // A fourcc keeps its first character in the lowest byte, so reading the bytes from memory
    // gives "MJPG" in the right order on a little-endian machine.
    return QString::fromLatin1(reinterpret_cast<const char *>(&fourcc), 4);
}

} // namespace

// v4l2src streaming from emulated USB cameras into the live canvas.
class tst_UvcStreaming : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    void discoveryOrderAndDisplayNames()
    {
        UvcRig rig;
        UvcCameraModel later = UvcCameraModel::documentCamera();
        later.product = 0x6339;
        // Plugged in as nodes 4, 0, 2 on purpose: a list in order of arrival would differ from the
        // expected order 0, 2, 4.
        const auto fourth = rig.cameras.plugIn(4, "1-3", later);
        const auto webcamNode = rig.cameras.plugIn(0, "1-1", webcam());
        const auto second = rig.cameras.plugIn(2, "1-2", UvcCameraModel::documentCamera());

        std::vector<DeviceMoniker> monikers;
        QCOMPARE(rig.backend.enumerate(DeviceCategory::VideoInput, &monikers), 0);
        QStringList names;
        for (const DeviceMoniker &moniker : monikers)
            names << moniker.displayName;
        // Metadata nodes (1, 3, 5) are passed over; the kernel's order is kept.
        QCOMPARE(names, (QStringList{"usb#vid_046d&pid_0825#1-1:1.0#/dev/video0",
                                     "usb#vid_04fc&pid_6330#1-2:1.0#/dev/video2",
                                     "usb#vid_04fc&pid_6339#1-3:1.0#/dev/video4"}));

        // The first supported camera is the one streamed; the webcam is never opened.
        rig.open(QSize(1280, 720));
        QTRY_COMPARE_WITH_TIMEOUT(rig.canvas.copyDisplayImage().size(), QSize(1280, 720), 20000);
        // Both document cameras would do, but the one at video2 comes before video4 in the list,
        // although it was plugged in later.
        QCOMPARE(second->streamsStarted(), 1);
        QCOMPARE(fourth->streamsStarted(), 0);
        QCOMPARE(webcamNode->openFiles(), 0);
        QCOMPARE(webcamNode->streamsStarted(), 0);
    }

    void everySizeAtItsRate_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("fps");
        QTest::newRow("1280x720 at 30") << QSize(1280, 720) << 30;
        QTest::newRow("640x480 at 30") << QSize(640, 480) << 30;
        QTest::newRow("1024x768 at 30") << QSize(1024, 768) << 30;
        // This row and the next enclose the change of rate: 1080 rows still get 30 frames a
        // second, 1200 rows get 15.
        QTest::newRow("1080 rows still at 30") << QSize(1920, 1080) << 30;
        QTest::newRow("1200 rows at 15") << QSize(1600, 1200) << 15;
        QTest::newRow("3264x2448 at 15") << QSize(3264, 2448) << 15;
    }
    void everySizeAtItsRate()
    {
        QFETCH(QSize, size);
        QFETCH(int, fps);
        UvcRig rig;
        const auto camera = rig.cameras.plugIn(0, "1-2", UvcCameraModel::documentCamera());
        rig.open(size);
        QTRY_COMPARE_WITH_TIMEOUT(rig.canvas.copyDisplayImage().size(), size, 30000);
        // Read only after the canvas has the size, when the node's format has been set.
        const EmulatedNode::StreamFormat format = camera->streamFormat();
        QCOMPARE(fourccName(format.fourcc), QString("MJPG"));
        QCOMPARE(QSize(format.width, format.height), size);
        QCOMPARE(format.fps, fps);
        QTRY_VERIFY_WITH_TIMEOUT(showsTheTestPicture(rig.canvas.copyDisplayImage()), 20000);
    }

    // A size the camera does not offer, or offers but will not stream, gives
    // way to one it streams; the canvas takes that size.
    void sizeTheCameraWillNotStream_data()
    {
        QTest::addColumn<UvcCameraModel>("model");
        QTest::addColumn<QSize>("asked");
        UvcCameraModel refusing = UvcCameraModel::documentCamera();
        // The size stays in the list of formats, so the refusal shows only when the source tries
        // to use it.
        refusing.refusedSizes = {{1280, 720}};
        UvcCameraModel onlyLarge = UvcCameraModel::documentCamera();
        // Leaves neither the size asked for nor 30 frames a second, so both have to give way:
        // 1600x1200 at 15 is all there is.
        onlyLarge.formats = {UvcCameraModel::format(V4L2_PIX_FMT_MJPEG, {{1600, 1200}}, {15})};
        QTest::newRow("not offered") << UvcCameraModel::documentCamera() << QSize(800, 600);
        QTest::newRow("listed but refused") << refusing << QSize(1280, 720);
        QTest::newRow("one size above 1080 rows at its own rate") << onlyLarge << QSize(1280, 720);
        QTest::newRow("raw camera, size not offered")
            << UvcCameraModel::rawCamera(V4L2_PIX_FMT_YUYV) << QSize(1024, 768);
    }
    void sizeTheCameraWillNotStream()
    {
        QFETCH(UvcCameraModel, model);
        QFETCH(QSize, asked);
        UvcRig rig;
        const auto camera = rig.cameras.plugIn(0, "1-2", model);
        rig.open(asked);
        // Flowing frames show that a size has been settled on. Reading the format earlier could
        // catch one that was tried and dropped.
        QTRY_VERIFY_WITH_TIMEOUT(camera->framesSent() > 5, 30000);
        const EmulatedNode::StreamFormat format = camera->streamFormat();
        const QSize streamed(format.width, format.height);
        // Which size is chosen is left open. It must differ from the one asked for, and the canvas
        // must follow it.
        QVERIFY(streamed != asked);
        QTRY_COMPARE_WITH_TIMEOUT(rig.canvas.copyDisplayImage().size(), streamed, 20000);
        QVERIFY(showsTheTestPicture(rig.canvas.copyDisplayImage()));
    }

    // Cameras without MJPG stream their raw format; MJPG stays the first
    // choice of a camera that has both.
    void formats_data()
    {
        QTest::addColumn<UvcCameraModel>("model");
        QTest::addColumn<QString>("fourcc");
        QTest::newRow("MJPG and YUYV") << UvcCameraModel::documentCamera() << "MJPG";
        QTest::newRow("YUYV only") << UvcCameraModel::rawCamera(V4L2_PIX_FMT_YUYV) << "YUYV";
        QTest::newRow("NV12 only") << UvcCameraModel::rawCamera(V4L2_PIX_FMT_NV12) << "NV12";
    }
    void formats()
    {
        QFETCH(UvcCameraModel, model);
        QFETCH(QString, fourcc);
        UvcRig rig;
        const auto camera = rig.cameras.plugIn(0, "1-2", model);
        // Created before open() so that the first frames are counted too.
        FrameCounter frames(rig.canvas);
        rig.open(QSize(1280, 720));
        QTRY_COMPARE_WITH_TIMEOUT(rig.canvas.copyDisplayImage().size(), QSize(1280, 720), 20000);
        QCOMPARE(fourccName(camera->streamFormat().fourcc), fourcc);
        QCOMPARE(camera->streamFormat().fps, 30);
        QTRY_VERIFY_WITH_TIMEOUT(showsTheTestPicture(rig.canvas.copyDisplayImage()), 20000);
        // The block moves from frame to frame.
        const QImage first = rig.canvas.copyDisplayImage();
        // Guards against a single picture that stays on the canvas: it would pass the size and
        // colour checks but never differ from itself.
        QTRY_VERIFY_WITH_TIMEOUT(rig.canvas.copyDisplayImage() != first, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 10, 20000);
        // The stream is kept: no reopening.
        QCOMPARE(camera->streamsStarted(), 1);
    }

    // Raw pictures often come more slowly than MJPG: the size asked for is
    // kept at the fastest rate the camera has for it.
    void rawCameraAtItsOwnRate()
    {
        UvcCameraModel model = UvcCameraModel::rawCamera(V4L2_PIX_FMT_YUYV);
        model.formats = {
            UvcCameraModel::format(V4L2_PIX_FMT_YUYV, {{640, 480}, {1280, 720}}, {10, 5})};
        UvcRig rig;
        const auto camera = rig.cameras.plugIn(0, "1-2", model);
        rig.open(QSize(1280, 720));
        QTRY_COMPARE_WITH_TIMEOUT(rig.canvas.copyDisplayImage().size(), QSize(1280, 720), 20000);
        QCOMPARE(camera->streamFormat().fps, 10);
    }
};

QTEST_MAIN(tst_UvcStreaming)
#include "tst_UvcStreaming.moc"
