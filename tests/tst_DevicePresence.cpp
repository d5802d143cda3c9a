/*
 * Steps DevicePresence through time by hand and checks when it takes a camera, which one it takes
 * and what it tells the user. A test sets up the devices, moves a fake clock with checkAt() and
 * then looks at isOpened(), the signal spies and the open file count. Rig puts a SimulatedCamera
 * behind it for the timing alone; NodeRig uses V4l2Backend over a fake sysfs tree and recorded
 * device calls, for cases that depend on nodes, formats and open errors. Results are compared
 * right after a check, without waiting on real time.
 */
#include "DevicePresence.h"
#include "FakeV4l2.h"
#include "LogCapture.h"
#include "SimulatedCamera.h"
#include "TestHome.h"
#include "V4l2Backend.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The simulated camera watched on a clock the test sets.
struct Rig
{
    // start() runs while the clock is 0, so a camera plugged in here counts as seen at time 0 and
    // is due at 2001.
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
    // The lambda below captures this and reads now at each call, so a Rig has to stay where it was
    // built.
    qint64 now = 0;
    DevicePresence presence{camera, [this] { return now; }};
    QSignalSpy ready{&presence, &DevicePresence::cameraReady};
};

// Cameras in a fake sysfs tree whose device nodes answer through a recorder.
struct NodeRig
{
    // Unlike Rig, this does not call start(): the first checkAt() is the first sighting.
    explicit NodeRig(const DevicePresence::Choice &choice = DevicePresence::Choice())
    {
        presence.setChoice(choice);
    }
    // The listed document camera on port 1-2.
    void addDocumentCamera(int node)
    {
        sysfs.addCamera(node, "1-2", "04fc", "6330", descriptorsWithExtensionUnit(4),
                        "Document Camera RX9T");
    }
    // A webcam the program is not made for, on port 1-4, with its picture formats.
    void addWebcam(int node, std::vector<quint32> formats = {V4L2_PIX_FMT_MJPEG})
    {
        sysfs.addCamera(node, "1-4", "046d", "0825", descriptorsWithExtensionUnit(4),
                        "HD Webcam C525");
        io.nodes[QString("/dev/video%1").arg(node).toLocal8Bit()].formats = std::move(formats);
    }
    // Hands out a reference, so a test can change one field of the node's state or replace it as a
    // whole. Removing the node from sysfs leaves this state alone.
    RecordingIo::Node &node(int number)
    {
        return io.nodes[QString("/dev/video%1").arg(number).toLocal8Bit()];
    }
    void checkAt(qint64 time)
    {
        now = time;
        presence.check();
    }
    // Relies on the taken camera being the last node opened, as nodes may also be opened just to
    // ask for their formats.
    QString openNode() const
    {
        return presence.isOpened() && !io.opened.empty() ? QString(io.opened.back()) : QString();
    }

    // Declaration order is construction order here: the backend needs the tree and the recorder,
    // presence needs the backend, and the spies need presence.
    FakeSysfs sysfs;
    RecordingIo io;
    V4l2Backend backend{sysfs.root(), &io};
    qint64 now = 0;
    DevicePresence presence{backend, [this] { return now; }};
    QSignalSpy ready{&presence, &DevicePresence::cameraReady};
    QSignalSpy blocked{&presence, &DevicePresence::cameraUnavailable};
    QSignalSpy other{&presence, &DevicePresence::otherCameraFound};
};

DevicePresence::Choice anyCamera(const QString &preferred = QString())
{
    DevicePresence::Choice choice;
    choice.anyCamera = true;
    choice.preferred = preferred;
    return choice;
}

} // namespace

