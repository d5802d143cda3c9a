/*
 * Starts a display of three monitors and checks on which of them, and where, the main window and a
 * tool window open. main() brings up the display before the application and hands its state to the
 * test object, whose initTestCase() confirms the layout that the expected positions rest on. The
 * data functions then supply pointer and anchor positions near the monitors' edges, where a choice
 * of the wrong monitor changes the result.
 */
#include "ImageButton.h"
#include "MultiScreenDisplay.h"
#include "TestHome.h"
#include "ToolWindow.h"
#include "WindowRig.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {
// Three monitors of one desktop: the primary, one to its right (taller) and
// one below it.
const QRect Primary(0, 0, 1024, 768);
const QRect Right(1024, 0, 1280, 800);
const QRect Below(0, 768, 1024, 768);
} // namespace

// Where windows open on a desktop of several monitors, on a real X display.
class tst_WindowPlacement : public QObject
{
    Q_OBJECT
public:
    explicit tst_WindowPlacement(bool displayReady) : displayReady(displayReady) {}

private:
    bool displayReady;

    static QRect screenAt(const QPoint &point)
    {
        // A point that no monitor covers gives a null rectangle, which equals none of the three,
        // so the comparison fails.
        QScreen *screen = QGuiApplication::screenAt(point);
        return screen ? screen->geometry() : QRect();
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase() skips the whole class, so the other tests may count on three
        // monitors being there.
        if (!displayReady)
            QSKIP("no display of several monitors could be started (needs Xvfb and Xephyr)");
        QCOMPARE(QGuiApplication::screens().size(), 3);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), Primary);
        QCOMPARE(screenAt(Right.center()), Right);
        QCOMPARE(screenAt(Below.center()), Below);
    }

    void mainWindowStartsOnOneScreen_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QRect>("screen");
        QTest::newRow("pointer on the primary monitor") << QPoint(500, 300) << Primary;
        QTest::newRow("pointer on the monitor to the right") << QPoint(2000, 700) << Right;
        QTest::newRow("pointer on the monitor below") << QPoint(20, 1500) << Below;
    }

    void mainWindowStartsOnOneScreen()
    {
        QFETCH(QPoint, pointer);
        QFETCH(QRect, screen);
        QCursor::setPos(pointer);
        QTRY_COMPARE(QCursor::pos(), pointer);
        WindowRig rig;
        rig.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
        rig.window->moveToStartPosition();
        const QSize size = rig.window->frameGeometry().size();
        // The window's frame is centred, not just its contents. A frame of 800 x 600 on the right
        // monitor would start at 1024 + 240 = 1264 and 0 + 100 = 100.
        const QPoint centred = screen.topLeft() + QPoint((screen.width() - size.width()) / 2,
                                                         (screen.height() - size.height()) / 2);
        QTRY_COMPARE(rig.window->frameGeometry().topLeft(), centred);
        QVERIFY(screen.contains(rig.window->frameGeometry()));
    }

    void toolWindowStaysOnItsAnchorsScreen_data()
    {
        QTest::addColumn<QPoint>("anchorAt");
        QTest::addColumn<int>("expectedTop");
        // The tool window is 200 pixels tall.
        QTest::newRow("high on the primary monitor") << QPoint(100, 100) << 100;
        QTest::newRow("low on the primary monitor is lifted to its bottom")
            << QPoint(100, 700) << 768 - 200;
        QTest::newRow("high on the monitor below stays there") << QPoint(100, 800) << 800;
        QTest::newRow("low on the monitor below is lifted to that monitor's bottom")
            << QPoint(100, 1450) << 768 + 768 - 200;
        // The popup would end at 580 + 200 = 780, which fits the 800 rows here. Measured against
        // the primary monitor it would be lifted to 768 - 200 = 568, so this row tells the two
        // apart.
        QTest::newRow("on the taller monitor to the right, below the primary's bottom")
            << QPoint(1500, 580) << 580;
        QTest::newRow("low on the monitor to the right is lifted to its bottom")
            << QPoint(1500, 750) << 800 - 200;
    }

    void toolWindowStaysOnItsAnchorsScreen()
    {
        QFETCH(QPoint, anchorAt);
        QFETCH(int, expectedTop);
        // Without a frame, the holder's contents start exactly at anchorAt, and so does the anchor
        // at its corner.
        QWidget holder(nullptr, Qt::FramelessWindowHint);
        holder.setGeometry(QRect(anchorAt, QSize(40, 40)));
        auto *anchor = new ImageButton("POPUP_CLOSE", &holder, QPoint(0, 0));
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        QTRY_COMPARE(anchor->mapToGlobal(QPoint(0, 0)), anchorAt);
        QImage background(120, 200, QImage::Format_ARGB32);
        background.fill(Qt::darkGray);
        ToolWindow popup(background, anchor, &holder, "Tool");
        popup.show();
        const QPoint expected(anchorAt.x() + anchor->width() + 3, expectedTop);
        QTRY_COMPARE(popup.pos(), expected);
        const QRect screen = screenAt(anchor->mapToGlobal(anchor->rect().center()));
        QVERIFY(popup.y() >= screen.top() && popup.geometry().bottom() <= screen.bottom());
        // Moving the holder keeps the popup beside its anchor on that screen.
        holder.move(anchorAt + QPoint(0, 10));
        // QRect::bottom() is the last row inside, hence the + 1. On the primary monitor a top of
        // 100 moves to 110, while a popup already lifted to 568 stays there: min(578, 767 + 1 -
        // 200) = 568.
        QTRY_COMPARE(popup.pos(),
                     QPoint(expected.x(), std::min(expectedTop + 10, screen.bottom() + 1 - 200)));
    }
};

int main(int argc, char *argv[])
{
    TestHome home;
    // QApplication connects to its display when it is constructed, so the monitors must exist by
    // then. Destruction runs in reverse, and the application is gone before the display.
    MultiScreenDisplay display({Primary, Right, Below});
    QApplication app(argc, argv);
    tst_WindowPlacement test(display.isReady());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_WindowPlacement.moc"
