#include "FullScreen.h"
#include "KeyPresses.h"
#include "TestHome.h"
#include "ToolWindow.h"
#include "WindowRig.h"

#include <QScreen>
#include <QStackedWidget>
#include <QTest>

// Presentation full screen in the main window: the picture alone on the
// screen, the keys still at work, and the window as it was afterwards.
class tst_FullScreen : public QObject, private KeyPresses
{
    Q_OBJECT
    TestHome home;

    // The parts of the window shown now, in a fixed order.
    static QList<QWidget *> shownParts(QWidget *window)
    {
        QList<QWidget *> shown;
        for (QWidget *part : window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (!part->isWindow() && part->isVisible())
                shown << part;
        return shown;
    }

private slots:
    // Escape closes the open tool window, whether the main window or the
    // tool window has the keys, before it leaves full screen.
    void escapeClosesTheToolWindowFirst()
    {
        WindowRig rig;
        QVERIFY(showActive(rig.window.get()));
        QWidget *w = rig.window.get();
        key(w, Qt::Key_F11);
        QTRY_VERIFY(w->isFullScreen());
        emit rig.panelButton("Effect")->hold();
        QVERIFY(openToolWindow(rig));
        QVERIFY(showActive(w));
        key(w, Qt::Key_Escape);
        QVERIFY(!openToolWindow(rig));
        QVERIFY(w->isFullScreen());

        emit rig.panelButton("Line")->hold();
        ToolWindow *popup = openToolWindow(rig);
        QVERIFY(popup);
        key(popup, Qt::Key_Escape);
        QVERIFY(!openToolWindow(rig));
        QVERIFY(showActive(w));
        QVERIFY(w->isFullScreen());

        key(w, Qt::Key_Escape);
        QTRY_VERIFY(!w->isFullScreen());
    }

    // Full screen shows the picture alone over the whole screen, keeps the
    // keys working (a mode change there shows no bar), and returns the window
    // exactly as it was: geometry, maximised state, side panel and mode.
    void fullScreenRoundTrip_data()
    {
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<bool>("panelOpen");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("leaveKey");
        QTest::newRow("window, panel open, Live, F11") << false << true << 0 << int(Qt::Key_F11);
        QTest::newRow("window, panel closed, Film, Esc")
            << false << false << 1 << int(Qt::Key_Escape);
        QTest::newRow("maximized, panel open, Photograph, Esc")
            << true << true << 2 << int(Qt::Key_Escape);
        QTest::newRow("maximized, panel closed, Whiteboard, F11")
            << true << false << 3 << int(Qt::Key_F11);
    }
    void fullScreenRoundTrip()
    {
        QFETCH(bool, maximized);
        QFETCH(bool, panelOpen);
        QFETCH(int, mode);
        QFETCH(int, leaveKey);
        WindowRig rig;
        QWidget *w = rig.window.get();
        w->setGeometry(QRect(130, 70, 950, 690));
        QVERIFY(showActive(w));
        if (!panelOpen)
            rig.imageButton("BUTTON_SIDE_CLOSE")->click();
        key(w, int(Qt::CTRL | (Qt::Key_1 + mode)));
        const QRect normal = w->geometry();
        if (maximized) {
            w->showMaximized();
            QTRY_VERIFY(w->isMaximized() && w->geometry() != normal);
        }
        const QRect before = w->geometry();
        const QList<QWidget *> shown = shownParts(w);
        // The keyboard focus on a part that full screen hides comes back to it
        // afterwards, and is never handed on as if by Tab meanwhile.
        ImageButton *focused = rig.modeButton("Whiteboard");
        focused->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(focused->hasFocus());
        const auto marked = [&] {
            QStringList names;
            for (ImageButton *button : w->findChildren<ImageButton *>())
                if (button->showsFocusMark())
                    names << button->accessibleName();
            return names;
        };
        auto *display = w->findChild<QStackedWidget *>();
        const int rotation = view(rig).rotation;

        key(w, Qt::Key_F11);
        QTRY_VERIFY(w->isFullScreen());
        QVERIFY(rig.window->fullScreen().isOn());
        QTRY_COMPARE(w->geometry(), w->screen()->geometry());
        QCOMPARE(shownParts(w), QList<QWidget *>{display});
        QCOMPARE(display->geometry(), w->rect());
        QVERIFY(display == w->focusWidget() || display->isAncestorOf(w->focusWidget()));

        // Keys act in full screen; the bars of the modes passed through stay hidden.
        key(w, Qt::Key_R);
        QCOMPARE(view(rig).rotation, (rotation + 1) % 4);
        const int other = (mode + 1) % MainWindow::ModeCount;
        key(w, int(Qt::CTRL | (Qt::Key_1 + other)));
        QCOMPARE(int(rig.window->currentMode()), other);
        QCOMPARE(shownParts(w), QList<QWidget *>{display});
        key(w, int(Qt::CTRL | (Qt::Key_1 + mode)));
        QCOMPARE(int(rig.window->currentMode()), mode);
        QCOMPARE(shownParts(w), QList<QWidget *>{display});

        key(w, leaveKey);
        QTRY_VERIFY(!w->isFullScreen());
        QVERIFY(!rig.window->fullScreen().isOn());
        QCOMPARE(w->isMaximized(), maximized);
        QTRY_COMPARE(w->geometry(), before);
        QCOMPARE(shownParts(w), shown);
        QTRY_VERIFY(focused->hasFocus());
        QCOMPARE(marked(), QStringList());
        QCOMPARE(rig.imageButton("BUTTON_SIDE_CLOSE") != nullptr, panelOpen);
        QVERIFY(display->geometry().right() < w->width() - 1);
        if (maximized) {
            w->showNormal();
            QTRY_COMPARE(w->geometry(), normal);
        }
    }
};

QTEST_MAIN(tst_FullScreen)
#include "tst_FullScreen.moc"