// Taking the camera once it has been present for more than 2000 ms, and not while it is away.
class tst_DevicePresence : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    // QSignalSpy can record a CameraBlock argument only once the type is registered, so this comes
    // before the first rig.
    void initTestCase() { qRegisterMetaType<CameraBlock>(); }

    void cameraPluggedInLater()
    {
        Rig rig(false);
        // A check with no camera must not start the waiting time: counted from 4000, the camera
        // would be due before 7000.
        rig.checkAt(4000);
        rig.camera.plugIn();
        rig.checkAt(5000); // first sighting
        // 7000 - 5000 is exactly 2000 ms, which is not yet more than 2000.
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
        // 2400 ms have passed since the sighting at 100, enough to take the camera if it were
        // there.
        rig.checkAt(2500);
        QVERIFY(!rig.presence.isOpened());
        // The clock keeps running from the first sighting.
        rig.camera.plugIn();
        // 2600 - 100 = 2500 ms, so the camera is taken at the first check after it comes back.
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
        // Same vendor as the default but a product that is not listed, so no amount of waiting
        // makes it eligible.
        Rig rig(true, 0x6430);
        rig.checkAt(2001);
        rig.checkAt(60000);
        QVERIFY(!rig.presence.isOpened());
        QCOMPARE(rig.ready.count(), 0);
    }

    // Told once it has settled, not at every check; taken at once when free,
    // and told again only after it was opened or unplugged in between.
    void blockedCameraIsToldOnce_data()
    {
        QTest::addColumn<int>("openStatus");
        QTest::addColumn<bool>("streamedElsewhere");
        QTest::addColumn<int>("why");
        QTest::newRow("another program streams from it (its buffers are taken)")
            << 0 << true << int(CameraBlock::InUse);
        QTest::newRow("the node refuses to open: busy")
            << -EBUSY << false << int(CameraBlock::InUse);
        QTest::newRow("no permission on the node")
            << -EACCES << false << int(CameraBlock::NoAccess);
        QTest::newRow("operation not permitted") << -EPERM << false << int(CameraBlock::NoAccess);
    }
    void blockedCameraIsToldOnce()
    {
        QFETCH(int, openStatus);
        QFETCH(bool, streamedElsewhere);
        QFETCH(int, why);
        NodeRig rig;
        rig.addDocumentCamera(3);
        const auto block = [&] {
            rig.node(3).openStatus = openStatus;
            rig.node(3).busy = streamedElsewhere;
        };
        block();
        LogCapture log;
        rig.checkAt(0);
        rig.checkAt(2000); // may just wait for the system to grant access
        QCOMPARE(rig.blocked.count(), 0);
        // Six checks, at 2001, 2501 and so on up to 4501, find the camera blocked, but only one of
        // them may signal.
        for (qint64 t = 2001; t < 5000; t += 500)
            rig.checkAt(t);
        QCOMPARE(rig.blocked.count(), 1);
        QCOMPARE(int(rig.blocked.at(0).at(0).value<CameraBlock>()), why);
        // More than one logged line shows that it kept trying after the user had been told.
        QVERIFY(log.linesStartingWith("cancelled").size() > 1);
        QVERIFY(!rig.presence.isOpened());
        QCOMPARE(rig.io.openFds, 0); // nothing kept open while blocked

        // A default node opens without error and is free. The camera has long settled, so the very
        // next check takes it.
        rig.node(3) = RecordingIo::Node();
        rig.checkAt(5001);
        QVERIFY(rig.presence.isOpened());
        QCOMPARE(rig.ready.count(), 1);

        // Opened fine in between: told again.
        rig.presence.close();
        block();
        rig.checkAt(6000);
        QCOMPARE(rig.blocked.count(), 2);

        // Unplugged in between: told again; still blocked all along: not.
        rig.sysfs.removeNode(3);
        // This check has to fall while the node is gone, or the absence would go unnoticed.
        rig.checkAt(6500);
        rig.addDocumentCamera(3);
        // The node is still blocked from before, as only its sysfs entry was removed. Of these two
        // checks one signals, which brings the count from 2 to 3.
        rig.checkAt(7000);
        rig.checkAt(7500);
        QCOMPARE(rig.blocked.count(), 3);
        QCOMPARE(rig.ready.count(), 1);
    }

    // Another failure to open (the node went away between listing and
    // opening) is no advice the user can act on.
    void nodeGoneIsNotTold()
    {
        NodeRig rig;
        rig.addDocumentCamera(0);
        rig.node(0).openStatus = -ENOENT;
        // Of the checks from 0 to 3500, those from 2500 on come after the camera has settled and
        // try to open it.
        for (qint64 t = 0; t < 4000; t += 500)
            rig.checkAt(t);
        QCOMPARE(rig.blocked.count(), 0);
        QVERIFY(!rig.presence.isOpened());
    }

    void cameraWithoutBrightnessIsOpened()
    {
        NodeRig rig;
        rig.addDocumentCamera(0);
        rig.io.hasBrightness = false;
        rig.checkAt(0);
        rig.checkAt(2001);
        QVERIFY(rig.presence.isOpened());
        QVERIFY(!rig.presence.hasBrightness());
        QVERIFY(rig.presence.interfaces().videoProcAmp); // power-line frequency still reachable
        QVERIFY(rig.presence.interfaces().ksControl);
    }

    // Which camera is taken, by the choice and the cameras' picture formats.
    void choiceOfCamera_data()
    {
        QTest::addColumn<bool>("any");
        QTest::addColumn<bool>("preferWebcam");
        QTest::addColumn<bool>("documentCamera");
        QTest::addColumn<quint32>("webcamFormat");
        QTest::addColumn<QString>("taken");
        const quint32 mjpg = V4L2_PIX_FMT_MJPEG;
        QTest::newRow("only listed cameras: the webcam is passed over")
            << false << false << false << mjpg << "";
        QTest::newRow("only listed cameras, even when the webcam is chosen")
            << false << true << true << mjpg << "/dev/video5";
        QTest::newRow("any camera: the webcam with MJPG")
            << true << false << false << mjpg << "/dev/video0";
        QTest::newRow("any camera: the webcam with YUYV")
            << true << false << false << quint32(V4L2_PIX_FMT_YUYV) << "/dev/video0";
        QTest::newRow("any camera: the webcam with NV12")
            << true << false << false << quint32(V4L2_PIX_FMT_NV12) << "/dev/video0";
        // The webcam offers H264 as well in each row, so this one also shows that neither format
        // counts as a picture.
        QTest::newRow("any camera: a raw Bayer sensor shows nothing")
            << true << false << false << quint32(V4L2_PIX_FMT_SGRBG8) << "";
        QTest::newRow("any camera: the listed one stays the default, though later")
            << true << false << true << mjpg << "/dev/video5";
        QTest::newRow("any camera: the chosen webcam before the listed one")
            << true << true << true << mjpg << "/dev/video0";
    }
    void choiceOfCamera()
    {
        QFETCH(bool, any);
        QFETCH(bool, preferWebcam);
        QFETCH(bool, documentCamera);
        QFETCH(quint32, webcamFormat);
        QFETCH(QString, taken);
        DevicePresence::Choice choice;
        choice.anyCamera = any;
        // The id is made of vendor, product, port and interface; it must match what addWebcam()
        // sets up on port 1-4.
        choice.preferred = preferWebcam ? "usb#vid_046d&pid_0825#1-4:1.0" : "";
        NodeRig rig(choice);
        // H264 stands first so that the usable format has to be found further down the list. Node
        // 0 comes before the document camera's node 5, so plain listing order would favour the
        // webcam.
        rig.addWebcam(0, {V4L2_PIX_FMT_H264, webcamFormat});
        if (documentCamera)
            rig.addDocumentCamera(5);
        rig.checkAt(0);
        rig.checkAt(2001);
        QCOMPARE(rig.openNode(), taken);
        // The vendor's extension unit only on the camera made for it.
        if (rig.presence.isOpened())
            QCOMPARE(bool(rig.presence.interfaces().ksControl), taken == "/dev/video5");
    }

    // Said once, when only a camera the program is not made for is plugged in.
    void hintForAnotherCamera_data()
    {
        QTest::addColumn<bool>("look");
        QTest::addColumn<bool>("documentCamera");
        QTest::addColumn<quint32>("format");
        QTest::addColumn<int>("webcamOpens");
        QTest::addColumn<bool>("hint");
        const quint32 mjpg = V4L2_PIX_FMT_MJPEG;
        QTest::newRow("a webcam alone") << true << false << mjpg << 0 << true;
        QTest::newRow("a webcam beside a document camera") << true << true << mjpg << 0 << false;
        QTest::newRow("a node without a picture to show")
            << true << false << quint32(V4L2_PIX_FMT_SGRBG8) << 0 << false;
        QTest::newRow("a webcam that cannot be opened")
            << true << false << mjpg << -EACCES << false;
        QTest::newRow("already shown once") << false << false << mjpg << 0 << false;
    }
    void hintForAnotherCamera()
    {
        QFETCH(bool, look);
        QFETCH(bool, documentCamera);
        QFETCH(quint32, format);
        QFETCH(int, webcamOpens);
        QFETCH(bool, hint);
        DevicePresence::Choice choice;
        choice.lookForOthers = look;
        NodeRig rig(choice);
        rig.addWebcam(1, {format});
        rig.node(1).openStatus = webcamOpens;
        if (documentCamera)
            rig.addDocumentCamera(4);
        for (qint64 t = 0; t < 4000; t += 500)
            rig.checkAt(t);
        QCOMPARE(rig.other.count(), hint ? 1 : 0);
        QCOMPARE(rig.presence.isOpened(), documentCamera);
        // Looking at the webcam must not leave its node open; only a taken camera holds one.
        QCOMPARE(rig.io.openFds, documentCamera ? 1 : 0);
    }

    void camerasToChooseFrom()
    {
        NodeRig rig;
        rig.addWebcam(0);
        // Sits on the webcam's port but carries no picture, so it must not become a second entry.
        rig.sysfs.addMetadataNode(1, "1-4");
        rig.addDocumentCamera(2);
        rig.sysfs.addCamera(6, "1-6", "0bda", "5520", QByteArray(), "IR Camera");
        // Grey is not among the formats that can be shown, so this camera is left out.
        rig.node(6).formats = {V4L2_PIX_FMT_GREY};
        rig.sysfs.addCamera(8, "2-1", "04fc", "2620"); // listed, without a name
        const QVector<CameraEntry> cameras = rig.presence.cameras();
        QStringList seen;
        for (const CameraEntry &camera : cameras)
            seen << QString("%1|%2|%3").arg(camera.id, camera.name).arg(camera.listed);
        // Without a name, an entry shows its id followed by the device path.
        QCOMPARE(seen, QStringList({"usb#vid_046d&pid_0825#1-4:1.0|HD Webcam C525|0",
                                    "usb#vid_04fc&pid_6330#1-2:1.0|Document Camera RX9T|1",
                                    "usb#vid_04fc&pid_2620#2-1:1.0|"
                                    "usb#vid_04fc&pid_2620#2-1:1.0#/dev/video8|1"}));
        QCOMPARE(rig.io.openFds, 0);
    }
};

QTEST_GUILESS_MAIN(tst_DevicePresence)
#include "tst_DevicePresence.moc"
