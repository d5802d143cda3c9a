/*
 * Records an emulated camera to an AVI file while the preview runs on the canvas, then probes the
 * finished file. One test goes through the camera's pixel formats. The other makes the camera fail
 * in mid-recording, closes the device, checks the file and expects streaming to resume once the
 * camera is back. Both measure progress by two counters: frames the node has sent and frames that
 * arrived at the canvas.
 */
#include "AviProbe.h"
#include "LiveRig.h"
#include "LogCapture.h"
#include "TestHome.h"
#include "uvc/UvcRig.h"

#include <QTest>

Q_DECLARE_METATYPE(UvcCameraModel)

namespace {

// A pulled-out camera loses its node and comes back as a new one; a stalled camera keeps its node
// but sends nothing until released.
enum class Fault
{
    PulledOut,
    Stalled
};

// Frames keep coming (or not) over a second.
bool framesKeepComing(const FrameCounter &frames)
{
    // Blocks for a second while qWait() runs the event loop, without which queued frames could not
    // be counted. One new frame is enough for true. Inside a QTRY macro each evaluation costs that
    // second again.
    const int before = frames.count();
    QTest::qWait(1000);
    return frames.count() > before;
}

} // namespace

// Has to follow the complete enum and stand outside the unnamed namespace, because it specialises
// a Qt template.
Q_DECLARE_METATYPE(Fault)

// Recordings of emulated cameras through v4l2src: complete, playable files
// whatever the camera sends and whatever becomes of it.
class tst_UvcRecording : public QObject
{
    Q_OBJECT
    TestHome home;

    QString file(const QString &name) const { return home.path() + "/" + name; }

private slots:
    void recordsEachFormat_data()
    {
        QTest::addColumn<UvcCameraModel>("model");
        QTest::newRow("MJPG") << UvcCameraModel::documentCamera();
        QTest::newRow("YUYV only") << UvcCameraModel::rawCamera(V4L2_PIX_FMT_YUYV);
        QTest::newRow("NV12 only") << UvcCameraModel::rawCamera(V4L2_PIX_FMT_NV12);
    }
    void recordsEachFormat()
    {
        QFETCH(UvcCameraModel, model);
        UvcRig rig;
        const auto camera = rig.cameras.plugIn(0, "1-2", model);
        FrameCounter frames(rig.canvas);
        rig.open(QSize(1280, 720));
        // Recording starts only once the preview shows the full size, so the file's dimensions can
        // be compared with it.
        QTRY_COMPARE_WITH_TIMEOUT(rig.canvas.copyDisplayImage().size(), QSize(1280, 720), 20000);
        const QString path = file("format.avi");
        QCOMPARE(rig.source->startRecording(path), RecordingFault::None);
        // Taken after the recording has started, so the frames waited for are all sent during it.
        // At least 46 are sent and 30 are required in the file, which leaves room for frames lost
        // at either end.
        const int sent = camera->framesSent();
        QTRY_VERIFY_WITH_TIMEOUT(camera->framesSent() > sent + 45, 30000);
        rig.source->stopRecording();
        QVERIFY(complete(path));
        const QJsonObject video = streamOf(probeStreams(path), "video");
        // The same for each row: the raw YUYV and NV12 pictures also have to end up as MJPEG in
        // the file.
        QCOMPARE(video.value("codec_name").toString(), QString("mjpeg"));
        QCOMPARE(QSize(video.value("width").toInt(), video.value("height").toInt()),
                 QSize(1280, 720));
        QCOMPARE(video.value("r_frame_rate").toString(), QString("30/1"));
        QVERIFY(number(video, "nb_read_frames") >= 30);
        // The preview goes on after the recording.
        QTRY_VERIFY_WITH_TIMEOUT(framesKeepComing(frames), 20000);
    }

    void faultWhileRecording_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("pulled out") << Fault::PulledOut;
        QTest::newRow("stalled") << Fault::Stalled;
    }
    void faultWhileRecording()
    {
        QFETCH(Fault, fault);
        UvcRig rig;
        const UvcCameraModel model = UvcCameraModel::documentCamera();
        auto camera = rig.cameras.plugIn(0, "1-2", model);
        FrameCounter frames(rig.canvas);
        rig.open(QSize(1280, 720));
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 5, 20000);
        const QString path = file("fault.avi");
        QCOMPARE(rig.source->startRecording(path), RecordingFault::None);
        const int sent = camera->framesSent();
        QTRY_VERIFY_WITH_TIMEOUT(camera->framesSent() > sent + 30, 30000);

        if (fault == Fault::PulledOut)
            rig.cameras.pullOut(0);
        else
            camera->setStalled(true);
        // Passes after one full second without a new frame, so pictures still on their way when
        // the fault struck do not matter.
        QTRY_VERIFY_WITH_TIMEOUT(!framesKeepComing(frames), 20000);
        // The window's watchdog closes the camera: the file is finished first,
        // without waiting for an end that has already come.
        LogCapture log;
        // The log capture begins just before this call, after the fault, so the check below is
        // about what closing logs.
        rig.source->closeDevice();
        QVERIFY(log.linesStartingWith("the recording did not end").isEmpty());
        QVERIFY(complete(path));

        // Keeps hold of the old node, since camera is pointed at a new one after a replug. For a
        // stall both stay the same node.
        const auto before = camera;
        if (fault == Fault::PulledOut)
            camera = rig.cameras.plugIn(0, "1-2", model);
        else
            camera->setStalled(false);
        // The test does not call open() again: after settling, the source has to be open by
        // itself.
        rig.settle();
        QVERIFY(rig.source->isOpened());
        // Nothing of the camera that went away is held any more.
        if (fault == Fault::PulledOut)
            QCOMPARE(before->openFiles(), 0);
        // The counter belongs to the canvas, not to a node, so it goes on counting whichever node
        // delivers the frames.
        QTRY_VERIFY_WITH_TIMEOUT(framesKeepComing(frames), 20000);
    }
};

QTEST_MAIN(tst_UvcRecording)
#include "tst_UvcRecording.moc"
