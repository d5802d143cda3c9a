/*
 * Drives a live camera source through a simulated device and compares the requests that reach the
 * device node with the expected ones. A rig joins a fake sysfs tree, a recorder in place of the
 * device calls, a backend and the source, with a clock the test sets by hand. Tests usually
 * prepare the recorder, open the camera by moving the clock, act on the source and then read the
 * recorded requests. Settings that matter while opening must be made before open(), which also
 * clears the record, so that counts start from there.
 */
#include "FakeV4l2.h"
#include "ImageCanvas.h"
#include "LiveSource.h"
#include "LogCapture.h"
#include "TestHome.h"
#include "V4l2Backend.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Controls = std::vector<std::pair<quint32, qint32>>;

// A document camera in a fake sysfs tree whose device node answers through a
// recorder; the live source sees it at once and opens it 2001 ms later.
struct Rig
{
    explicit Rig(int unitId = 4)
    {
        // The camera has to be in the tree before the source is built, because the source looks
        // for one during construction.
        sysfs.addCamera(57, "3-1", "04fc", "6330", descriptorsWithExtensionUnit(unitId));
        io.values[V4L2_CID_BRIGHTNESS] = 10;
        // The lambda reads now at each call, so a test moves time by assigning to it. It holds the
        // address of this Rig, which must therefore stay where it was built.
        source = std::make_unique<LiveSource>(backend, &canvas, 1280, 720, 1280, 720, nullptr,
                                              [this] { return now; });
    }
    // One check after the jump in time is enough to open the camera. Requests made while opening
    // are dropped, so tests count from zero.
    void open()
    {
        now = 2001;
        source->checkExistance();
        io.requests.clear();
    }

    // Order matters: the backend is built from sysfs and io, and the source from the backend and
    // canvas. Destruction runs backwards, so the source goes first, while what it refers to still
    // exists.
    FakeSysfs sysfs;
    RecordingIo io;
    V4l2Backend backend{sysfs.root(), &io};
    ImageCanvas canvas;
    qint64 now = 0;
    std::unique_ptr<LiveSource> source;
};

// Gives the recorded request if there is exactly one. With none or several it gives a default
// IoRequest, so that comparing with the expected content also catches a wrong count.
IoRequest only(const RecordingIo &io)
{
    return io.requests.size() == 1 ? io.requests[0] : IoRequest();
}

} // namespace

