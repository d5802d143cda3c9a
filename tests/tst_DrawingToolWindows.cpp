/*
 * Opens the option windows of the drawing tools over a real main window and checks their layout,
 * the buttons they mark and what a click changes. A window reads the current canvas when it is
 * built, and again when the mode changes, to mark the matching buttons. A click goes the other
 * way, from button to canvas, and for mask and effect also to the side-panel button. The canvas
 * holds the state, so tests set it before building a window. Widgets are found by picture name or
 * creation order, so renaming or reordering them shows up here as a failure.
 */
#include "ColorToolWindow.h"
#include "EffectToolWindow.h"
#include "FillBackgroundToolWindow.h"
#include "ImageCanvas.h"
#include "MaskToolWindow.h"
#include "OSDProcessor.h"
#include "TestHome.h"
#include "TextToolWindow.h"
#include "WindowRig.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

namespace {

// Pictures of the window's checked buttons, in creation order.
QStringList checkedPictures(QWidget *window)
{
    QStringList names;
    for (ImageButton *b : window->findChildren<ImageButton *>()) {
        if (b->isChecked())
            names << b->imageName();
    }
    return names;
}

// Returns the first button showing exactly this picture, or null. Callers use the result straight
// away, so the picture must be one the window has.
ImageButton *buttonOf(QWidget *window, const QString &picture)
{
    for (ImageButton *b : window->findChildren<ImageButton *>()) {
        if (b->imageName() == picture)
            return b;
    }
    return nullptr;
}

// "text@x,y" of every label, in creation order (the title first).
QStringList labelsOf(QWidget *window)
{
    QStringList labels;
    for (QLabel *label : window->findChildren<QLabel *>())
        labels << QString("%1@%2,%3").arg(label->text()).arg(label->x()).arg(label->y());
    return labels;
}

// "picture@x,y" of every button but the close button, in creation order; a
// button whose picture is missing from the skin is marked.
QStringList buttonsOf(QWidget *window)
{
    QStringList buttons;
    for (ImageButton *b : window->findChildren<ImageButton *>()) {
        // The close button's position is checked separately, so leaving it out keeps the expected
        // lists to the choices.
        if (b->imageName() != "POPUP_CLOSE")
            buttons << QString("%1@%2,%3%4")
                           .arg(b->imageName())
                           .arg(b->x())
                           .arg(b->y())
                           .arg(b->size().isEmpty() ? " without a picture" : "");
    }
    return buttons;
}

// The on-screen display of the canvas alone, over transparency.
QImage overlaysOf(MainWindow &window, ImageCanvas *canvas)
{
    QImage image(canvas->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without this fill anyPixelIn() could find colour that
    // was never painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Only the display is painted, not the canvas picture, so whatever is not transparent comes
    // from the overlays.
    window.osdFor(canvas)->paintOverlays(painter);
    return image;
}

// Both loops include their end because bottom() and right() name the last row and column: an area
// 34 wide starting at x 30 ends at 63. The area has to lie inside the image.
bool anyPixelIn(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

} // namespace

// The option windows of the drawing tools, the mask and effect, the text tool
// and the whiteboard page, each over a real main window.
class tst_DrawingToolWindows : public QObject
{
    Q_OBJECT
    TestHome home;

    // The three strings are the row labels, and they also decide which rows the window has. The
    // window works on whatever canvas is current at this moment, so set the canvas first.
    static ColorToolWindow *colorWindow(WindowRig &rig, const QString &width, const QString &color,
                                        const QString &fill)
    {
        auto *window = new ColorToolWindow(rig.panelButton("Rectangle"), rig.window.get(),
                                           rig.window->session(), "Shape", width, color, fill);
        window->show();
        return window;
    }

private slots:
    void colorRowsFollowTheLabels_data()
    {
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("buttons");
        // Buttons stand 33 pixels apart: 152, 185, 218, 251. The rows start at 20, 43 and 67.
        const QStringList widths = {"ICON_LINE_WIDTH_1@152,20", "ICON_LINE_WIDTH_2@185,20",
                                    "ICON_LINE_WIDTH_3@218,20", "ICON_LINE_WIDTH_4@251,20"};
        const QStringList colors = {"ICON_LINE_COLOR_BLACK@152,43", "ICON_LINE_COLOR_RED@185,43",
                                    "ICON_LINE_COLOR_YELLOW@218,43", "ICON_LINE_COLOR_SKY@251,43"};
        // The button for no fill is created last but stands one step left of the first colour, at
        // 152 - 33 = 119.
        const QStringList fills = {"ICON_FILL_COLOR_BLACK@152,67", "ICON_FILL_COLOR_RED@185,67",
                                   "ICON_FILL_COLOR_YELLOW@218,67", "ICON_FILL_COLOR_SKY@251,67",
                                   "ICON_FILL_COLOR_NONE@119,67"};
        // Each further row adds 24 pixels to the height: 45, 69, 93.
        QTest::newRow("eraser: the width alone")
            << ""
            << "" << QSize(290, 45) << QStringList{"Shape@8,2", "W@8,22"} << widths;
        QTest::newRow("line: width and colour")
            << "C"
            << "" << QSize(290, 69) << QStringList{"Shape@8,2", "W@8,22", "C@8,45"}
            << widths + colors;
        QTest::newRow("shape: width, colour and fill")
            << "C"
            << "F" << QSize(290, 93) << QStringList{"Shape@8,2", "W@8,22", "C@8,45", "F@8,68"}
            << widths + colors + fills;
        // The fill text given here brings neither a label nor buttons, and the height stays at
        // that of one row.
        QTest::newRow("a fill row needs the colour row")
            << ""
            << "F" << QSize(290, 45) << QStringList{"Shape@8,2", "W@8,22"} << widths;
    }

    void colorRowsFollowTheLabels()
    {
        QFETCH(QString, color);
        QFETCH(QString, fill);
        QFETCH(QSize, size);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, buttons);
        WindowRig rig;
        ColorToolWindow *window = colorWindow(rig, "W", color, fill);
        QCOMPARE(window->size(), size);
        QCOMPARE(labelsOf(window), labels);
        QCOMPARE(buttonsOf(window), buttons);
        // The width is 290 in each of the cases, so the close button stays in the same place.
        QCOMPARE(buttonOf(window, "POPUP_CLOSE")->pos(), QPoint(272, 4));
    }

    void colorWindowMarksTheCanvas_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QColor>("pen");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QStringList>("checked");
        QTest::newRow("fresh canvas: width 2 is not offered, no fill")
            << 2 << QColor(Qt::black) << false << QColor(Qt::black)
            << QStringList{"ICON_LINE_WIDTH_1", "ICON_LINE_COLOR_BLACK", "ICON_FILL_COLOR_NONE"};
        QTest::newRow("offered values")
            << 9 << QColor(255, 255, 0) << true << QColor(0, 0, 255)
            << QStringList{"ICON_LINE_WIDTH_3", "ICON_LINE_COLOR_YELLOW", "ICON_FILL_COLOR_SKY"};
        // Nothing is rounded to the nearest choice: 7 marks the first width although 6 is offered.
        // Filling is on, so an unknown fill colour marks black and not the button for no fill.
        QTest::newRow("values not offered mark the first")
            << 7 << QColor(0, 128, 0) << true << QColor(10, 0, 0)
            << QStringList{"ICON_LINE_WIDTH_1", "ICON_LINE_COLOR_BLACK", "ICON_FILL_COLOR_BLACK"};
        // Red is an offered fill colour, but fillEnabled decides first.
        QTest::newRow("filling off, whatever its colour")
            << 12 << QColor(255, 0, 0) << false << QColor(255, 0, 0)
            << QStringList{"ICON_LINE_WIDTH_4", "ICON_LINE_COLOR_RED", "ICON_FILL_COLOR_NONE"};
    }

