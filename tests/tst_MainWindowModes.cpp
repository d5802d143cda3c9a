/*
 * Checks where the window puts its parts, which of them each mode shows, and what survives a
 * switch between modes. The tests click mode and panel buttons through a WindowRig and read
 * positions, visibility and canvas state back from the window. Each test has its own window, while
 * stored settings go through the shared Config. Many numbers hang on one width: the side panel
 * takes 138 pixels, and these come off the window or go to the display when the panel is closed.
 */
#include "Config.h"
#include "HorizontalSlider.h"
#include "ImageCanvas.h"
#include "Panel.h"
#include "TestHome.h"
#include "WindowRig.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

// The window's layout, its four modes and the switch between them.
class tst_MainWindowModes : public QObject
{
    Q_OBJECT
    TestHome home;

    // Returns those of the given names that are visible, in the order given, so an expected list
    // must keep that order too. A name is tried as an object name first and then as a panel
    // button; one that is found in neither way counts as not visible. Widgets of a window that was
    // not shown are not visible either, so the callers show it first.
    static QStringList visibleOf(const WindowRig &rig, const QStringList &names)
    {
        QStringList visible;
        for (const QString &name : names) {
            QWidget *widget = rig.window->findChild<QWidget *>(name);
            if (!widget)
                widget = rig.panelButton(name);
            if (widget && widget->isVisible())
                visible << name;
        }
        return visible;
    }

    // Draws with single moves, as a hand would: ten steps of (20, 5) from the starting point end
    // at (200, 50), which is where the button is released. The tool must be chosen beforehand.
    static void drawStroke(ImageCanvas *canvas)
    {
        const QPoint from(canvas->width() / 4, canvas->height() / 3);
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(canvas, from + QPoint(step * 20, step * 5));
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, from + QPoint(200, 50));
    }