// The camera's brightness, focus, power-line frequency and extension unit as
// the requests that reach its device node.
class tst_LiveSourceControls : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    void brightnessSteps_data()
    {
        // A step is 20 in the camera's own units: 10 becomes 30 or -10, and 60 becomes 80.
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("sent");
        QTest::newRow("up from 10") << 10 << true << 30;
        QTest::newRow("down from 10") << 10 << false << -10;
        QTest::newRow("up at the top of the range is not clamped") << 60 << true << 80;
        QTest::newRow("down at the bottom of the range is not clamped") << -64 << false << -84;
    }
    void brightnessSteps()
    {
        QFETCH(int, current);
        QFETCH(bool, up);
        QFETCH(int, sent);
        Rig rig;
        rig.open();
        // Changed after opening, so the step has to start from the camera's present value and not
        // from one remembered earlier.
        rig.io.values[V4L2_CID_BRIGHTNESS] = current;
        up ? rig.source->brightnessUp() : rig.source->brightnessDown();
        // One read, then one write that carries the brightness and nothing else.
        QCOMPARE(int(rig.io.requests.size()), 2);
        QCOMPARE(rig.io.requests[0].code, VIDIOC_G_EXT_CTRLS);
        QCOMPARE(rig.io.requests[1].code, VIDIOC_S_EXT_CTRLS);
        QCOMPARE(rig.io.requests[1].controls, (Controls{{V4L2_CID_BRIGHTNESS, sent}}));
    }

    void nothingIsSentWhileClosed()
    {
        Rig rig;
        // Seen at construction, still settling.
        rig.io.values[V4L2_CID_BRIGHTNESS] = 40;
        rig.io.requests.clear();
        rig.source->brightnessUp();
        rig.source->brightnessDown();
        // Level 0 stands for a closed camera here: the recorder holds 40, which would be level 2
        // had it been read.
        QCOMPARE(rig.source->brightnessLevel(), 0);
        QCOMPARE(rig.source->brightnessMinLevel(), 0);
        QCOMPARE(rig.source->brightnessMaxLevel(), 0);
        QVERIFY(rig.io.requests.empty());

        // The same holds after closing. The record was cleared in open(), so this also shows that
        // closeDevice() sends no control request.
        rig.open();
        rig.source->closeDevice();
        rig.source->brightnessUp();
        QCOMPARE(rig.source->brightnessLevel(), 0);
        QVERIFY(rig.io.requests.empty());
    }

    void brightnessLevels_data()
    {
        // A level is the raw value divided by 20 with the fraction dropped: 59 / 20 gives 2 and
        // 255 / 20 gives 12. Dropping it toward zero turns -30 into -1 and not -2.
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("minLevel");
        QTest::addColumn<int>("maxLevel");
        QTest::newRow("-30 in -64..64") << -30 << -64 << 64 << -1 << -3 << 3;
        QTest::newRow("59 in 0..255") << 59 << 0 << 255 << 2 << 0 << 12;
        QTest::newRow("-19 truncates toward zero") << -19 << -20 << 19 << 0 << -1 << 0;
    }
    void brightnessLevels()
    {
        QFETCH(int, value);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, level);
        QFETCH(int, minLevel);
        QFETCH(int, maxLevel);
        Rig rig;
        rig.io.brightnessMin = minimum;
        rig.io.brightnessMax = maximum;
        rig.open();
        rig.io.values[V4L2_CID_BRIGHTNESS] = value;
        QCOMPARE(rig.source->brightnessLevel(), level);
        QCOMPARE(rig.source->brightnessMinLevel(), minLevel);
        QCOMPARE(rig.source->brightnessMaxLevel(), maxLevel);
        // The range comes back in raw units, unlike the levels above.
        QCOMPARE(rig.source->getBrightnessRange(), qMakePair(minimum, maximum));
    }

    // One focus run sends auto off, the current focus value and auto on, each
    // in a request of its own: in one request the driver would send the value
    // first, which the camera refuses while automatic focus is still on, and
    // nothing would change. Whatever fails, the camera ends in automatic focus.
    void autoFocusRunsOnce_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QString>("focusValue"); // "missing", "refused" or "taken"
        QTest::addColumn<QStringList>("writes");
        const QStringList all{"focus auto 0", "focus absolute 321", "focus auto 1"};
        // Both starting states expect the same three writes, so the run does not depend on the
        // focus mode it finds.
        QTest::newRow("automatic focus on, as a camera starts") << true << "taken" << all;
        QTest::newRow("focus set by hand") << false << "taken" << all;
        // With no focus value to send, the middle write falls away and the switch off and on
        // remains.
        QTest::newRow("automatic focus without a manual focus control")
            << true << "missing" << QStringList{"focus auto 0", "focus auto 1"};
        // The refused write is still in the list, and automatic focus must be switched on again
        // after it.
        QTest::newRow("the camera refuses the focus value") << true << "refused" << all;
    }
    void autoFocusRunsOnce()
    {
        QFETCH(bool, automatic);
        QFETCH(QString, focusValue);
        QFETCH(QStringList, writes);
        Rig rig;
        rig.io.values[V4L2_CID_FOCUS_ABSOLUTE] = 321;
        rig.io.values[V4L2_CID_FOCUS_AUTO] = automatic;
        // A missing control does not exist on the camera; a refused one can be read, as 321 has to
        // come from it, but cannot be set.
        if (focusValue == "missing")
            rig.io.missing.insert(V4L2_CID_FOCUS_ABSOLUTE);
        if (focusValue == "refused")
            rig.io.refused.insert(V4L2_CID_FOCUS_ABSOLUTE);
        rig.open();
        rig.source->autoFocus();
        QCOMPARE(rig.io.writes(), writes);
        QCOMPARE(rig.io.focusRuns, 1);
        QCOMPARE(rig.io.values[V4L2_CID_FOCUS_AUTO], 1);
        // The value sent is the one the camera already had, so the run leaves it unchanged.
        QCOMPARE(rig.io.values[V4L2_CID_FOCUS_ABSOLUTE], 321);
    }

    void flicker_data()
    {
        // The codes are the V4L2 menu values for the power-line frequency and pass through
        // unchanged in both directions.
        QTest::addColumn<int>("code");
        QTest::newRow("50 Hz") << 1;
        QTest::newRow("60 Hz") << 2;
    }
    void flicker()
    {
        QFETCH(int, code);
        Rig rig;
        rig.open();
        QCOMPARE(rig.source->setFlicker(code), 0);
        QCOMPARE(only(rig.io).controls, (Controls{{V4L2_CID_POWER_LINE_FREQUENCY, code}}));
        // Without this the write would still be on record, and only() would see two requests after
        // the read.
        rig.io.requests.clear();
        QCOMPARE(rig.source->getFlicker(), code);
        QCOMPARE(only(rig.io).code, VIDIOC_G_EXT_CTRLS);
    }

    void extensionUnit_data()
    {
        // 0x01 and 0x81 are the SET_CUR and GET_CUR requests of USB Video Class.
        QTest::addColumn<bool>("set");
        QTest::addColumn<int>("query");
        QTest::newRow("set") << true << 0x01;
        QTest::newRow("get") << false << 0x81;
    }
    void extensionUnit()
    {
        QFETCH(bool, set);
        QFETCH(int, query);
        // Unit 7 differs from the rig's default of 4, so the number has to come from the camera's
        // descriptors.
        Rig rig(7);
        rig.open();
        uchar data[6] = {1, 2, 3, 4, 5, 6};
        const int status = set ? rig.source->setExtensionControl(3, data, 6)
                               : rig.source->getExtensionControl(3, data, 6);
        QCOMPARE(status, 0);
        const IoRequest request = only(rig.io);
        QCOMPARE(request.code, UVCIOC_CTRL_QUERY);
        QCOMPARE(request.unit, 7);
        QCOMPARE(request.selector, 3);
        QCOMPARE(request.query, query);
        QCOMPARE(request.size, 6);
        // The address itself is compared: the caller's own buffer must reach the driver call, so
        // that an answer lands in it.
        QCOMPARE(request.data, static_cast<const void *>(data));
        // The recorder answers a read with 0x5a in the last byte; a write leaves the caller's 6 in
        // place.
        QCOMPARE(data[5], uchar(set ? 6 : 0x5a));
    }

    void refusalsComeBackNegative()
    {
        Rig rig;
        rig.open();
        // Set after opening, so the camera opens normally and the later requests fail.
        rig.io.status = -EIO;
        uchar data[2] = {};
        QCOMPARE(rig.source->setExtensionControl(1, data, 2), -EIO);
        QCOMPARE(rig.source->getExtensionControl(1, data, 2), -EIO);
        QCOMPARE(rig.source->setFlicker(2), -EIO);
        rig.source->brightnessUp(); // ignored, as every caller does
        // A negative result cannot be mistaken for a frequency code, which is 1 or 2 in these
        // tests.
        QCOMPARE(rig.source->getFlicker(), -EIO);
    }

    void cameraWithoutTheExtensionUnit()
    {
        Rig rig(-1);
        // The false writes a unit of another vendor, which the lookup must not accept although its
        // number is 4.
        rig.sysfs.write("devices/usb1/3-1/descriptors", descriptorsWithExtensionUnit(4, false));
        rig.open();
        QVERIFY(rig.source->isOpened());
        uchar data[2] = {};
        QCOMPARE(rig.source->setExtensionControl(1, data, 2), -ENOENT);
        // The error arises before the device is asked, since no request was recorded.
        QVERIFY(rig.io.requests.empty());
    }

    void deviceTheControlsCannotReach()
    {
        Rig rig;
        // The camera is still found and chosen, which is why the log below has a "Done" line as
        // well as a "cancelled" one. The failure comes when its node is opened, and no plug-in may
        // be announced then.
        rig.io.openStatus = -EACCES;
        LogCapture capture;
        QSignalSpy plugIns(rig.source.get(), &LiveSource::devicePlugIn);
        rig.open();
        QVERIFY(!rig.source->isOpened());
        QCOMPARE(plugIns.count(), 0);
        QCOMPARE(capture.linesStartingWith("cancelled").size(), 1);
        QCOMPARE(capture.linesStartingWith("Done with index 0").size(), 1);
        // Destroying the source first makes the count final: a descriptor still open after this
        // would have leaked.
        rig.source.reset();
        QCOMPARE(rig.io.openFds, 0);
    }

    // Opened all the same; its brightness steps send nothing, the rest works.
    void cameraWithoutBrightness()
    {
        Rig rig;
        rig.io.hasBrightness = false;
        QSignalSpy plugIns(rig.source.get(), &LiveSource::devicePlugIn);
        rig.open();
        QVERIFY(rig.source->isOpened());
        QCOMPARE(plugIns.count(), 1);
        QVERIFY(!rig.source->hasBrightness());
        rig.source->brightnessUp();
        rig.source->brightnessDown();
        // Checked before setFlicker(), which does send a request.
        QVERIFY(rig.io.requests.empty());
        QCOMPARE(rig.source->setFlicker(2), 0);
        QCOMPARE(rig.io.values[V4L2_CID_POWER_LINE_FREQUENCY], 2);
        uchar data[2] = {};
        QCOMPARE(rig.source->setExtensionControl(1, data, 2), 0);
        rig.source.reset();
        QCOMPARE(rig.io.openFds, 0);
    }

    void pipelineErrorIsLoggedOnTheGuiThread()
    {
        // The fake node does not exist, so v4l2src fails as a pulled camera would.
        Rig rig;
        LogCapture capture;
        rig.open();
        QVERIFY(rig.source->isOpened());
        // The error arrives from GStreamer some time after opening, so the macro runs the event
        // loop and tries again until the line appears or its time is up.
        QTRY_VERIFY(!capture.linesStartingWith("live pipeline error from").isEmpty());
        QVERIFY(capture.allOnGuiThread("live pipeline"));
        QVERIFY(rig.source->isOpened()); // left to the frame watchdog
        rig.source.reset();
        QCOMPARE(rig.io.openFds, 0);
    }
};

QTEST_MAIN(tst_LiveSourceControls)
#include "tst_LiveSourceControls.moc"
