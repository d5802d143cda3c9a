/*
 * Plugs an emulated camera into a UvcRig, opens it through the program's video source and calls
 * the source's control methods. Each result is then checked from both ends: what the source
 * returns or reports, and what the emulated node holds and has logged. The two helpers filter that
 * log by control id or by ioctl code, so the tests can tell a write the camera accepted from one
 * that never reached it. Tests that inspect logged requests count from the moment the camera is
 * plugged in, so requests made while opening are included.
 */
#include "TestHome.h"
#include "uvc/UvcRig.h"

#include <QTest>

#include <linux/usb/video.h>

// QTest::addColumn and QFETCH carry the model inside a QVariant, which needs this declaration. It
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(UvcCameraModel)

namespace {

using Request = EmulatedControls::Request;

// The values of one control as they reached the camera, accepted or not.
QList<QPair<int, bool>> writesOf(const EmulatedNode &camera, uint32_t id)
{
    // Order is kept as logged. The autofocus test relies on it to tell "off, then on" from "on,
    // then off".
    QList<QPair<int, bool>> writes;
    for (const EmulatedControls::CameraWrite &write : camera.cameraWrites()) {
        if (write.id == id)
            writes << qMakePair(int(write.value), write.accepted);
    }
    return writes;
}

std::vector<Request> requestsOf(const EmulatedNode &camera, unsigned long code)
{
    // Holds copies in log order, so queries[0] in the extension unit test is the first query made.
    std::vector<Request> found;
    for (const Request &request : camera.requests()) {
        if (request.code == code)
            found.push_back(request);
    }
    return found;
}

} // namespace

