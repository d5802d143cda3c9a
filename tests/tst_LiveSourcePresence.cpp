#include "ImageCanvas.h"
#include "LiveSource.h"
#include "SimulatedCamera.h"
#include "TestHome.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The simulated camera, plugged in, behind a live source whose settle clock the test sets.
struct Rig
{
    Rig()
    {
        camera.plugIn();
        source = std::make_unique<LiveSource>(camera, &canvas, 320, 240, 320, 240, nullptr,
                                              [this] { return now; });
        plugIns = std::make_unique<QSignalSpy>(source.get(), &LiveSource::devicePlugIn);
    }
    // One presence check at the given clock time.
    void checkAt(qint64 time)
    {
        now = time;
        source->checkExistance();
    }

    SimulatedCamera camera;
    ImageCanvas canvas;
    qint64 now = 0;
    std::unique_ptr<LiveSource> source;
    std::unique_ptr<QSignalSpy> plugIns;
};

} // namespace

// Stands in for the main window, whose slot the source connects itself.
class Owner : public QObject
{
    Q_OBJECT
public:
    int plugIns = 0;
public slots:
    void handleDevicePlugIn() { ++plugIns; }
};

// Opening the camera once it has been present for more than 2000 ms, and again after it was closed.
class tst_LiveSourcePresence : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    void cameraPresentAtStart()
    {
        Rig rig; // the constructor's own check saw it at 0
        rig.checkAt(1500);
        rig.checkAt(2000);
        QVERIFY(!rig.source->isOpened());
        QCOMPARE(rig.plugIns->count(), 0);
        rig.checkAt(2001);
        QVERIFY(rig.source->isOpened());
        QCOMPARE(rig.plugIns->count(), 1);
        rig.checkAt(2500);
        rig.checkAt(9000);
        QCOMPARE(rig.plugIns->count(), 1);
        QTRY_VERIFY(rig.camera.framesSent() > 0); // a real stream runs
    }

    void reopenedAfterClose()
    {
        Rig rig;
        rig.checkAt(2001);
        QTRY_VERIFY(rig.camera.framesSent() > 0);
        rig.source->closeDevice();
        QVERIFY(!rig.source->isOpened());
        const int sent = rig.camera.framesSent();
        QTest::qWait(150);
        QVERIFY(rig.camera.framesSent() - sent <= 1); // the stream has stopped
        rig.checkAt(2002);
        QVERIFY(rig.source->isOpened());
        QCOMPARE(rig.plugIns->count(), 2);
        QTRY_VERIFY(rig.camera.framesSent() > sent + 1);
    }

    void checksRunOnTheTimer()
    {
        // With the real clock: the camera is opened by the timer about 2 s after the start.
        SimulatedCamera camera;
        camera.plugIn();
        ImageCanvas canvas;
        LiveSource source(camera, &canvas, 320, 240, 320, 240);
        QSignalSpy plugIns(&source, &LiveSource::devicePlugIn);
        QTest::qWait(1500);
        QVERIFY(!source.isOpened());
        QTRY_VERIFY_WITH_TIMEOUT(source.isOpened(), 3000);
        QCOMPARE(plugIns.count(), 1);
    }

    void plugInReachesTheOwner()
    {
        Owner owner;
        SimulatedCamera camera;
        camera.plugIn();
        ImageCanvas canvas;
        qint64 now = 0;
        auto *source =
            new LiveSource(camera, &canvas, 320, 240, 320, 240, &owner, [&] { return now; });
        // The owner holds the platform-neutral face and listens there.
        LiveSourceBase *face = source;
        QObject::connect(face, &LiveSourceBase::devicePlugIn, &owner, &Owner::handleDevicePlugIn);
        now = 2001;
        source->checkExistance();
        QCOMPARE(owner.plugIns, 1);
        delete source; // owners delete the source before its canvas
    }
};

QTEST_MAIN(tst_LiveSourcePresence)
#include "tst_LiveSourcePresence.moc"