    void colorWindowMarksTheCanvas()
    {
        QFETCH(int, width);
        QFETCH(QColor, pen);
        QFETCH(bool, filled);
        QFETCH(QColor, fill);
        QFETCH(QStringList, checked);
        WindowRig rig;
        ImageCanvas *canvas = rig.window->currentCanvas();
        // Set before the window is built, as the marks are taken from the canvas at that point.
        canvas->lineWidth = width;
        canvas->penColor = pen;
        canvas->fillEnabled = filled;
        canvas->fillColor = fill;
        ColorToolWindow *window = colorWindow(rig, "W", "C", "F");
        QCOMPARE(checkedPictures(window), checked);
        // Marking never writes back.
        QCOMPARE(canvas->lineWidth, width);
        QCOMPARE(canvas->penColor, pen);
        QCOMPARE(canvas->fillEnabled, filled);
        QCOMPARE(canvas->fillColor, fill);
    }

    void colorChoicesGoToTheCanvas()
    {
        WindowRig rig;
        ImageCanvas *canvas = rig.window->currentCanvas();
        ColorToolWindow *window = colorWindow(rig, "W", "C", "F");
        buttonOf(window, "ICON_LINE_WIDTH_4")->click();
        buttonOf(window, "ICON_LINE_COLOR_RED")->click();
        // A fill colour does two things: it stores the colour and switches filling on.
        buttonOf(window, "ICON_FILL_COLOR_YELLOW")->click();
        QCOMPARE(canvas->lineWidth, 12);
        QCOMPARE(canvas->penColor, QColor(255, 0, 0));
        QVERIFY(canvas->fillEnabled);
        QCOMPARE(canvas->fillColor, QColor(255, 255, 0));

        buttonOf(window, "ICON_FILL_COLOR_NONE")->click();
        QVERIFY(!canvas->fillEnabled);
        QCOMPARE(canvas->fillColor, QColor(255, 255, 0)); // kept for the next time
        buttonOf(window, "ICON_FILL_COLOR_SKY")->click();
        QVERIFY(canvas->fillEnabled);
        QCOMPARE(canvas->fillColor, QColor(0, 0, 255));
        // One mark per row: the earlier marks for no fill and yellow have been cleared.
        QCOMPARE(checkedPictures(window),
                 (QStringList{"ICON_LINE_WIDTH_4", "ICON_LINE_COLOR_RED", "ICON_FILL_COLOR_SKY"}));
        QVERIFY(window->isVisible()); // a choice leaves the window open
    }

