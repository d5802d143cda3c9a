#include "LiveRig.h"
#include "TestHome.h"
#include "uvc/UvcRig.h"

#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Frames keep coming (or not) over a second.
bool framesKeepComing(const FrameCounter &frames)
{
    const int before = frames.count();
    QTest::qWait(1000);
    return frames.count() > before;
}

} // namespace

// Emulated cameras that go away, stop sending or cannot be opened, while the
// live source previews them through v4l2src.
class tst_UvcUnplug : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    void unplugAndReplugWhilePreviewing()
    {
        UvcRig rig;
        const UvcCameraModel model = UvcCameraModel::documentCamera();
        const auto first = rig.cameras.plugIn(0, "1-2", model);
        FrameCounter frames(rig.canvas);
        rig.open(QSize(1280, 720));
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 5, 20000);

        rig.cameras.pullOut(0);
        QTRY_VERIFY_WITH_TIMEOUT(!framesKeepComing(frames), 20000);
        // What the window's watchdog does when no frame comes.
        rig.source->closeDevice();

        const auto second = rig.cameras.plugIn(0, "1-2", model);
        rig.settle();
        QVERIFY(rig.source->isOpened());
        // Every descriptor of the node that went away has been closed.
        QCOMPARE(first->openFiles(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(second->framesSent() > 5, 20000);
        QVERIFY(framesKeepComing(frames));
    }

    void stallWhilePreviewing()
    {
        UvcRig rig;
        const auto camera = rig.cameras.plugIn(0, "1-2", UvcCameraModel::documentCamera());
        FrameCounter frames(rig.canvas);
        rig.open(QSize(640, 480));
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 5, 20000);
        camera->setStalled(true);
        QTRY_VERIFY_WITH_TIMEOUT(!framesKeepComing(frames), 20000);
        // The stream resumes as it was, without being opened again.
        camera->setStalled(false);
        QTRY_VERIFY_WITH_TIMEOUT(framesKeepComing(frames), 20000);
        QCOMPARE(camera->streamsStarted(), 1);
    }

    // A node the program cannot open is passed over; a camera after
    // it is taken instead.
    void nodeThatCannotBeOpened_data()
    {
        QTest::addColumn<int>("error");
        QTest::newRow("permission denied") << EACCES;
        QTest::newRow("busy") << EBUSY;
    }
    void nodeThatCannotBeOpened()
    {
        QFETCH(int, error);
        UvcRig rig;
        UvcCameraModel closed = UvcCameraModel::documentCamera();
        closed.openError = error;
        const auto refusing = rig.cameras.plugIn(0, "1-2", closed);
        rig.open(QSize(640, 480));
        QVERIFY(!rig.source->isOpened());
        QCOMPARE(refusing->streamsStarted(), 0);

        const auto other = rig.cameras.plugIn(2, "1-3", UvcCameraModel::documentCamera());
        rig.settle();
        rig.settle();
        QVERIFY(rig.source->isOpened());
        QTRY_VERIFY_WITH_TIMEOUT(other->framesSent() > 5, 20000);
        QCOMPARE(refusing->streamsStarted(), 0);
    }

    // The driver lets a second program open the node but not take its
    // buffers: told once as in use, taken as soon as the other lets go.
    void cameraHeldByAnotherProgram()
    {
        UvcRig rig;
        rig.open(QSize(640, 480));
        QSignalSpy told(rig.source.get(), &LiveSourceBase::cameraUnavailable);
        const auto camera = rig.cameras.plugIn(0, "1-2", UvcCameraModel::documentCamera());
        const int other = ::open("/dev/video0", O_RDWR);
        QVERIFY(other >= 0);
        v4l2_requestbuffers request{};
        request.count = 2;
        request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        request.memory = V4L2_MEMORY_MMAP;
        QCOMPARE(::ioctl(other, VIDIOC_REQBUFS, &request), 0);

        for (int i = 0; i < 4; ++i)
            rig.settle();
        QVERIFY(!rig.source->isOpened());
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.at(0).at(0).value<CameraBlock>(), CameraBlock::InUse);

        ::close(other);
        rig.settle();
        QVERIFY(rig.source->isOpened());
        QTRY_VERIFY_WITH_TIMEOUT(camera->framesSent() > 5, 20000);
        QCOMPARE(told.count(), 1);
    }
};

QTEST_MAIN(tst_UvcUnplug)
#include "tst_UvcUnplug.moc"
