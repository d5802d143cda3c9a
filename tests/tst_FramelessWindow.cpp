/*
 * Checks that frameless windows can be dragged by their top strip, and that tool windows are
 * placed beside an anchor button of a parent window. Two solid images registered once before the
 * tests give the anchor and the close button known sizes, and the expected coordinates are worked
 * out from those. Each test builds its own windows, sends synthetic mouse events or moves the
 * parent, and then compares positions. Data-driven tests take their rows from the function of the
 * same name ending in _data.
 */
#include "FramelessWindow.h"
#include "ImageButton.h"
#include "SkinFixture.h"
#include "TestHome.h"
#include "ToolWindow.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

namespace {
// Sends a mouse event at a point in window coordinates, with the matching
// global position.
void send(QWidget &window, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    // The global position follows from where the window is now. Once a drag has moved the window,
    // the same local point gives another global one, so the tests build their move events by hand
    // from a global point saved before the press.
    QMouseEvent event(type, at, window.mapToGlobal(at), button, buttons, {});
    QCoreApplication::sendEvent(&window, &event);
}

// Frameless like the main window, so its position is its client position.
struct MainStandIn : QWidget
{
    MainStandIn() : QWidget(nullptr, Qt::FramelessWindowHint) {}
};

// Searches all descendants and returns the first match, or null if there is none, so callers check
// the result before using it.
ImageButton *closeButtonOf(QWidget &window)
{
    for (auto *button : window.findChildren<ImageButton *>())
        if (button->imageName() == "POPUP_CLOSE")
            return button;
    return nullptr;
}
} // namespace

class tst_FramelessWindow : public QObject
{
    Q_OBJECT
    TestHome home;
    SkinFixture skin;
    QRect available;

private slots:
    // Qt Test runs this once before the other tests. The anchor's width of 40 and the close
    // button's width of 12 enter the positions expected below, so changing either image means
    // changing those numbers.
    void initTestCase()
    {
        skin.add("Normal/KIT_TEST_ANCHOR.png", SkinFixture::solid(40, 30, qRgb(90, 90, 90)));
        skin.add("Normal/POPUP_CLOSE.png", SkinFixture::solid(12, 12, qRgb(220, 220, 220)));
        QVERIFY(skin.registerMissing());
        available = QGuiApplication::primaryScreen()->availableGeometry();
    }