    // The eraser's width is the lines' width: one member of the canvas.
    void eraserWidthIsTheLineWidth()
    {
        WindowRig rig;
        ColorToolWindow *eraser = colorWindow(rig, "Width", "", "");
        buttonOf(eraser, "ICON_LINE_WIDTH_3")->click();
        // Built after the click, so it finds the 9 that the eraser window wrote to the canvas.
        ColorToolWindow *line = colorWindow(rig, "Line Width", "Line Color", "");
        QCOMPARE(checkedPictures(line),
                 (QStringList{"ICON_LINE_WIDTH_3", "ICON_LINE_COLOR_BLACK"}));
    }

    // Every window follows the main window to the canvas of the new mode.
    void windowsFollowTheMode()
    {
        WindowRig rig;
        rig.window->show();
        ImageCanvas *live = rig.window->canvasOf(MainWindow::Live);
        ImageCanvas *board = rig.window->canvasOf(MainWindow::Whiteboard);
        // Set directly on a canvas that is not current, so only the mode change can make the
        // windows show these values.
        board->penColor = QColor(255, 0, 0);
        board->lineWidth = 6;
        board->effect = EFFECT_NEGATIVE;
        board->textColor = QColor(255, 255, 0);
        live->mask = MASK_LEFT;

        // The four windows are built for the live canvas and left open across the mode change.
        ColorToolWindow *color = colorWindow(rig, "W", "C", "");
        auto *effect = new EffectToolWindow(rig.panelButton("Effect"), rig.window.get(),
                                            rig.window->session());
        auto *mask =
            new MaskToolWindow(rig.panelButton("Mask"), rig.window.get(), rig.window->session());
        auto *text =
            new TextToolWindow(rig.panelButton("Text"), rig.window.get(), rig.window->session());
        rig.modeButton("Whiteboard")->click();

        QCOMPARE(checkedPictures(color), (QStringList{"ICON_LINE_WIDTH_2", "ICON_LINE_COLOR_RED"}));
        QCOMPARE(checkedPictures(effect), QStringList{"ICON_EFFECT_SUB_NEGATIVE"});
        // There is no button for the absence of a mask, so the mark taken from the live canvas
        // stays.
        QCOMPARE(checkedPictures(mask), QStringList{"ICON_MASK_SUB_LEFT"}); // the board has none
        QCOMPARE(checkedPictures(text), QStringList{"ICON_LINE_COLOR_YELLOW"});

        // After the change clicks must reach the board only. The live canvas is checked below for
        // its old values.
        buttonOf(color, "ICON_LINE_WIDTH_4")->click();
        buttonOf(effect, "ICON_EFFECT_SUB_BW")->click();
        buttonOf(mask, "ICON_MASK_SUB_TOP")->click();
        buttonOf(text, "ICON_LINE_COLOR_SKY")->click();
        QCOMPARE(board->lineWidth, 12);
        QCOMPARE(board->effect, int(EFFECT_BW));
        QCOMPARE(board->mask, int(MASK_TOP));
        QCOMPARE(board->textColor, QColor(0, 0, 255));
        QCOMPARE(live->lineWidth, 2);
        QCOMPARE(live->effect, int(EFFECT_COLOR));
        QCOMPARE(live->mask, int(MASK_LEFT));
        QCOMPARE(live->textColor, QColor(Qt::black));
    }

