/*
 * Drives a bare StyleWindow subclass with synthetic mouse events and checks its cursor zones, edge
 * resizing, dragging by the top strip, title buttons and painted skin. Events go straight to the
 * window through sendEvent, so each one is handled before the next line runs and the geometry can
 * be compared at once. The skin pieces are registered once before the tests, and the painting test
 * reads them back from the resources to build its expected picture.
 */
#include "ImageButton.h"
#include "SkinFixture.h"
#include "StyleWindow.h"
#include "TestHome.h"

#include <QMouseEvent>
#include <QTest>

namespace {
// Counts the calls of layoutContents, so that a test can tell one layout per resize from none or
// several.
class Frame : public StyleWindow
{
public:
    int layouts = 0;

protected:
    void layoutContents() override { ++layouts; }
};

void send(QWidget &window, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    // The global position is worked out from where the window is now, so a caller must not reuse a
    // local point after the window has moved.
    QMouseEvent event(type, at, window.mapToGlobal(at), button, buttons, {});
    QCoreApplication::sendEvent(&window, &event);
}

// Hover to `from`, press there, drag to `to` and release; all in window
// coordinates before the drag.
void dragEdge(QWidget &window, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
{
    send(window, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    send(window, QEvent::MouseButtonPress, from, button, button);
    // The target is fixed on the screen before the drag, because dragging a left or top edge moves
    // the window under the mouse. With the window at (100, 100), a target of (-30, 150) is (70,
    // 250) on the screen. Once the window has moved to x 70, the release maps to (0, 150) instead
    // of (-30, 150).
    const QPoint global = window.mapToGlobal(to);
    QMouseEvent move(QEvent::MouseMove, window.mapFromGlobal(global), global, Qt::NoButton, button,
                     {});
    QCoreApplication::sendEvent(&window, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, window.mapFromGlobal(global), global, button,
                        Qt::NoButton, {});
    QCoreApplication::sendEvent(&window, &release);
}

// Gives null when no button carries the image name, so callers check the result before using it.
ImageButton *titleButton(QWidget &window, const QString &name)
{
    for (auto *button : window.findChildren<ImageButton *>())
        if (button->imageName() == name)
            return button;
    return nullptr;
}

// Reads the piece from the resources rather than from the colours in initTestCase, so the expected
// picture is made from the same art the window can load.
QImage piece(const char *name)
{
    return QImage(QString(":/icons/Background_Sub/%1.png").arg(name));
}
} // namespace

class tst_StyleWindow : public QObject
{
    Q_OBJECT
    TestHome home;
    SkinFixture skin;

private slots:
    // Qt Test runs this once before the first test. The sizes matter more than the colours:
    // paintsTheNineSliceSkin counts on corners of 82x52, 10x81 and 11x81, while distinct colours
    // make a piece drawn in the wrong place show up.
    void initTestCase()
    {
        // Stand-ins at the sizes of the shipped art.
        const struct
        {
            const char *name;
            int w, h;
            QRgb color;
        } pieces[] = {
            {"VIDEO_FRAME_TOP_MID", 3, 52, qRgb(200, 0, 0)},
            {"VIDEO_FRAME_TOP_RIGHT", 82, 52, qRgb(0, 200, 0)},
            {"VIDEO_FRAME_MID_LEFT", 3, 1, qRgb(0, 0, 200)},
            {"VIDEO_FRAME_MID_MID", 1, 1, qRgb(48, 48, 48)},
            {"VIDEO_FRAME_MID_RIGHT", 3, 1, qRgb(200, 200, 0)},
            {"VIDEO_FRAME_BOT_LEFT", 10, 81, qRgb(0, 200, 200)},
            {"VIDEO_FRAME_BOT_MID", 2, 81, qRgb(200, 0, 200)},
            {"VIDEO_FRAME_BOT_RIGHT", 11, 81, qRgb(100, 150, 250)},
        };
        for (const auto &p : pieces)
            skin.add(QString("Background_Sub/%1.png").arg(p.name),
                     SkinFixture::solid(p.w, p.h, p.color));
        QVERIFY(skin.registerMissing());
    }

    // In the 400 x 300 window the near zones cover pixels 0 to 5, while the right zone begins at
    // 395, five pixels from the end. The rows on both sides of these limits, 5 and 6 and then 394
    // and 395, catch a zone that is off by one.
    void zonesSetTheCursor_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("shape");
        QTest::newRow("top-left corner") << QPoint(0, 0) << int(Qt::SizeFDiagCursor);
        QTest::newRow("last pixels of the near zones") << QPoint(5, 5) << int(Qt::SizeFDiagCursor);
        QTest::newRow("first pixel inside") << QPoint(6, 6) << int(Qt::ArrowCursor);
        QTest::newRow("last pixel before the right zone")
            << QPoint(394, 150) << int(Qt::ArrowCursor);
        QTest::newRow("right edge zone") << QPoint(395, 150) << int(Qt::SizeHorCursor);
        QTest::newRow("left edge") << QPoint(0, 150) << int(Qt::SizeHorCursor);
        QTest::newRow("top edge") << QPoint(200, 0) << int(Qt::SizeVerCursor);
        QTest::newRow("bottom edge zone") << QPoint(200, 295) << int(Qt::SizeVerCursor);
        QTest::newRow("bottom-right corner") << QPoint(399, 299) << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom-left corner") << QPoint(0, 299) << int(Qt::SizeBDiagCursor);
        QTest::newRow("top-right corner") << QPoint(399, 0) << int(Qt::SizeBDiagCursor);
    }
    void zonesSetTheCursor()
    {
        QFETCH(QPoint, at);
        QFETCH(int, shape);
        Frame window;
        window.setGeometry(100, 100, 400, 300);
        window.show();
        send(window, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        QCOMPARE(int(window.cursor().shape()), shape);
        // Leaving must restore the arrow from whichever zone the mouse was in, or the resize
        // cursor would stay set on the window.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&window, &leave);
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    }

    // The dragged edge goes to the mouse and does not keep the distance at which it was grabbed:
    // pressing at x 397 and moving to 420 gives width 420, not 423. For left and top edges the
    // opposite side stays put, so moving the left edge to -30 gives x 70 and width 430, with the
    // right side still at 500. At the minimum size the window must not start sliding either.
    void edgesResizeWithinTheLimits_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("expected");
        // The window starts at (100, 100), 400 x 300, minimum 400 x 300,
        // maximum 450 x 340.
        QTest::newRow("left edge inwards at the minimum: no change")
            << QPoint(0, 150) << QPoint(50, 150) << QRect(100, 100, 400, 300);
        QTest::newRow("left edge outwards: grows and moves left")
            << QPoint(0, 150) << QPoint(-30, 150) << QRect(70, 100, 430, 300);
        QTest::newRow("top edge inwards at the minimum: no change")
            << QPoint(200, 2) << QPoint(200, 40) << QRect(100, 100, 400, 300);
        QTest::newRow("right edge past the maximum: capped")
            << QPoint(399, 150) << QPoint(900, 150) << QRect(100, 100, 450, 300);
        QTest::newRow("bottom edge past the maximum: capped")
            << QPoint(200, 299) << QPoint(200, 900) << QRect(100, 100, 400, 340);
        QTest::newRow("right edge within the limits")
            << QPoint(397, 150) << QPoint(420, 150) << QRect(100, 100, 420, 300);
        QTest::newRow("top-left corner moves both axes")
            << QPoint(3, 4) << QPoint(-10, -20) << QRect(90, 80, 410, 320);
        QTest::newRow("middle press drags nothing below the top strip")
            << QPoint(200, 150) << QPoint(250, 200) << QRect(100, 100, 400, 300);
    }
    void edgesResizeWithinTheLimits()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, expected);
        Frame window;
        window.setMinimumSize(400, 300);
        window.setMaximumSize(450, 340);
        window.setGeometry(100, 100, 400, 300);
        window.show();
        // The geometry is compared exactly, so the window has to be on the screen before the drag
        // starts.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        dragEdge(window, from, to);
        QCOMPARE(window.geometry(), expected);
    }

    void rightButtonNeverResizes()
    {
        Frame window;
        window.setGeometry(100, 100, 400, 300);
        window.show();
        // Both drags go outwards, where the window has no limit set that would hide a resize, and
        // cover a plain edge and a corner.
        dragEdge(window, {0, 150}, {-40, 150}, Qt::RightButton);
        QCOMPARE(window.geometry(), QRect(100, 100, 400, 300));
        dragEdge(window, {399, 299}, {450, 350}, Qt::RightButton);
        QCOMPARE(window.geometry(), QRect(100, 100, 400, 300));
    }

    void resizeKeepsItsEdgeAndEndsWithTheCursorOfTheReleasePoint()
    {
        Frame window;
        window.setGeometry(100, 100, 400, 300);
        window.show();
        send(window, QEvent::MouseMove, {399, 150}, Qt::NoButton, Qt::NoButton);
        send(window, QEvent::MouseButtonPress, {399, 150}, Qt::LeftButton, Qt::LeftButton);
        // Far from the edge the resize still follows the right edge.
        send(window, QEvent::MouseMove, {300, 10}, Qt::NoButton, Qt::LeftButton);
        // Only x counts for the right edge: the mouse at x 300 gives width 300, and y 10 leaves
        // the height alone.
        QCOMPARE(window.geometry(), QRect(100, 100, 300, 300));
        QCOMPARE(window.cursor().shape(), Qt::SizeHorCursor);
        // The release point is not taken as one more resize step, or the width would become 150.
        // It only chooses the new cursor, and y 2 lies within the six pixels of the top zone.
        send(window, QEvent::MouseButtonRelease, {150, 2}, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(window.width(), 300);
        QCOMPARE(window.cursor().shape(), Qt::SizeVerCursor); // the top edge under the mouse
        // No longer resizing: a move without buttons changes nothing.
        send(window, QEvent::MouseMove, {100, 100}, Qt::NoButton, Qt::NoButton);
        // If the resize were still on, this move would make the window 100 wide.
        QCOMPARE(window.geometry(), QRect(100, 100, 300, 300));
    }

    void resizingAMaximisedWindowMakesItNormal()
    {
        Frame window;
        window.setMinimumSize(200, 150);
        window.setGeometry(100, 100, 300, 200);
        window.show();
        window.maximize();
        QVERIFY(window.isMaximized());
        // A maximised window is not dragged by its top strip.
        const QPoint before = window.pos();
        // y 10 is below the six-pixel top zone, so this press could only be a drag by the strip
        // and not a resize.
        send(window, QEvent::MouseMove, {100, 10}, Qt::NoButton, Qt::NoButton);
        dragEdge(window, {100, 10}, {150, 60});
        QCOMPARE(window.pos(), before);
        QVERIFY(window.isMaximized());

        // The last pixel column is taken from the current width, since the maximised size depends
        // on the screen.
        const int right = window.width() - 1;
        dragEdge(window, {right, 100}, {right - 50, 100});
        QVERIFY(!window.isMaximized());
        // The active flag is masked out because it depends on focus, and only the maximised,
        // minimised and full-screen flags are of interest here.
        QCOMPARE(window.windowState() & ~Qt::WindowActive, Qt::WindowNoState);
    }

    void dragsByTheTopStripBetweenTheEdges()
    {
        Frame window;
        window.setGeometry(100, 100, 400, 300);
        window.show();
        // The press at y 25 is clear of the edge zones, so the window moves by the mouse's whole
        // path of (30, 30) and keeps its size.
        dragEdge(window, {200, 25}, {230, 55});
        QCOMPARE(window.geometry(), QRect(130, 130, 400, 300));
    }

    void titleButtonsSitTopRightAndWork()
    {
        Frame window;
        window.setGeometry(100, 100, 401, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.layouts > 0);
        const int layouts = window.layouts;
        window.resize(500, 320);
        // One resize must give exactly one layout, neither skipped nor repeated.
        QCOMPARE(window.layouts, layouts + 1);
        ImageButton *min = titleButton(window, "WINDOWS_MIN");
        ImageButton *max = titleButton(window, "WINDOWS_MAX");
        ImageButton *close = titleButton(window, "WINDOWS_CLOSE");
        QVERIFY(min && max && close);
        // The buttons keep fixed distances from the right side, so at width 500 they stand at x
        // 421, 441 and 462. The window was shown 401 wide first, so the positions also prove that
        // they follow a resize.
        QCOMPARE(min->pos(), QPoint(500 - 79, 4));
        QCOMPARE(max->pos(), QPoint(500 - 59, 4));
        QCOMPARE(close->pos(), QPoint(500 - 38, 4));

        // The same button maximises and restores, so two clicks must end in the normal state.
        max->click();
        QVERIFY(window.isMaximized());
        max->click();
        QVERIFY(!window.isMaximized());
        min->click();
        QVERIFY(window.windowState() & Qt::WindowMinimized);
        window.minimize(); // toggles back
        QVERIFY(!(window.windowState() & Qt::WindowMinimized));
        close->click();
        QVERIFY(!window.isVisible());
    }

    void paintsTheNineSliceSkin()
    {
        Frame window;
        // With 501 x 403 the stretched parts get lengths of their own: 480 for the bottom strip,
        // 322 for the left strip and 270 for the right one.
        const int w = 501, h = 403;
        window.resize(w, h);
        // The title buttons sit on the top-right piece; only the skin is compared.
        for (ImageButton *button : window.findChildren<ImageButton *>())
            button->hide();
        const QImage shot = window.grab().toImage();
        const QImage topRight = piece("VIDEO_FRAME_TOP_RIGHT");
        const QImage bottomLeft = piece("VIDEO_FRAME_BOT_LEFT");
        const QImage bottomRight = piece("VIDEO_FRAME_BOT_RIGHT");
        const QImage left = piece("VIDEO_FRAME_MID_LEFT").scaled(3, h - 81);
        const QImage right = piece("VIDEO_FRAME_MID_RIGHT").scaled(3, h - 52 - 81);
        // The top strip is stretched over 419 columns, but its first 3 lie under the left strip.
        // The comparison therefore takes 416 columns from x 3 of the stretched image instead of
        // stretching to 416.
        const QImage top = piece("VIDEO_FRAME_TOP_MID").scaled(w - 82, 52);
        const QImage bottom = piece("VIDEO_FRAME_BOT_MID").scaled(w - 21, 81);
        // The offsets here are written as plain numbers, so the loaded pieces must have these very
        // sizes. This also catches a piece that failed to load, whose size would be empty.
        QCOMPARE(topRight.size(), QSize(82, 52));
        QCOMPARE(bottomLeft.size(), QSize(10, 81));
        QCOMPARE(bottomRight.size(), QSize(11, 81));

        // The left strip starts at the top and covers the top strip's first columns.
        QCOMPARE(mismatches(shot, left, {0, 0}), 0);
        QCOMPARE(mismatches(shot, top.copy(3, 0, w - 85, 52), {3, 0}), 0);
        QCOMPARE(mismatches(shot, topRight, {w - 82, 0}), 0);
        QCOMPARE(mismatches(shot, right, {w - 3, 52}), 0);
        QCOMPARE(mismatches(shot, bottomLeft, {0, h - 81}), 0);
        QCOMPARE(mismatches(shot, bottom, {10, h - 81}), 0);
        QCOMPARE(mismatches(shot, bottomRight, {w - 11, h - 81}), 0);

        // The centre is what the strips leave free, 495 x 270 from (3, 52), and is expected in one
        // flat colour taken from the piece's first pixel.
        QImage centre(w - 6, h - 52 - 81, QImage::Format_ARGB32);
        centre.fill(QColor(piece("VIDEO_FRAME_MID_MID").pixel(0, 0)).rgb());
        QCOMPARE(mismatches(shot, centre, {3, 52}), 0);
    }
};

QTEST_MAIN(tst_StyleWindow)
#include "tst_StyleWindow.moc"
