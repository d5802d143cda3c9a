#include "DevicePresence.h"
#include "SimulatedCamera.h"
#include "TestHome.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The simulated camera watched on a clock the test sets.
struct Rig
{
    explicit Rig(bool pluggedAtStart, int productId = 0x6330) : camera(0x04FC, productId)
    {
        if (pluggedAtStart)
            camera.plugIn();
        presence.start();
    }
    // One presence check at the given clock time.
    void checkAt(qint64 time)
    {
        now = time;
        presence.check();
    }

    SimulatedCamera camera;
    qint64 now = 0;
    DevicePresence presence{camera, [this] { return now; }};
    QSignalSpy ready{&presence, &DevicePresence::cameraReady};
};

} // namespace

// Taking the camera once it has been present for more than 2000 ms, and not while it is away.
class tst_DevicePresence : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    void cameraPluggedInLater()
    {
        Rig rig(false);
        rig.checkAt(4000);
        rig.camera.plugIn();
        rig.checkAt(5000); // first sighting
        rig.checkAt(7000);
        QVERIFY(!rig.presence.isOpened());
        rig.checkAt(7001);
        QVERIFY(rig.presence.isOpened());
        QCOMPARE(rig.ready.count(), 1);
    }

    void unpluggedWhileSettling()
    {
        Rig rig(false);
        rig.camera.plugIn();
        rig.checkAt(100);
        rig.camera.pullOut();
        rig.checkAt(2500);
        QVERIFY(!rig.presence.isOpened());
        // The clock keeps running from the first sighting.
        rig.camera.plugIn();
        rig.checkAt(2600);
        QVERIFY(rig.presence.isOpened());
        QCOMPARE(rig.ready.count(), 1);
    }

    void staysClosedWhileAway()
    {
        Rig rig(true);
        rig.checkAt(2001);
        rig.presence.close();
        rig.camera.pullOut();
        rig.checkAt(60000);
        QVERIFY(!rig.presence.isOpened());
        QCOMPARE(rig.ready.count(), 1);
    }

    void unsupportedCameraNeverOpened()
    {
        Rig rig(true, 0x6430);
        rig.checkAt(2001);
        rig.checkAt(60000);
        QVERIFY(!rig.presence.isOpened());
        QCOMPARE(rig.ready.count(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_DevicePresence)
#include "tst_DevicePresence.moc"