    void effectAndMaskWindowsOnAFreshCanvas()
    {
        WindowRig rig;
        auto *effect = new EffectToolWindow(rig.panelButton("Effect"), rig.window.get(),
                                            rig.window->session());
        auto *mask =
            new MaskToolWindow(rig.panelButton("Mask"), rig.window.get(), rig.window->session());
        QCOMPARE(effect->size(), QSize(248, 67));
        QCOMPARE(mask->size(), QSize(248, 67));
        QCOMPARE(labelsOf(effect), QStringList{"Color Effect@8,2"});
        QCOMPARE(labelsOf(mask), QStringList{"Effect@8,2"});
        // Four buttons 60 pixels apart, starting at 4.
        QCOMPARE(buttonsOf(effect),
                 (QStringList{"ICON_EFFECT_SUB_COLOR@4,18", "ICON_EFFECT_SUB_BW@64,18",
                              "ICON_EFFECT_SUB_NEGATIVE@124,18", "ICON_EFFECT_SUB_MOSAIC@184,18"}));
        QCOMPARE(buttonsOf(mask),
                 (QStringList{"ICON_MASK_SUB_CIRCLE@4,18", "ICON_MASK_SUB_RECTANGLE@64,18",
                              "ICON_MASK_SUB_LEFT@124,18", "ICON_MASK_SUB_TOP@184,18"}));
        // Plain colour counts as an effect, so a fresh canvas has one button marked; a mask can be
        // absent, and then none is.
        QCOMPARE(checkedPictures(effect), QStringList{"ICON_EFFECT_SUB_COLOR"});
        QCOMPARE(checkedPictures(mask), QStringList());
    }

    void maskChoice_data()
    {
        // The choice doubles as the ending of the picture names, both in the window and on the
        // side panel.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("kind");
        QTest::newRow("circle") << "CIRCLE" << int(MASK_CIRCLE);
        QTest::newRow("rectangle") << "RECTANGLE" << int(MASK_RECTANGLE);
        QTest::newRow("left") << "LEFT" << int(MASK_LEFT);
        QTest::newRow("top") << "TOP" << int(MASK_TOP);
    }