private slots:
    void startsInLiveModeWithThePanelOpen()
    {
        WindowRig rig;
        MainWindow &w = *rig.window;
        w.show();
        QCOMPARE(w.size(), QSize(938, 680));
        QCOMPARE(w.minimumSize(), QSize(800, 640));
        QCOMPARE(w.currentMode(), MainWindow::Live);
        QCOMPARE(w.currentCanvas(), w.canvasOf(MainWindow::Live));
        QCOMPARE(w.findChild<QStackedWidget *>()->geometry(), QRect(174, 25, 745, 580));
        QCOMPARE(w.findChild<Panel *>()->pos(), QPoint(40, 30));
        QCOMPARE(w.findChild<Panel *>()->height(), 580);
        QCOMPARE(rig.imageButton("BUTTON_SIDE_CLOSE")->pos(), QPoint(4, 50));
        QCOMPARE(rig.imageButton("LogoButton")->pos(), QPoint(34, 625));
        QCOMPARE(w.canvasOf(MainWindow::Live)->tool, int(TOOL_FREEHAND));
        QVERIFY(rig.panelButton("Freehand")->isChecked());
        // The current mode is not marked by a checked button: even Live's is unchecked while Live
        // is shown.
        for (const char *mode : {"Live", "Film", "Photograph", "Whiteboard"})
            QVERIFY(!rig.modeButton(mode)->isChecked());
        QCOMPARE(w.resolutionList().size(), 7);
        QCOMPARE(w.resolutionList().last(), QSize(3264, 2448));
        // The whiteboard is a white page of its own size.
        QCOMPARE(w.canvasOf(MainWindow::Whiteboard)->copyDisplayImage().size(), QSize(1280, 720));
        QCOMPARE(w.canvasOf(MainWindow::Whiteboard)->copyDisplayImage().pixelColor(640, 360),
                 QColor(Qt::white));
    }

    // Tab walks the window as it stands on the screen: the mode buttons, the
    // logo, the side button, then the panel's titles and buttons in order.
    void tabOrderFollowsTheScreen()
    {
        WindowRig rig;
        // Gives a button a readable name for the comparison: its text, else its tooltip, else the
        // name of its picture.
        const auto name = [](ImageButton *b) {
            return !b->text().isEmpty()      ? b->text()
                   : !b->toolTip().isEmpty() ? b->toolTip()
                                             : b->imageName();
        };
        QStringList expected = {"Live",       "Film",  "Photograph",
                                "Whiteboard", "About", "Hide the tools"};
        // The panel's part of the order is taken from its own child buttons, so a button added to
        // the panel joins the expected list by itself.
        for (ImageButton *b : rig.window->findChild<Panel *>()->findChildren<ImageButton *>())
            expected << name(b);
        QStringList walked;
        QWidget *start = rig.modeButton("Live");
        QWidget *widget = start;
        // The focus chain is a ring, so the walk ends when it is back at the start. The second
        // condition ends it once enough names are found. Other widgets, and buttons that Tab does
        // not reach, are passed over.
        do {
            if (auto *button = qobject_cast<ImageButton *>(widget);
                button && (button->focusPolicy() & Qt::TabFocus))
                walked << name(button);
            widget = widget->nextInFocusChain();
        } while (widget != start && walked.size() < expected.size());
        QCOMPARE(walked, expected);
    }

    void clickingTheCurrentModeChangesNothing()
    {
        WindowRig rig;
        // The spy counts the signals: none for a click on Live, where the window already is, one
        // for Film, and still one after a second click on Film.
        QSignalSpy changed(rig.window.get(), &MainWindow::modeChanged);
        rig.modeButton("Live")->click();
        QCOMPARE(changed.count(), 0);
        rig.modeButton("Film")->click();
        QCOMPARE(changed.count(), 1);
        rig.modeButton("Film")->click();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(rig.window->currentMode(), MainWindow::Film);
    }

    // Every mode is left for every other at least once along the way.
    void eachModeShowsItsBarAndButtons()
    {
        WindowRig rig;
        rig.window->show();
        // The expected lists below follow this order, as visibleOf returns names in the order it
        // is given. The volume slider, interval slider and thumbnail strip are in none of them: a
        // mode switch alone must not open them.
        const QStringList watched = {
            "liveBar",      "filmBar",         "positionSlider", "photographBar", "counterLabel",
            "volumeSlider", "intervalSlider",  "thumbnailStrip", "Hand",          "Fill background",
            "Auto focus",   "Brightness down", "Brightness up",  "Freeze",        "Record video",
            "Settings",     "Take snapshot"};
        const QStringList cameraButtons = {"Auto focus", "Brightness down", "Brightness up",
                                           "Freeze",     "Record video",    "Settings"};
        // Indexed by mode number, like the names array below, so both must keep the order Live,
        // Film, Photograph, Whiteboard.
        const QStringList expected[MainWindow::ModeCount] = {
            QStringList{"liveBar"} + cameraButtons + QStringList{"Take snapshot"},
            {"filmBar", "positionSlider", "Hand", "Take snapshot"},
            {"photographBar", "counterLabel", "Hand", "Take snapshot"},
            {"Hand", "Fill background", "Take snapshot"},
        };
        const char *names[] = {"Live", "Film", "Photograph", "Whiteboard"};
        QCOMPARE(visibleOf(rig, watched), expected[MainWindow::Live]);
        // Starting from Live (0), the steps 0-1, 1-2, 2-3, 3-0, 0-2, 2-1, 1-0, 0-3, 3-2, 2-0, 0-1,
        // 1-3 and 3-1 cover all twelve ordered pairs of modes. A changed path should keep that
        // property.
        const int path[] = {1, 2, 3, 0, 2, 1, 0, 3, 2, 0, 1, 3, 1};
        for (int m : path) {
            rig.modeButton(names[m])->click();
            QCOMPARE(rig.window->currentMode(), MainWindow::Mode(m));
            QCOMPARE(rig.window->currentCanvas(), rig.window->canvasOf(MainWindow::Mode(m)));
            // Live's page holds its canvas and side by side's second pane.
            QWidget *page = rig.window->findChild<QStackedWidget *>()->currentWidget();
            QVERIFY(page == rig.window->canvasOf(MainWindow::Mode(m)) ||
                    page->isAncestorOf(rig.window->canvasOf(MainWindow::Mode(m))));
            QCOMPARE(visibleOf(rig, watched), expected[m]);
        }
    }

    void leavingPhotographClosesItsPopups()
    {
        WindowRig rig;
        rig.window->show();
        rig.modeButton("Photograph")->click();
        // Two buttons open three widgets: the strip comes with its scroll bar. The check that all
        // are visible makes sure that there is something to close.
        rig.imageButton("ICON_PHOTO_THUMBNIL")->click();
        rig.imageButton("ICON_PHOTO_TIME")->click();
        const QStringList popups = {"thumbnailStrip", "photoScrollBar", "intervalSlider"};
        QCOMPARE(visibleOf(rig, popups), popups);
        QVERIFY(rig.imageButton("TIME_SLIDE_INTERVAL")->isVisible());

        rig.modeButton("Whiteboard")->click();
        rig.modeButton("Photograph")->click();
        // Coming back must find the popups closed and their buttons unchecked, or the next click
        // would act the wrong way round. The counter belongs to the mode itself and so stays.
        QCOMPARE(visibleOf(rig, popups), QStringList());
        QVERIFY(!rig.imageButton("TIME_SLIDE_INTERVAL")->isVisible());
        QVERIFY(!rig.imageButton("ICON_PHOTO_THUMBNIL")->isChecked());
        QVERIFY(!rig.imageButton("ICON_PHOTO_TIME")->isChecked());
        QVERIFY(rig.child<QLabel>("counterLabel")->isVisible());
    }

    void leavingFilmClosesTheVolumePopup()
    {
        WindowRig rig;
        rig.window->show();
        rig.modeButton("Film")->click();
        rig.imageButton("ICON_FILM_VOLUME")->click();
        QVERIFY(rig.child<QWidget>("volumeSlider")->isVisible());
        rig.modeButton("Live")->click();
        rig.modeButton("Film")->click();
        // The slider and its button are checked as a pair, as they have to agree after the return
        // to film mode.
        QVERIFY(!rig.child<QWidget>("volumeSlider")->isVisible());
        QVERIFY(!rig.imageButton("ICON_FILM_VOLUME")->isChecked());
    }

    void eachCanvasKeepsItsOwnState()
    {
        WindowRig rig;
        MainWindow &w = *rig.window;
        w.show();
        ImageCanvas *live = w.canvasOf(MainWindow::Live);
        ImageCanvas *board = w.canvasOf(MainWindow::Whiteboard);

        rig.panelButton("Rectangle")->click();
        rig.panelButton("Mask")->click(); // on, with the circle of a fresh window
        // Set on the canvas itself and not through the panel. The panel can show the right picture
        // later only if it reads the canvas when the mode comes back.
        live->effect = EFFECT_BW;
        rig.panelButton("Freeze")->click();
        QTest::mousePress(rig.panelButton("Zoom in"), Qt::LeftButton);
        QTest::mouseRelease(rig.panelButton("Zoom in"), Qt::LeftButton);
        const ViewTransform liveView = live->viewState();
        QCOMPARE(live->tool, int(TOOL_RECTANGLE));
        QCOMPARE(live->mask, int(MASK_CIRCLE));
        QVERIFY(live->isFrozen());

        rig.modeButton("Whiteboard")->click();
        QVERIFY(rig.panelButton("Hand")->isChecked()); // a fresh canvas's tool
        QVERIFY(!rig.panelButton("Mask")->isChecked());
        QCOMPARE(rig.panelButton("Mask")->imageName(), QString("ICON_MASK_CIRCLE"));
        QCOMPARE(rig.panelButton("Effect")->imageName(), QString("ICON_EFFECT_COLOR"));
        QVERIFY(!board->isFrozen());
        rig.panelButton("Line")->click();
        // Again set past the panel, with values that differ from Live's, so that a mix-up of the
        // two canvases would show in either direction.
        board->mask = MASK_TOP;
        board->effect = EFFECT_MOSAIC;
        rig.panelButton("Rotate")->click();
        const QImage before = board->copyDisplayImage();
        drawStroke(board);
        // The stroke may be painted after the mouse events return, so the picture is polled before
        // it is kept for the last comparison.
        QTRY_VERIFY(board->copyDisplayImage() != before);
        const QImage drawn = board->copyDisplayImage();

        rig.modeButton("Live")->click();
        QVERIFY(rig.panelButton("Rectangle")->isChecked());
        QVERIFY(rig.panelButton("Mask")->isChecked());
        QCOMPARE(rig.panelButton("Effect")->imageName(), QString("ICON_EFFECT_BW"));
        QVERIFY(rig.panelButton("Freeze")->isChecked());
        QCOMPARE(live->tool, int(TOOL_RECTANGLE));
        QCOMPARE(live->viewState().zoomFactor, liveView.zoomFactor);
        // Only the whiteboard was rotated, so Live still has 0 while the whiteboard keeps its 1.
        QCOMPARE(live->viewState().rotation, 0);

        rig.modeButton("Whiteboard")->click();
        QVERIFY(rig.panelButton("Line")->isChecked());
        QVERIFY(rig.panelButton("Mask")->isChecked());
        QCOMPARE(rig.panelButton("Mask")->imageName(), QString("ICON_MASK_TOP"));
        QCOMPARE(rig.panelButton("Effect")->imageName(), QString("ICON_EFFECT_MOSAIC"));
        QCOMPARE(board->viewState().rotation, 1);
        QTest::qWait(100); // a few refreshes of the page
        QCOMPARE(board->copyDisplayImage(), drawn);
    }

    void sidePanelToggleOfANormalWindow()
    {
        WindowRig rig;
        MainWindow &w = *rig.window;
        w.show();
        // The window changes at its left edge while the right one stays, so it is first moved away
        // from the left side of the screen.
        w.move(300, 100);
        auto *display = w.findChild<QStackedWidget *>();
        const int right = w.geometry().right();
        const QSize shown = display->size();

        rig.imageButton("BUTTON_SIDE_CLOSE")->click();
        QVERIFY(!w.findChild<Panel *>()->isVisible());
        // The window gives up the panel's width: 938 - 138 = 800. The display keeps its size and
        // moves left within the window by the same amount, from 174 to 36.
        QCOMPARE(w.size(), QSize(800, 680));
        QCOMPARE(w.geometry().right(), right);
        QCOMPARE(display->size(), shown);
        QCOMPARE(display->pos(), QPoint(36, 25));
        QCOMPARE(rig.modeButton("Live")->pos(), QPoint(40, 5));

        rig.imageButton("BUTTON_SIDE_OPEN")->click();
        QVERIFY(w.findChild<Panel *>()->isVisible());
        QCOMPARE(w.size(), QSize(938, 680));
        QCOMPARE(w.geometry().right(), right);
        QCOMPARE(display->size(), shown);
    }

    void sidePanelToggleOfAMaximisedWindow()
    {
        WindowRig rig;
        MainWindow &w = *rig.window;
        w.showMaximized();
        QTRY_VERIFY(w.isMaximized());
        const QRect frame = w.geometry();
        auto *display = w.findChild<QStackedWidget *>();
        const QRect before = display->geometry();

        rig.imageButton("BUTTON_SIDE_CLOSE")->click();
        QCOMPARE(w.geometry(), frame);
        // A maximised window keeps its frame, so here the display takes the room: its left edge
        // moves by 138 and the other three stay, which makes it 138 wider.
        QCOMPARE(display->geometry(), before.adjusted(-138, 0, 0, 0));
        rig.imageButton("BUTTON_SIDE_OPEN")->click();
        QCOMPARE(w.geometry(), frame);
        QCOMPARE(display->geometry(), before);
    }

    void layoutAtTheMinimumSize()
    {
        WindowRig rig;
        MainWindow &w = *rig.window;
        w.show();
        w.resize(800, 640);
        // Against the 938x680 window, 138 pixels of width and 40 of height are gone. All of it
        // comes off the display: 745 - 138 = 607 and 580 - 40 = 540.
        QCOMPARE(w.findChild<QStackedWidget *>()->geometry(), QRect(174, 25, 607, 540));
        // The bar is centred in the room beside the panel: (800 - 138 - 60) / 2 + 138 = 439. The
        // film bar below follows the same sum with its own width.
        QCOMPARE(rig.child<QWidget>("liveBar")->geometry(), QRect(439, 580, 60, 37));
        QCOMPARE(rig.modeButton("Whiteboard")->pos(), QPoint(499, 5));
        QCOMPARE(rig.child<HorizontalSlider>("positionSlider")->geometry(),
                 QRect(174, 565, 609, 10));
        auto *filmBar = rig.child<QWidget>("filmBar");
        QCOMPARE(filmBar->pos(), QPoint((800 - 138 - filmBar->width()) / 2 + 138, 580));
        auto *volume = rig.child<QWidget>("volumeSlider");
        // The bottom right corner of a QRect is its last pixel, so one further is the first free
        // one: the slider starts right beside the bar, with both bottoms level.
        QCOMPARE(volume->geometry().bottomLeft(), filmBar->geometry().bottomRight() + QPoint(1, 0));
        QCOMPARE(rig.child<QWidget>("counterLabel")->geometry(), QRect(730, 580, 70, 30));
        QCOMPARE(rig.child<QWidget>("thumbnailStrip")->geometry(), QRect(0, 473, 607, 60));
    }

    void cameraSizeIsCapped_data()
    {
        // The first row is over the limit in both directions and comes down to 3264x2448, the last
        // entry of the window's resolution list. The second is within it and passes unchanged.
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("streamed");
        QTest::newRow("4000x3000 is capped") << QSize(4000, 3000) << QSize(3264, 2448);
        QTest::newRow("1920x1080 is kept") << QSize(1920, 1080) << QSize(1920, 1080);
    }

    void cameraSizeIsCapped()
    {
        QFETCH(QSize, stored);
        QFETCH(QSize, streamed);
        // Stored before the rig is made, so that the window finds this size from the start.
        Config::instance()->setResolution(stored);
        WindowRig rig(true);
        QVERIFY(rig.openCamera());
        // A frame has to arrive before the stream's size is compared, which shows that the camera
        // really runs at it.
        QVERIFY(rig.waitForFrames(1));
        QCOMPARE(rig.camera.streamSize(), streamed);
    }
};

QTEST_MAIN(tst_MainWindowModes)
#include "tst_MainWindowModes.moc"
