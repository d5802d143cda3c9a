/*
 * Drives the main window through its side panel with simulated mouse input and checks what
 * follows: which tool window opens or closes, which tool, mask or zoom the canvas ends up with,
 * and what is painted over the picture. Each test builds its own WindowRig and finds buttons by
 * their labels; a long press opens a window, and popup or popups then tell which tool windows
 * exist. Two tests take their cases from tables, where a tool of -1 means the canvas keeps the
 * tool it had. Config is one instance shared by the tests, so the time-lapse test puts its setting
 * back.
 */
#include "AviProbe.h"
#include "ColorToolWindow.h"
#include "Config.h"
#include "EffectToolWindow.h"
#include "FillBackgroundToolWindow.h"
#include "ImageCanvas.h"
#include "MaskToolWindow.h"
#include "OSDProcessor.h"
#include "TestHome.h"
#include "TextToolWindow.h"
#include "TimeLapseToolWindow.h"
#include "ToolWindow.h"
#include "WindowRig.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>

// The side panel's long presses and the popups they open, the mask switch,
// zoom and the camera buttons without a camera.
class tst_MainWindowActions : public QObject
{
    Q_OBJECT
    TestHome home;

    // A press held until the button reports the hold, then released over it,
    // as a user's long press.
    // whileHeld runs after the hold, before the button is let go.
    static void longPress(ImageButton *button, const std::function<void()> &whileHeld = {})
    {
        // The spy has to exist before the press to see the signal. Its wait runs the event loop
        // for up to two seconds, which lets the button's own timing reach the hold.
        QSignalSpy held(button, &ImageButton::hold);
        QTest::mousePress(button, Qt::LeftButton);
        QVERIFY(held.wait(2000));
        if (whileHeld)
            whileHeld();
        // The release lands on the button, so the button may still take it as a click. Mask does
        // and switches, while Record video must not; the tests below rely on that difference.
        QTest::mouseRelease(button, Qt::LeftButton);
    }

    // The notice window, a tool window too, is no popup of the panel.
    static QList<ToolWindow *> popups(const WindowRig &rig)
    {
        QList<ToolWindow *> windows;
        // Hidden windows are found as well as visible ones, so an empty list means the windows are
        // gone and not merely out of sight.
        for (ToolWindow *window : rig.window->findChildren<ToolWindow *>()) {
            if (!qobject_cast<NoticeWindow *>(window))
                windows << window;
        }
        return windows;
    }

    // The one open tool window, or null when there is none or more than one.
    static ToolWindow *popup(const WindowRig &rig)
    {
        const auto windows = popups(rig);
        // Two windows give null just as none does, so a test that asks for a popup also fails when
        // an earlier window was left behind.
        return windows.size() == 1 ? windows.first() : nullptr;
    }

    // The title is told from the row labels by its position in the window, (8, 2). A window
    // without a label there gives an empty string.
    static QString titleOf(ToolWindow *window)
    {
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (label->pos() == QPoint(8, 2))
                return label->text();
        }
        return {};
    }

    // Paints the overlays of the current canvas alone, without the picture below them, so that any
    // pixel that is not transparent belongs to an overlay.
    static QImage overlaysOf(MainWindow &window)
    {
        ImageCanvas *canvas = window.currentCanvas();
        QImage image(canvas->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory; without the fill, paintedArea would count
        // leftover bytes as painted.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        window.osdFor(canvas)->paintOverlays(painter);
        return image;
    }

    // The bounds of the painted pixels.
    static QRect paintedArea(const QImage &image)
    {
        // Starts as a null rectangle, and uniting that with a pixel gives just the pixel. Painted
        // pixels at (3, 5) and (10, 7) give a rectangle at (3, 5), 8 wide and 3 high; an image
        // with nothing painted gives QRect().
        QRect area;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0)
                    area |= QRect(x, y, 1, 1);
        return area;
    }