    // A shape switches the mask on: the side-panel button is checked and shows it.
    void maskChoice()
    {
        QFETCH(QString, choice);
        QFETCH(int, kind);
        WindowRig rig;
        rig.window->show();
        ImageCanvas *canvas = rig.window->currentCanvas();
        ImageButton *anchor = rig.panelButton("Mask");
        auto *mask = new MaskToolWindow(anchor, rig.window.get(), rig.window->session());
        buttonOf(mask, "ICON_MASK_SUB_" + choice)->click();
        QCOMPARE(canvas->mask, kind);
        QVERIFY(anchor->isChecked());
        QCOMPARE(anchor->imageName(), "ICON_MASK_" + choice);
        QCOMPARE(checkedPictures(mask), QStringList{"ICON_MASK_SUB_" + choice});
        // The display shows the mask indicator at the bottom left.
        QVERIFY(
            anyPixelIn(overlaysOf(*rig.window, canvas), QRect(30, canvas->height() - 50, 34, 34)));
        // The mask button's own click switches it off and on again.
        anchor->click();
        QCOMPARE(canvas->mask, int(MASK_NONE));
        anchor->click();
        // The shape comes back although the canvas held MASK_NONE in between, so switching off
        // must not forget it.
        QCOMPARE(canvas->mask, kind);
    }

    void effectChoice_data()
    {
        QTest::addColumn<int>("effect");
        // The effect value is also the index into EffectKinds, so a kind added before
        // EffectKindCount gets a row by itself.
        for (int e = EFFECT_COLOR; e < EffectKindCount; ++e)
            QTest::newRow(EffectKinds[e].label) << e;
    }

    // An effect changes the side-panel button's picture, never its checked state.
    void effectChoice()
    {
        QFETCH(int, effect);
        WindowRig rig;
        rig.window->show();
        ImageCanvas *canvas = rig.window->currentCanvas();
        // Starting elsewhere gives the click something to change. If the kinds run from 0 to 3,
        // effects 0, 1, 2, 3 start from 3, 2, 1, 0; with an odd EFFECT_MOSAIC the two are never
        // equal.
        const int start = EFFECT_MOSAIC - effect; // another effect to start from
        canvas->effect = start;
        ImageButton *anchor = rig.panelButton("Effect");
        // Canvas and side-panel button are brought to the same start by hand, as nothing has been
        // clicked yet.
        anchor->setImage(QString("ICON_EFFECT_%1").arg(EffectKinds[start].name));
        auto *window = new EffectToolWindow(anchor, rig.window.get(), rig.window->session());
        const QString name = EffectKinds[effect].name;
        buttonOf(window, "ICON_EFFECT_SUB_" + name)->click();
        QCOMPARE(canvas->effect, effect);
        QCOMPARE(anchor->imageName(), "ICON_EFFECT_" + name);
        QVERIFY(!anchor->isChecked());
        QCOMPARE(checkedPictures(window), QStringList{"ICON_EFFECT_SUB_" + name});
        // The display shows the effect indicator at the bottom left.
        QVERIFY(
            anyPixelIn(overlaysOf(*rig.window, canvas), QRect(0, canvas->height() - 70, 200, 70)));
    }

