#include "CameraNotices.h"
#include "Config.h"
#include "NoticeWindow.h"
#include "TestHome.h"
#include "WindowRig.h"

#include <QSettings>
#include <QTest>

#include <cerrno>

namespace {

const QString OtherCameraHint("A camera other than a document camera is connected. To use it, "
                              "open Settings in the side panel and choose it under \"Camera\".");

// Dismisses the notice shown now.
void dismissNotice(WindowRig &rig)
{
    auto *notices = rig.window->findChild<NoticeWindow *>();
    for (ImageButton *button : notices->findChildren<ImageButton *>()) {
        if (button->text() == "OK")
            button->click();
    }
}

// Lets the presence monitor check a few more times (every 500 ms).
void letChecksRun()
{
    QTest::qWait(1600);
}

} // namespace

// What the window says and does about cameras it cannot use as they are: one
// another program holds or the user may not open, one without brightness, and
// one the program is not made for.
class tst_MainWindowCameras : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    void init()
    {
        Config *config = Config::instance();
        config->setAnyCamera(false);
        config->setCamera(QString());
        config->setOtherCameraHintShown(false);
    }

    void blockedCameraIsToldOnceAndTakenWhenFree_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("why");
        QTest::newRow("held by another program") << -EBUSY << int(CameraBlock::InUse);
        QTest::newRow("no access to the device") << -EACCES << int(CameraBlock::NoAccess);
    }
    void blockedCameraIsToldOnceAndTakenWhenFree()
    {
        QFETCH(int, status);
        QFETCH(int, why);
        WindowRig rig(true);
        rig.camera.setOpenStatus(status);
        rig.window->show();
        rig.now += 2001;
        const QString text = CameraNotices::blockedText(CameraBlock(why));
        QTRY_COMPARE_WITH_TIMEOUT(rig.notice(), text, 20000);
        dismissNotice(rig);
        letChecksRun();
        QCOMPARE(rig.notice(), QString());
        QCOMPARE(rig.window->findChild<NoticeWindow *>()->waiting(), 0);

        rig.camera.setOpenStatus(0);
        QTRY_VERIFY_WITH_TIMEOUT(rig.window->liveSource()->isOpened(), 20000);
        QVERIFY(rig.waitForFrames(3));
    }

    void blockedTextsSayWhatToDo()
    {
        QVERIFY(CameraNotices::blockedText(CameraBlock::InUse).contains("another program"));
        QVERIFY(CameraNotices::blockedText(CameraBlock::NoAccess).contains("\"video\" group"));
    }

    // The brightness buttons are greyed while the open camera has no
    // brightness control; the other camera buttons work.
    void cameraWithoutBrightness()
    {
        WindowRig rig(true);
        rig.camera.setBrightnessControl(false);
        rig.window->show();
        QVERIFY(rig.panelButton("Brightness up")->isEnabled()); // nothing open yet
        QVERIFY(rig.openCamera());
        QVERIFY(rig.waitForFrames(3));
        QVERIFY(!rig.panelButton("Brightness up")->isEnabled());
        QVERIFY(!rig.panelButton("Brightness down")->isEnabled());
        QVERIFY(rig.panelButton("Auto focus")->isEnabled());
        QVERIFY(rig.panelButton("Record video")->isEnabled());

        // Another mode and back keeps them greyed.
        rig.modeButton("Whiteboard")->click();
        rig.modeButton("Live")->click();
        QVERIFY(!rig.panelButton("Brightness up")->isEnabled());

        // A camera with brightness opened next brings them back.
        rig.window->liveSource()->closeDevice();
        rig.camera.setBrightnessControl(true);
        QTRY_VERIFY_WITH_TIMEOUT(rig.window->liveSource()->isOpened(), 20000);
        QVERIFY(rig.panelButton("Brightness up")->isEnabled());
        QVERIFY(rig.panelButton("Brightness down")->isEnabled());
    }

    // Only a camera the program is not made for: a hint once in the life of
    // the settings, and the camera stays unused until it is allowed.
    void otherCameraHintOnce()
    {
        {
            WindowRig rig(true, 0x046D, 0x0825);
            rig.window->show();
            QTRY_COMPARE_WITH_TIMEOUT(rig.notice(), OtherCameraHint, 20000);
            dismissNotice(rig);
            rig.now += 2001;
            letChecksRun();
            QCOMPARE(rig.notice(), QString());
            QVERIFY(!rig.window->liveSource()->isOpened());
        }
        QVERIFY(Config::instance()->otherCameraHintShown());
        QVERIFY(QSettings().value("otherCameraHintShown").toBool());

        WindowRig again(true, 0x046D, 0x0825);
        again.window->show();
        again.now += 2001;
        letChecksRun();
        QCOMPARE(again.notice(), QString());
    }

    // Allowed, it streams like the document camera; its vendor features stay off.
    void anyCameraIsUsed()
    {
        Config::instance()->setAnyCamera(true);
        WindowRig rig(true, 0x046D, 0x0825);
        rig.window->show();
        QVERIFY(rig.openCamera());
        QVERIFY(rig.waitForFrames(3));
        QCOMPARE(rig.notice(), QString());
        uchar data[2] = {};
        QVERIFY(rig.window->liveSource()->setExtensionControl(1, data, 2) < 0);
        QVERIFY(rig.window->liveSource()->getExtensionControl(1, data, 2) < 0);
        QVERIFY(rig.panelButton("Brightness up")->isEnabled());
    }
};

QTEST_MAIN(tst_MainWindowCameras)
#include "tst_MainWindowCameras.moc"