private slots:
    // One row per button that opens a window when held. In the ColorToolWindow rows the height
    // follows the number of labels, 24 pixels for each on top of 21: one gives 45, two give 69,
    // three give 93.
    void holdOpensTheButtonsWindow_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("tool"); // -1: the tool stays
        QTest::addColumn<QStringList>("labels");
        const QStringList line = {"Line Width", "Line Color"};
        const QStringList shape = line + QStringList{"Fill Color"};
        QTest::newRow("freehand") << "Live"
                                  << "Freehand"
                                  << "ColorToolWindow"
                                  << "Freehand" << 69 << int(TOOL_FREEHAND) << line;
        QTest::newRow("line") << "Live"
                              << "Line"
                              << "ColorToolWindow"
                              << "Line" << 69 << int(TOOL_LINE) << line;
        QTest::newRow("arrow") << "Live"
                               << "Arrow"
                               << "ColorToolWindow"
                               << "Arrow" << 93 << int(TOOL_ARROW) << shape;
        QTest::newRow("rectangle") << "Live"
                                   << "Rectangle"
                                   << "ColorToolWindow"
                                   << "Rectangle" << 93 << int(TOOL_RECTANGLE) << shape;
        QTest::newRow("circle") << "Live"
                                << "Circle"
                                << "ColorToolWindow"
                                << "Circle" << 93 << int(TOOL_CIRCLE) << shape;
        QTest::newRow("triangle") << "Live"
                                  << "Triangle"
                                  << "ColorToolWindow"
                                  << "Triangle" << 93 << int(TOOL_TRIANGLE) << shape;
        QTest::newRow("eraser") << "Live"
                                << "Eraser"
                                << "ColorToolWindow"
                                << "Eraser" << 45 << int(TOOL_ERASE) << QStringList{"Width"};
        // As high as a window with two labelled rows, but only one label is expected besides the
        // title.
        QTest::newRow("text") << "Film"
                              << "Text"
                              << "TextToolWindow"
                              << "Text" << 69 << int(TOOL_TEXT) << QStringList{"Color"};
        QTest::newRow("fill background")
            << "Whiteboard"
            << "Fill background"
            << "FillBackgroundToolWindow"
            << "Background Color" << 45 << -1 << QStringList{"Fill Color"};
        // The mask window is the one titled "Effect"; the window of the Effect button is titled
        // "Color Effect".
        QTest::newRow("mask") << "Live"
                              << "Mask"
                              << "MaskToolWindow"
                              << "Effect" << 67 << -1 << QStringList();
        QTest::newRow("effect") << "Photograph"
                                << "Effect"
                                << "EffectToolWindow"
                                << "Color Effect" << 67 << -1 << QStringList();
        QTest::newRow("record video") << "Live"
                                      << "Record video"
                                      << "TimeLapseToolWindow"
                                      << "Time-lapse" << 45 << -1 << QStringList{"Interval"};
    }

    // Holds one button in its mode and checks the window's class, place, title, height and labels,
    // then the tool the canvas is left with.
    void holdOpensTheButtonsWindow()
    {
        QFETCH(QString, mode);
        QFETCH(QString, button);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(int, height);
        QFETCH(int, tool);
        QFETCH(QStringList, labels);
        WindowRig rig;
        rig.window->show();
        rig.modeButton(mode)->click();
        ImageCanvas *canvas = rig.window->currentCanvas();
        // Read before the press, for the rows where holding must not change the tool.
        const int before = canvas->tool;
        ImageButton *anchor = rig.panelButton(button);

        // The window may take the focus from the pressed button (a window
        // manager activates it), and the release then clicks nothing: the
        // button is marked before the release.
        bool markedWhileHeld = true;
        // Rows without a tool pass here unchecked, since their buttons need not be marked.
        longPress(anchor, [&] { markedWhileHeld = tool < 0 || anchor->isChecked(); });
        QVERIFY(markedWhileHeld);
        ToolWindow *window = popup(rig);
        QVERIFY(window);
        // The table holds the class as text, so the name from the meta-object is compared; it has
        // to be the exact class, not a base of it.
        QCOMPARE(window->metaObject()->className(), kind.toLatin1());
        QVERIFY(window->isVisible());
        QCOMPARE(window->anchorButton(), anchor);
        QCOMPARE(titleOf(window), title);
        QCOMPARE(window->height(), height);
        QStringList rows;
        // The children come in the order they were added to the window, so the labels must be
        // created in the order the table lists them.
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (label->pos() != QPoint(8, 2))
                rows << label->text();
        }
        QCOMPARE(rows, labels);
        QCOMPARE(canvas->tool, tool < 0 ? before : tool);
        if (tool >= 0)
            QVERIFY(anchor->isChecked());
        // Beside the button: three free columns, and level with it unless lifted.
        const QPoint beside = anchor->mapToGlobal(QPoint(anchor->width() + 3, 0));
        // With a button 40 pixels wide at x = 100, its last column is 139 and the window starts at
        // 143, leaving 140 to 142 free.
        QCOMPARE(window->x(), beside.x());
        const int bottom = QGuiApplication::primaryScreen()->availableGeometry().height();
        // A window too low to fit is lifted until it ends at the bottom: with a bottom of 1040,
        // one 93 high sits at y = 947.
        QVERIFY(window->y() == beside.y() || window->y() + window->height() == bottom);
    }

    // Holding the record button chooses a time-lapse without starting a
    // recording; the next click records one: silent, at 30 frames per second.
    void recordButtonHoldChoosesTimeLapse()
    {
        WindowRig rig(true);
        rig.window->show();
        QVERIFY(rig.openCamera());
        ImageButton *record = rig.panelButton("Record video");
        longPress(record);
        QVERIFY(!rig.window->isRecording());
        QVERIFY(!record->isChecked());
        auto *window = qobject_cast<TimeLapseToolWindow *>(popup(rig));
        QVERIFY(window);
        auto *interval = window->findChild<QComboBox *>("timeLapseCombo");
        QCOMPARE(interval->currentText(), QString("Off"));
        QCOMPARE(interval->itemText(1), QString("1 s"));
        QCOMPARE(interval->itemText(interval->count() - 1), QString("60 s"));
        // The entry is looked up by its data, not by its position or text, and that same number is
        // what Config must then hold.
        interval->setCurrentIndex(interval->findData(1));
        QCOMPARE(Config::instance()->timeLapse(), 1);

        record->click();
        QVERIFY(rig.window->isRecording());
        QVERIFY(rig.waitForFrames(60));
        record->click();
        QVERIFY(!rig.window->isRecording());
        // Put back ahead of the file checks, because a failed check returns from the test at once
        // and the setting would reach the tests after it.
        Config::instance()->setTimeLapse(0);
        const QStringList files =
            QDir(Config::instance()->recordPath()).entryList({"*.avi"}, QDir::Files);
        // One file shows that the hold did not record anything either; the count relies on the
        // folder being empty when the test starts.
        QCOMPARE(files.size(), 1);
        const QJsonArray streams =
            probeStreams(QDir(Config::instance()->recordPath()).filePath(files.first()));
        // A single stream, the video one, means there is no sound track.
        QCOMPARE(streams.size(), 1);
        QCOMPARE(streamOf(streams, "video").value("r_frame_rate").toString(), QString("30/1"));
        QVERIFY(number(streamOf(streams, "video"), "nb_read_frames") >= 1);
    }

    // A click on the button that owns the open window leaves that window alone; a click on another
    // tool's button closes it and selects that tool.
    void tapKeepsItsOwnWindowAndClosesOthers()
    {
        WindowRig rig;
        rig.window->show();
        longPress(rig.panelButton("Line"));
        // The QPointer turns null when the window is destroyed, which tells a deleted window from
        // a hidden one and never leaves a dangling pointer to compare.
        QPointer<ToolWindow> window = popup(rig);
        QVERIFY(window);
        rig.panelButton("Line")->click();
        QCOMPARE(popup(rig), window.data());
        QVERIFY(window->isVisible());

        rig.panelButton("Rectangle")->click();
        // The test runs no event loop after the click, so the window has to be destroyed within
        // the click itself; a deletion put off until later would fail here.
        QVERIFY(!window);
        QVERIFY(popups(rig).isEmpty());
        QCOMPARE(rig.window->currentCanvas()->tool, int(TOOL_RECTANGLE));
        QVERIFY(rig.panelButton("Rectangle")->isChecked());
    }

    // Holding a second button destroys the first one's window and opens its own, so there are
    // never two left at the end of the hold.
    void holdReplacesTheWindow()
    {
        WindowRig rig;
        rig.window->show();
        longPress(rig.panelButton("Line"));
        QPointer<ToolWindow> line = popup(rig);
        QVERIFY(line);
        longPress(rig.panelButton("Circle"));
        QVERIFY(!line);
        ToolWindow *circle = popup(rig);
        QVERIFY(circle);
        QCOMPARE(circle->anchorButton(), rig.panelButton("Circle"));
        QCOMPARE(titleOf(circle), QString("Circle"));
        QCOMPARE(circle->height(), 93); // with its fill row
        QCOMPARE(rig.window->currentCanvas()->tool, int(TOOL_CIRCLE));
    }

    // Pairs a button whose window is opened by holding with a command that must close it. Erase
    // all and Rotate act at once and leave the tool as it was.
    void commandsCloseAnyWindow_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("tool"); // -1: the tool stays
        QTest::newRow("hand after a line window") << "Line"
                                                  << "Hand" << int(TOOL_HAND);
        QTest::newRow("clip after the text window") << "Text"
                                                    << "Clip image" << int(TOOL_CLIP);
        QTest::newRow("hand after the mask window") << "Mask"
                                                    << "Hand" << int(TOOL_HAND);
        QTest::newRow("clip after the effect window") << "Effect"
                                                      << "Clip image" << int(TOOL_CLIP);
        QTest::newRow("erase all after the board colour window") << "Fill background"
                                                                 << "Erase all" << -1;
        QTest::newRow("rotate after a rectangle window") << "Rectangle"
                                                         << "Rotate" << -1;
        // Rectangle has a window of its own, but a mere click on it still has to close the window
        // of another button.
        QTest::newRow("a rectangle tap after the board colour window")
            << "Fill background"
            << "Rectangle" << int(TOOL_RECTANGLE);
    }

    void commandsCloseAnyWindow()
    {
        QFETCH(QString, opener);
        QFETCH(QString, command);
        QFETCH(int, tool);
        WindowRig rig;
        rig.window->show();
        rig.modeButton("Whiteboard")->click(); // where every one of these buttons is offered
        longPress(rig.panelButton(opener));
        QVERIFY(popup(rig));
        // Read after the long press, since holding the opener can itself select a tool: after
        // Rectangle is held, Rotate must leave the rectangle tool in place.
        const int before = rig.window->currentCanvas()->tool;
        rig.panelButton(command)->click();
        QVERIFY(popups(rig).isEmpty());
        QCOMPARE(rig.window->currentCanvas()->tool, tool < 0 ? before : tool);
    }

    // Two closings that are no panel command: changing the mode, and closing the side panel
    // itself.
    void modeSwitchAndPanelCloseTheWindow()
    {
        WindowRig rig;
        rig.window->show();
        longPress(rig.panelButton("Effect"));
        QVERIFY(popup(rig));
        rig.modeButton("Film")->click();
        QVERIFY(popups(rig).isEmpty());
        longPress(rig.panelButton("Arrow"));
        QVERIFY(popup(rig));
        rig.imageButton("BUTTON_SIDE_CLOSE")->click();
        QVERIFY(popups(rig).isEmpty());
    }

    // Follows the mask through circle, off, circle again and left, then off and on once more, to
    // show that switching it on brings back the shape last chosen.
    void maskSwitchRestoresTheKind()
    {
        WindowRig rig;
        rig.window->show();
        ImageCanvas *canvas = rig.window->currentCanvas();
        ImageButton *mask = rig.panelButton("Mask");
        mask->click(); // the first switch-on after start
        QCOMPARE(canvas->mask, int(MASK_CIRCLE));
        mask->click();
        QCOMPARE(canvas->mask, int(MASK_NONE));
        QVERIFY(!mask->isChecked());

        // The long press opens the window, and its release still switches the mask.
        longPress(mask);
        QVERIFY(mask->isChecked());
        QCOMPARE(canvas->mask, int(MASK_CIRCLE));
        ToolWindow *window = popup(rig);
        QVERIFY(qobject_cast<MaskToolWindow *>(window));
        // The list is taken once and used to the end of the test, which holds only while this
        // window stays open; the check after the mask is switched off confirms that it does.
        const auto shapes = window->findChildren<ImageButton *>();
        // Looks at the buttons anew on each call and gives the image name of the first checked
        // one, or an empty string when none is.
        const auto checkedShape = [&] {
            auto found = std::find_if(shapes.begin(), shapes.end(),
                                      [](ImageButton *b) { return b->isChecked(); });
            return found == shapes.end() ? QString() : (*found)->imageName();
        };
        QCOMPARE(checkedShape(), QString("ICON_MASK_SUB_CIRCLE")); // the shape just switched on
        auto shape = std::find_if(shapes.begin(), shapes.end(), [](ImageButton *b) {
            return b->imageName() == "ICON_MASK_SUB_LEFT";
        });
        QVERIFY(shape != shapes.end());
        (*shape)->click();
        QCOMPARE(canvas->mask, int(MASK_LEFT));

        mask->click();
        QCOMPARE(canvas->mask, int(MASK_NONE));
        QCOMPARE(popup(rig), window); // the mask's own window stays
        // With the mask off, the window goes on marking the shape that the next switch-on will
        // use.
        QCOMPARE(checkedShape(), QString("ICON_MASK_SUB_LEFT"));
        mask->click();
        QCOMPARE(canvas->mask, int(MASK_LEFT));
        // The panel button's own picture follows the shape too; its name lacks the SUB of the
        // window's buttons.
        QCOMPARE(mask->imageName(), QString("ICON_MASK_LEFT"));
    }

    // Unlike Mask, the Effect button must not act on the release of a long press: the effect stays
    // at colour, the tool at freehand and the button unmarked.
    void effectHoldDoesNothingMore()
    {
        WindowRig rig;
        rig.window->show();
        ImageCanvas *canvas = rig.window->currentCanvas();
        longPress(rig.panelButton("Effect"));
        QVERIFY(qobject_cast<EffectToolWindow *>(popup(rig)));
        QCOMPARE(canvas->effect, int(EFFECT_COLOR));
        QCOMPARE(canvas->tool, int(TOOL_FREEHAND));
        QVERIFY(!rig.panelButton("Effect")->isChecked());
    }

    void zoomInHeldZoomsOneStep()
    {
        WindowRig rig;
        rig.window->show();
        ImageCanvas *canvas = rig.window->currentCanvas();
        // The step is made on a copy of the view, so the expected factor comes from the same zoom
        // rule without moving the canvas.
        ViewTransform expected = canvas->viewState();
        QVERIFY(expected.zoomIn());
        longPress(rig.panelButton("Effect")); // a window for the press to close
        ImageButton *zoomIn = rig.panelButton("Zoom in");
        QSignalSpy held(zoomIn, &ImageButton::hold);
        // Pressed by hand instead of through longPress, because the open window has to be gone at
        // the press already, before the hold is reported.
        QTest::mousePress(zoomIn, Qt::LeftButton);
        QVERIFY(popups(rig).isEmpty());
        QVERIFY(held.wait(2000));
        QTest::qWait(300); // well past the hold
        QTest::mouseRelease(zoomIn, Qt::LeftButton);
        QCOMPARE(canvas->viewState().zoomFactor, expected.zoomFactor);
        // The extra wait gives a repeating hold time to show itself; one signal and one zoom step
        // mean that holding does not repeat.
        QCOMPARE(held.count(), 1);
    }

    // With no camera, auto focus shows nothing; the brightness buttons show
    // the brightness display alone, centred at the bottom.
    void cameraButtonsWithoutACamera()
    {
        WindowRig rig;
        rig.window->show();
        longPress(rig.panelButton("Line"));
        rig.panelButton("Auto focus")->click();
        QVERIFY(popups(rig).isEmpty());
        // Equal to QRect() only if not a single pixel was painted.
        QCOMPARE(paintedArea(overlaysOf(*rig.window)), QRect());

        longPress(rig.panelButton("Line"));
        rig.panelButton("Brightness up")->click();
        QVERIFY(popups(rig).isEmpty());
        const QRect shown = paintedArea(overlaysOf(*rig.window));
        const int w = rig.window->currentCanvas()->width();
        const int h = rig.window->currentCanvas()->height();
        QVERIFY(!shown.isEmpty());
        // Compares the free columns on both sides, allowing one for rounding. On a canvas 800
        // wide, a display from column 349 to 449 leaves 349 on the left and 350 on the right,
        // which passes.
        QVERIFY(qAbs(shown.left() - (w - 1 - shown.right())) <= 1);
        QVERIFY(shown.top() >= h - 60);
    }
};

// Runs the private slots as tests in a QApplication, taking the slots that end in _data as tables
// for their namesakes. The moc file is included below because the Q_OBJECT class is defined in
// this source and not in a header.
QTEST_MAIN(tst_MainWindowActions)
#include "tst_MainWindowActions.moc"