    void textWindowOnAFreshCanvas()
    {
        WindowRig rig;
        ImageCanvas *canvas = rig.window->currentCanvas();
        auto *window =
            new TextToolWindow(rig.panelButton("Text"), rig.window.get(), rig.window->session());
        // The same size as a colour window with two rows: font family and size in the first,
        // colours in the second.
        QCOMPARE(window->size(), QSize(290, 69));
        QCOMPARE(labelsOf(window), (QStringList{"Text@8,2", "Color@8,45"}));
        // The colours keep the 33 pixel step but start at 130, not at 152 as in the colour window.
        QCOMPARE(buttonsOf(window),
                 (QStringList{"ICON_LINE_COLOR_BLACK@130,43", "ICON_LINE_COLOR_RED@163,43",
                              "ICON_LINE_COLOR_YELLOW@196,43", "ICON_LINE_COLOR_SKY@229,43"}));
        QCOMPARE(checkedPictures(window), QStringList{"ICON_LINE_COLOR_BLACK"});
        // The family list is created first and the size list second; the other text tests rely on
        // these positions.
        const auto combos = window->findChildren<QComboBox *>();
        QCOMPARE(combos.size(), 2);
        QCOMPARE(combos[0]->geometry().topLeft(), QPoint(10, 20));
        QCOMPARE(combos[0]->width(), 150);
        QCOMPARE(combos[0]->count(), QFontDatabase().families().size());
        QCOMPARE(combos[1]->geometry().topLeft(), QPoint(165, 20));
        QCOMPARE(combos[1]->width(), 70);
        QCOMPARE(combos[1]->currentText(), QString("18"));
        QCOMPARE(canvas->textFontSize, 18);
        // indexOf() gives -1 where Arial is not installed, and qMax() turns that into 0, the entry
        // the window then shows.
        const int arial = QFontDatabase().families().indexOf("Arial");
        QCOMPARE(combos[0]->currentIndex(), qMax(0, arial));
        QCOMPARE(canvas->textFontFamily, QString("Arial")); // not written back
    }

    void textFamilyTheSystemLacks()
    {
        WindowRig rig;
        ImageCanvas *canvas = rig.window->currentCanvas();
        canvas->textFontFamily = "No Such Family Anywhere";
        auto *window =
            new TextToolWindow(rig.panelButton("Text"), rig.window.get(), rig.window->session());
        // The list has to show something, so it falls back to the first entry, while the canvas
        // keeps the name it was given.
        QCOMPARE(window->findChildren<QComboBox *>()[0]->currentIndex(), 0);
        QCOMPARE(canvas->textFontFamily, QString("No Such Family Anywhere"));
    }

    void textFamilyChoice()
    {
        WindowRig rig;
        ImageCanvas *canvas = rig.window->currentCanvas();
        const QStringList families = QFontDatabase().families();
        // Two families are needed to tell the second entry from the fallback to the first.
        QVERIFY(families.size() >= 2);
        canvas->textFontFamily = families[1];
        auto *window =
            new TextToolWindow(rig.panelButton("Text"), rig.window.get(), rig.window->session());
        QComboBox *fonts = window->findChildren<QComboBox *>()[0];
        QCOMPARE(fonts->currentIndex(), 1);
        // Choosing the entry already shown still hands it to the canvas.
        canvas->textFontFamily = "Elsewhere";
        // activated is the signal for a choice by the user, and it comes even when the entry stays
        // the same. It is emitted by hand here because setCurrentIndex() does not send it.
        emit fonts->activated(1);
        QCOMPARE(canvas->textFontFamily, families[1]);
        fonts->setCurrentIndex(0);
        emit fonts->activated(0);
        QCOMPARE(canvas->textFontFamily, families[0]);
    }

    void textSizeFollowsTyping()
    {
        WindowRig rig;
        rig.window->show();
        ImageCanvas *canvas = rig.window->currentCanvas();
        auto *window =
            new TextToolWindow(rig.panelButton("Text"), rig.window.get(), rig.window->session());
        window->show();
        // lineEdit() is null unless the combo box is editable, so the size list has to stay
        // editable.
        QLineEdit *field = window->findChildren<QComboBox *>()[1]->lineEdit();
        field->selectAll();
        // Deletes the selected 18, which empties the field.
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(canvas->textFontSize, 18); // an empty field is no size
        // Each key counts at once: 2 gives size 2, and the 4 after it gives 24.
        QTest::keyClick(field, '2');
        QCOMPARE(canvas->textFontSize, 2);
        QTest::keyClick(field, '4');
        QCOMPARE(canvas->textFontSize, 24);
        // Text that is not a number leaves the last good size in force, and so does 0 further
        // down.
        QTest::keyClick(field, 'x');
        QCOMPARE(canvas->textFontSize, 24);
        field->setText("0");
        QCOMPARE(canvas->textFontSize, 24);
        field->setText("36");
        QCOMPARE(canvas->textFontSize, 36);
    }