    // The strip is 26 rows high, 0 to 25, and the rows test both sides of its lower edge. The
    // button travels as an int and is cast back in the test; an empty state means a normal window.
    void dragsOnlyFromTheTopStripWithTheLeftButton_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("moves");
        QTest::newRow("left press on the last row of the strip")
            << 25 << int(Qt::LeftButton) << "" << true;
        QTest::newRow("left press on the first row") << 0 << int(Qt::LeftButton) << "" << true;
        QTest::newRow("left press just below the strip")
            << 26 << int(Qt::LeftButton) << "" << false;
        QTest::newRow("right press") << 10 << int(Qt::RightButton) << "" << false;
        QTest::newRow("middle press") << 10 << int(Qt::MiddleButton) << "" << false;
        QTest::newRow("maximised") << 10 << int(Qt::LeftButton) << "maximised" << false;
        QTest::newRow("minimised") << 10 << int(Qt::LeftButton) << "minimised" << false;
    }
    void dragsOnlyFromTheTopStripWithTheLeftButton()
    {
        QFETCH(int, y);
        QFETCH(int, button);
        QFETCH(QString, state);
        QFETCH(bool, moves);
        // The window takes its size and its minimum size from the background image; the odd
        // numbers 203 and 101 are unlikely to match a default.
        FramelessWindow window(SkinFixture::solid(203, 101, qRgb(40, 60, 80)), false);
        QCOMPARE(window.size(), QSize(203, 101));
        QCOMPARE(window.minimumSize(), QSize(203, 101));
        window.move(100, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (state == "maximised")
            window.setWindowState(Qt::WindowMaximized);
        if (state == "minimised")
            window.setWindowState(Qt::WindowMinimized);
        // Read after the state change, which may itself move the window, so that only the effect
        // of the drag is compared.
        const QPoint before = window.pos();
        const QPoint press(10, y);
        const QPoint global = window.mapToGlobal(press);
        const auto pressed = Qt::MouseButton(button);
        send(window, QEvent::MouseButtonPress, press, pressed, pressed);
        QMouseEvent drag(QEvent::MouseMove, press + QPoint(30, 40), global + QPoint(30, 40),
                         Qt::NoButton, pressed, {});
        QCoreApplication::sendEvent(&window, &drag);
        QCOMPARE(window.pos(), moves ? before + QPoint(30, 40) : before);
    }

    // Pressing and releasing the right button in the middle of a left drag must not end it: the
    // window at (100, 120) still follows the pointer by (5, 7) to (105, 127).
    void releasingAnotherButtonKeepsTheDrag()
    {
        FramelessWindow window(SkinFixture::solid(200, 100, qRgb(40, 60, 80)), true);
        window.move(100, 120);
        window.show();
        const QPoint global = window.mapToGlobal(QPoint(10, 10));
        send(window, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
        send(window, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton,
             Qt::LeftButton | Qt::RightButton);
        send(window, QEvent::MouseButtonRelease, {10, 10}, Qt::RightButton, Qt::LeftButton);
        QMouseEvent drag(QEvent::MouseMove, {15, 17}, global + QPoint(5, 7), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(&window, &drag);
        QCOMPARE(window.pos(), QPoint(105, 127));
        send(window, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
        // This move still reports the left button as held, though its release has been sent. The
        // window must stay put, so the drag has to end with the release event and not depend on
        // the buttons a move reports.
        QMouseEvent after(QEvent::MouseMove, {60, 60}, global + QPoint(50, 50), Qt::NoButton,
                          Qt::LeftButton, {});
        QCoreApplication::sendEvent(&window, &after);
        QCOMPARE(window.pos(), QPoint(105, 127));
    }

    // The second argument selects a tool window when true and an ordinary window that can be
    // minimised when false. A null image sets no minimum size.
    void windowFlagsAndEmptyBackground()
    {
        FramelessWindow tool(QImage(), true);
        QCOMPARE(tool.windowFlags(), Qt::Tool | Qt::FramelessWindowHint);
        QCOMPARE(tool.minimumSize(), QSize(0, 0));
        QVERIFY(tool.testAttribute(Qt::WA_TranslucentBackground));
        FramelessWindow frame(QImage(), false);
        QCOMPARE(frame.windowFlags(),
                 Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    }

    void toolWindowSitsBesideItsAnchor_data()
    {
        QTest::addColumn<QPoint>("mainAt");
        QTest::addColumn<QPoint>("expected"); // relative to the available area's size
        // The anchor lies at (100, 20) in the parent and is 40 wide; the tool window starts 3
        // pixels to its right, with their tops level. For a parent at (50, 60) that gives (193,
        // 80).
        QTest::newRow("plenty of room") << QPoint(50, 60) << QPoint(50 + 100 + 40 + 3, 60 + 20);
        QTest::newRow("anchor low on the screen: lifted")
            << QPoint(50, -1) << QPoint(50 + 100 + 40 + 3, -1);
        QTest::newRow("anchor at the right edge: not moved back")
            << QPoint(-1, 60) << QPoint(-1, 60 + 20);
    }
    void toolWindowSitsBesideItsAnchor()
    {
        QFETCH(QPoint, mainAt);
        QFETCH(QPoint, expected);
        // -1 stands for "against the far edge of the available area".
        if (mainAt.y() < 0) {
            // The anchor's top ends up 10 pixels above the end of the available height, too low
            // for a window 69 high, which is therefore lifted until its bottom meets that end.
            mainAt.setY(available.height() - 20 - 10);
            expected.setY(available.height() - 69);
        }
        if (mainAt.x() < 0) {
            // The tool window starts 23 pixels past the available width: unlike the height, the
            // horizontal position is not corrected.
            mainAt.setX(available.width() - 120);
            expected.setX(mainAt.x() + 100 + 40 + 3);
        }
        MainStandIn main;
        main.setGeometry(QRect(mainAt, QSize(300, 200)));
        ImageButton anchor("KIT_TEST_ANCHOR", &main, QPoint(100, 20));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        ToolWindow tool(SkinFixture::solid(290, 69, qRgb(30, 30, 30)), &anchor, &main, "Text");
        QCOMPARE(tool.pos(), expected);
        QCOMPARE(tool.anchorButton(), &anchor);
    }

    void toolWindowFollowsItsParent()
    {
        MainStandIn main;
        main.setGeometry(100, 100, 300, 200);
        ImageButton anchor("KIT_TEST_ANCHOR", &main, QPoint(10, 20));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        ToolWindow tool(SkinFixture::solid(248, 67, qRgb(30, 30, 30)), &anchor, &main, "Effect");
        tool.show();
        // 43 is the anchor's width of 40 plus the gap of 3.
        QCOMPARE(tool.pos(), QPoint(100 + 10 + 43, 120));
        main.move(130, 90);
        QCOMPARE(tool.pos(), QPoint(130 + 10 + 43, 110));
        // Only a move or resize of the parent re-places the window.
        anchor.move(60, 50);
        QCOMPARE(tool.pos(), QPoint(130 + 10 + 43, 110));
        main.resize(320, 220);
        // The resize picks up the anchor's earlier move to (60, 50): 130 + 60 + 43 = 233 across
        // and 90 + 50 = 140 down.
        QCOMPARE(tool.pos(), QPoint(130 + 60 + 43, 140));
        // The parent still gets its own events.
        QCOMPARE(main.size(), QSize(320, 220));
    }

    void windowWithoutHeightIsLiftedAtTheNextParentMove()
    {
        MainStandIn main;
        main.setGeometry(50, available.height() - 60, 300, 50);
        ImageButton anchor("KIT_TEST_ANCHOR", &main, QPoint(10, 10));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The anchor's top is 50 pixels above the end of the available height. A window without
        // height fits there, but one 120 high does not.
        const int anchorY = main.y() + 10;
        ToolWindow tool(QImage(), &anchor, &main, "Line");
        QCOMPARE(tool.y(), anchorY);
        tool.setBackground(SkinFixture::solid(290, 120, qRgb(30, 30, 30)));
        QCOMPARE(tool.y(), anchorY);
        // One pixel sideways is enough to have the position worked out again, now with the new
        // height; setting the background alone did not do so.
        main.move(main.pos() + QPoint(1, 0));
        QCOMPARE(tool.y(), available.height() - 120);
    }

    void closeButtonSitsInTheTopRightCornerAndOnlyHides()
    {
        MainStandIn main;
        ImageButton anchor("KIT_TEST_ANCHOR", &main, QPoint(10, 20));
        // QPointer turns null if the window is deleted, which is how the test tells hiding from
        // deleting after the click.
        QPointer<ToolWindow> tool =
            new ToolWindow(SkinFixture::solid(290, 69, qRgb(30, 30, 30)), &anchor, &main, "Text");
        tool->show();
        ImageButton *close = closeButtonOf(*tool);
        QVERIFY(close);
        // The button keeps 6 pixels from the right edge: 290 - 12 - 6 = 272. With the wider
        // background it moves along to 300 - 12 - 6 = 282.
        QCOMPARE(close->pos(), QPoint(272, 4));
        tool->setBackground(SkinFixture::solid(300, 240, qRgb(30, 30, 30)));
        QCOMPARE(close->pos(), QPoint(282, 4));
        close->click();
        QVERIFY(tool);
        QVERIFY(tool->isHidden());
        auto *title = tool->findChild<QLabel *>();
        QVERIFY(title);
        QCOMPARE(title->text(), QString("Text"));
        QCOMPARE(title->pos(), QPoint(8, 2));
    }

    void forgetsADeletedAnchor()
    {
        MainStandIn main;
        // Created on the heap so that it can be deleted while its parent and the tool window live
        // on.
        auto *anchor = new ImageButton("KIT_TEST_ANCHOR", &main, QPoint(10, 20));
        main.show();
        ToolWindow tool(SkinFixture::solid(100, 50, qRgb(30, 30, 30)), anchor, &main, "Text");
        const QPoint placed = tool.pos();
        delete anchor;
        QVERIFY(!tool.anchorButton());
        // With no anchor left to measure from, a move of the parent leaves the tool window where
        // it was.
        main.move(main.pos() + QPoint(25, 25));
        QCOMPARE(tool.pos(), placed);
    }
};

QTEST_MAIN(tst_FramelessWindow)
#include "tst_FramelessWindow.moc"