// The program's control requests as they reach an emulated camera through
// the UVC driver's interface, while v4l2src streams from the same node.
class tst_UvcControls : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    void brightnessSteps_data()
    {
        // Value is what the camera must hold after the steps, level what the source must report. A
        // level is worth 20 units of the control: two steps down from 0 give -40 and level -2.
        QTest::addColumn<UvcCameraModel>("model");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("level");
        const UvcCameraModel camera = UvcCameraModel::documentCamera();
        UvcCameraModel coarse = camera;
        // Replaces the entry at index 0, which brightnessSteps() also reads as the brightness
        // control. Another order of controls in the model would break both places.
        coarse.controls[0] = {V4L2_CID_BRIGHTNESS, 0, 255, 8, 128};
        QTest::newRow("one up") << camera << 1 << 20 << 1;
        // Three steps give 20, 40 and 60. The fourth would give 80 and is held at 64, where 64 /
        // 20 leaves level 3.
        QTest::newRow("four up stop at the camera's maximum") << camera << 4 << 64 << 3;
        QTest::newRow("two down") << camera << -2 << -40 << -2;
        QTest::newRow("four down stop at the camera's minimum") << camera << -4 << -64 << -3;
        // From 128 one step asks for 148, which lies halfway between the multiples 144 and 152.
        // The upper one is expected, and 152 / 20 gives level 7.
        QTest::newRow("the camera's step of 8 rounds") << coarse << 1 << 152 << 7;
    }
    void brightnessSteps()
    {
        QFETCH(UvcCameraModel, model);
        QFETCH(int, steps);
        QFETCH(int, value);
        QFETCH(int, level);
        UvcRig rig;
        const auto camera = rig.cameras.plugIn(0, "1-2", model);
        rig.open(QSize(640, 480));
        QVERIFY(rig.source->isOpened());
        // The steps are made only once frames flow, so the controls are exercised on a node that
        // is busy streaming.
        QTRY_VERIFY_WITH_TIMEOUT(camera->framesSent() > 0, 20000);
        for (int i = 0; i < std::abs(steps); ++i)
            steps > 0 ? rig.source->brightnessUp() : rig.source->brightnessDown();
        QCOMPARE(camera->controlValue(V4L2_CID_BRIGHTNESS), value);
        QCOMPARE(rig.source->brightnessLevel(), level);
        const UvcCameraModel::Control &brightness = model.controls[0];
        // Integer division cuts towards zero: -64 / 20 is -3, not -4, and the coarse model's range
        // 0 to 255 gives levels 0 to 12.
        QCOMPARE(rig.source->brightnessMinLevel(), brightness.minimum / 20);
        QCOMPARE(rig.source->brightnessMaxLevel(), brightness.maximum / 20);
        // Each step is one request for brightness alone.
        const std::vector<Request> sets = requestsOf(*camera, VIDIOC_S_EXT_CTRLS);
        // An exact count over the whole log: opening and streaming must send no VIDIOC_S_EXT_CTRLS
        // of their own, and a step that ends at the limit must still send its request.
        QCOMPARE(int(sets.size()), std::abs(steps));
        for (const Request &request : sets) {
            QCOMPARE(int(request.controls.size()), 1);
            QCOMPARE(request.controls[0].first, uint32_t(V4L2_CID_BRIGHTNESS));
            QCOMPARE(request.result, 0);
        }
    }

    void flickerValues_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("kept");
        // Status is the return value of setFlicker(), kept the value the camera has afterwards.
        QTest::newRow("off") << 0 << 0 << 0;
        QTest::newRow("50 Hz") << 1 << 0 << 1;
        QTest::newRow("60 Hz") << 2 << 0 << 2;
        QTest::newRow("automatic") << 3 << 0 << 3;
        // Refused with -ERANGE, so the default of 1 stays in force.
        QTest::newRow("beyond the menu") << 4 << -ERANGE << 1;
    }
    void flickerValues()
    {
        QFETCH(int, value);
        QFETCH(int, status);
        QFETCH(int, kept);
        UvcRig rig;
        const auto camera = rig.cameras.plugIn(0, "1-2", UvcCameraModel::documentCamera());
        rig.open(QSize(640, 480));
        QVERIFY(rig.source->isOpened());
        // Also shows that opening the camera leaves this setting alone, which the refused row
        // needs for its kept value of 1.
        QCOMPARE(rig.source->getFlicker(), 1); // the camera's default
        QCOMPARE(rig.source->setFlicker(value), status);
        QCOMPARE(camera->controlValue(V4L2_CID_POWER_LINE_FREQUENCY), kept);
        QCOMPARE(rig.source->getFlicker(), kept);
        // A refused value must not appear even as a rejected write, so the list is empty. The "50
        // Hz" row sets what is already set and still expects one write: equal values are not
        // skipped.
        const QList<QPair<int, bool>> written =
            status ? QList<QPair<int, bool>>() : QList<QPair<int, bool>>{{value, true}};
        QCOMPARE(writesOf(*camera, V4L2_CID_POWER_LINE_FREQUENCY), written);
    }

    void extensionUnitRequests()
    {
        UvcRig rig;
        UvcCameraModel model = UvcCameraModel::documentCamera();
        model.extensionUnit = 6;
        const auto camera = rig.cameras.plugIn(0, "1-2", model);
        rig.open(QSize(640, 480));
        QVERIFY(rig.source->isOpened());
        uchar written[5] = {1, 2, 3, 4, 5};
        QCOMPARE(rig.source->setExtensionControl(3, written, 5), 0);
        // Zeroed first, so a read that reports success without filling the buffer fails the
        // comparison.
        uchar read[5] = {};
        QCOMPARE(rig.source->getExtensionControl(3, read, 5), 0);
        QCOMPARE(QByteArray(reinterpret_cast<char *>(read), 5),
                 QByteArray(reinterpret_cast<char *>(written), 5));
        const std::vector<Request> queries = requestsOf(*camera, UVCIOC_CTRL_QUERY);
        // Exactly one set and one get. A further query, for instance for the control's length,
        // would fail here.
        QCOMPARE(int(queries.size()), 2);
        // To the unit the descriptors name, with the selector and the bytes given.
        QCOMPARE(queries[0].unit, 6);
        QCOMPARE(queries[0].selector, 3);
        QCOMPARE(queries[0].query, UVC_SET_CUR);
        QCOMPARE(queries[0].data, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
        QCOMPARE(queries[1].query, UVC_GET_CUR);
    }

    // Streamed all the same; requests for the unit go nowhere.
    void cameraWithoutExtensionUnit()
    {
        UvcRig rig;
        UvcCameraModel model = UvcCameraModel::documentCamera();
        // Here -1 stands for a camera that has no such unit.
        model.extensionUnit = -1;
        const auto camera = rig.cameras.plugIn(0, "1-2", model);
        rig.open(QSize(640, 480));
        QVERIFY(rig.source->isOpened());
        QTRY_VERIFY_WITH_TIMEOUT(camera->framesSent() > 0, 20000);
        uchar data[2] = {1, 2};
        // The error comes with no UVCIOC_CTRL_QUERY in the node's log, so the source has to answer
        // by itself without asking the driver.
        QCOMPARE(rig.source->setExtensionControl(3, data, 2), -ENOENT);
        QVERIFY(requestsOf(*camera, UVCIOC_CTRL_QUERY).empty());
    }

    void autofocusOnACameraThatRefusesFocusWritesInAutoMode()
    {
        UvcRig rig;
        const auto camera = rig.cameras.plugIn(0, "1-2", UvcCameraModel::documentCamera());
        rig.open(QSize(640, 480));
        QVERIFY(rig.source->isOpened());
        // The run must start from automatic focus. As it also ends there, the final value alone
        // proves nothing, and the list of writes has to show the switch off and on.
        QCOMPARE(camera->controlValue(V4L2_CID_FOCUS_AUTO), 1);
        rig.source->autoFocus();
        // A new focus run: automatic focus switched off (accepted), then on again.
        QCOMPARE(camera->controlValue(V4L2_CID_FOCUS_AUTO), 1);
        QCOMPARE(writesOf(*camera, V4L2_CID_FOCUS_AUTO),
                 (QList<QPair<int, bool>>{{0, true}, {1, true}}));
        QCOMPARE(camera->focusRuns(), 1);
    }

    void cameraWithoutFocusControls()
    {
        UvcRig rig;
        const auto camera =
            rig.cameras.plugIn(0, "1-2", UvcCameraModel::rawCamera(V4L2_PIX_FMT_MJPEG));
        rig.open(QSize(640, 480));
        QVERIFY(rig.source->isOpened());
        rig.source->autoFocus();
        // Checks what reached the camera itself. The loop below looks at requests to the driver
        // and also passes if autoFocus() made none.
        QVERIFY(camera->cameraWrites().empty());
        // Asked for focus, the driver finds no such control.
        for (const Request &request : requestsOf(*camera, VIDIOC_S_EXT_CTRLS))
            QCOMPARE(request.result, -EINVAL);
    }
};

// The Q_OBJECT class is defined in this source file, so the moc output has to be included after
// it.
QTEST_MAIN(tst_UvcControls)
#include "tst_UvcControls.moc"