    void textColorChoice()
    {
        WindowRig rig;
        ImageCanvas *canvas = rig.window->currentCanvas();
        canvas->textColor = QColor(1, 2, 3); // not offered: nothing is marked
        auto *window =
            new TextToolWindow(rig.panelButton("Text"), rig.window.get(), rig.window->session());
        // The colour window marks its first button in such a case; the text window marks none.
        QCOMPARE(checkedPictures(window), QStringList());
        buttonOf(window, "ICON_LINE_COLOR_RED")->click();
        QCOMPARE(canvas->textColor, QColor(255, 0, 0));
    }

    void boardColorWindow()
    {
        WindowRig rig;
        rig.window->show();
        // The mode comes first so that the current canvas, and with it the window's target, is the
        // board.
        rig.modeButton("Whiteboard")->click();
        ImageCanvas *board = rig.window->currentCanvas();
        ImageButton *anchor = rig.panelButton("Fill background");
        auto *window = new FillBackgroundToolWindow(anchor, rig.window.get(), rig.window->session(),
                                                    "Board", "Fill");
        QCOMPARE(window->size(), QSize(290, 45));
        QCOMPARE(labelsOf(window), (QStringList{"Board@8,2", "Fill@8,22"}));
        // White takes the first place here and there is no red.
        QCOMPARE(buttonsOf(window),
                 (QStringList{"ICON_FILL_COLOR_WHITE@130,20", "ICON_FILL_COLOR_BLACK@163,20",
                              "ICON_FILL_COLOR_YELLOW@196,20", "ICON_FILL_COLOR_SKY@229,20"}));
        QCOMPARE(checkedPictures(window), QStringList{"ICON_FILL_COLOR_WHITE"});

        buttonOf(window, "ICON_FILL_COLOR_SKY")->click();
        QCOMPARE(board->backgroundColor, QColor(0, 0, 255));
        // The picture need not be redrawn when click() returns, so this polls and lets events run
        // until the colour arrives or the wait ends.
        QTRY_COMPARE(board->copyDisplayImage().pixelColor(640, 360), QColor(0, 0, 255));
        // A new window can know the colour only from the canvas, which shows that the choice was
        // kept there.
        delete window;
        window = new FillBackgroundToolWindow(anchor, rig.window.get(), rig.window->session(),
                                              "Board", "Fill");
        QCOMPARE(checkedPictures(window), QStringList{"ICON_FILL_COLOR_SKY"});

        board->backgroundColor = QColor(9, 9, 9); // not offered: the first is marked
        delete window;
        window = new FillBackgroundToolWindow(anchor, rig.window.get(), rig.window->session(),
                                              "Board", "Fill");
        QCOMPARE(checkedPictures(window), QStringList{"ICON_FILL_COLOR_WHITE"});
    }

    void boardColorWindowWithoutARow()
    {
        WindowRig rig;
        auto *window =
            new FillBackgroundToolWindow(rig.panelButton("Fill background"), rig.window.get(),
                                         rig.window->session(), "Board", "");
        // With no buttons to hold, the window still keeps the height of one row.
        QCOMPARE(window->size(), QSize(290, 45));
        QCOMPARE(labelsOf(window), QStringList{"Board@8,2"});
        QCOMPARE(buttonsOf(window), QStringList());
        // Passes if the window gets through the mode change; there is no value to compare.
        rig.modeButton("Whiteboard")->click(); // nothing to mark
    }
};

// Widgets need a QApplication, which this macro creates; QTEST_GUILESS_MAIN would not provide one.
QTEST_MAIN(tst_DrawingToolWindows)
#include "tst_DrawingToolWindows.moc"
