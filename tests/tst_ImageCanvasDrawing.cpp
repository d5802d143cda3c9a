/*
 * Sends mouse gestures to the canvas and checks the pixels they leave in the annotation layer, a
 * transparent image kept apart from the picture, and in the composition that lays one over the
 * other. A test usually calls prepare(), picks a tool, drags or clicks, and reads layer(). The
 * composition takes up a drawing with the next autoRefresh(), so that call comes between a gesture
 * and a look at copyDisplayImage(). Text goes another way: a click opens an editor box, and its
 * content reaches the layer when the box is closed.
 */
#include "CanvasMouse.h"
#include "ImageCanvas.h"
#include "TestHome.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTextEdit>

namespace {

// Opaque primary colours survive the layer's premultiplied format exactly, and a smoothed or
// blended edge pixel does not equal them.
const QColor Red(255, 0, 0);
const QColor Sky(0, 0, 255);

// The bounding box of the pixels of one colour, or (with no colour) of every
// pixel that is not fully transparent.
QRect extent(const QImage &image, const QColor &color = QColor())
{
    // Starts as a null rectangle, which a union ignores. If no pixel matches, it is returned as it
    // is, so tests compare with QRect() to say that nothing was drawn.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (color.isValid() ? image.pixelColor(x, y) == color : qAlpha(image.pixel(x, y)) != 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class tst_ImageCanvasDrawing : public QObject
{
    Q_OBJECT
    TestHome home;

    // A 1280x720 white picture in a widget of its size: widget, output and
    // picture points coincide at the initial zoom.
    void prepare(ImageCanvas &canvas, QSize widget = {1280, 720})
    {
        // Shown, so that the text box lays out its text as the user sees it.
        canvas.resize(widget);
        canvas.show();
        // Replaces the 800x600 placeholder by a 1280x720 picture whatever the widget's size, so a
        // 640x360 widget shows it at half scale.
        canvas.fillBackground(Qt::white);
        canvas.penColor = Red;
        canvas.fillColor = Sky;
    }
    QImage layer(ImageCanvas &canvas) { return canvas.annotations.image(); }
    // A flag rather than a look at the pixels: a press with a drawing tool sets it before anything
    // is drawn, and erasing by hand leaves it set.
    bool present(ImageCanvas &canvas) { return canvas.annotations.isPresent(); }
    QTextEdit *editor(ImageCanvas &canvas) { return canvas.textEditor; }

private slots:
    void initialState()
    {
        ImageCanvas canvas;
        // The cast gives both sides the same type, which QCOMPARE requires.
        QCOMPARE(canvas.tool, int(TOOL_HAND));
        QCOMPARE(canvas.lineWidth, 2);
        QCOMPARE(canvas.penColor, QColor(Qt::black));
        QVERIFY(!canvas.fillEnabled);
        QCOMPARE(canvas.textFontFamily, QString("Arial"));
        QCOMPARE(canvas.textFontSize, 18);
        QCOMPARE(canvas.backgroundColor, QColor(Qt::white));
        QVERIFY(editor(canvas)->isHidden());
        QVERIFY(!present(canvas));
        // The placeholder picture's layer: its size, empty.
        QCOMPARE(layer(canvas).size(), QSize(800, 600));
        QCOMPARE(layer(canvas).format(), QImage::Format_ARGB32_Premultiplied);
    }

    void toolsDrawTheirShapes_data()
    {
        // pen lists points that must have the pen colour, filled those with the fill colour, and
        // clear those that must stay fully transparent.
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("fill");
        QTest::addColumn<Points>("path");
        QTest::addColumn<Points>("pen");
        QTest::addColumn<Points>("filled");
        QTest::addColumn<Points>("clear");
        QTest::addColumn<QRect>("bounds"); // of everything drawn, pen width included

        // A two-pixel pen on coordinate 100 covers pixels 99 and 100. The bounds therefore run
        // from column 99 to 300 and from row 99 to 150.
        QTest::newRow("line, both ends and the middle")
            << int(TOOL_LINE) << false << Points{{100, 100}, {300, 150}}
            << Points{{100, 100}, {200, 125}, {300, 150}} << Points{}
            << Points{{95, 100}, {305, 151}, {200, 140}} << QRect(99, 99, 202, 52);
        // Each move replaces the line of the move before, so the stretch towards (300,100) has to
        // be gone and just the vertical line in columns 99 and 100 remains.
        QTest::newRow("line shows only the last rubber band")
            << int(TOOL_LINE) << false << Points{{100, 100}, {300, 100}, {100, 300}}
            << Points{{100, 100}, {100, 200}, {100, 299}} << Points{}
            << Points{{200, 100}, {299, 100}} << QRect(99, 99, 2, 202);
        // Each move adds a segment from the previous position. The clear point (150,150) lies on
        // the straight line from press to release, which must not be drawn.
        QTest::newRow("freehand is a chain of segments")
            << int(TOOL_FREEHAND) << false << Points{{100, 100}, {200, 100}, {200, 200}}
            << Points{{150, 100}, {200, 100}, {200, 150}} << Points{}
            << Points{{150, 150}, {95, 100}} << QRect(99, 99, 102, 102);
        // The far edges run along x 300 and y 200, where the pen covers 299 and 300, 199 and 200;
        // that is why the corner is looked for at (299,199).
        QTest::newRow("rectangle outline, corners press and pointer less one")
            << int(TOOL_RECTANGLE) << false << Points{{100, 100}, {300, 200}}
            << Points{{100, 100}, {299, 100}, {100, 199}, {299, 199}} << Points{}
            << Points{{200, 150}, {95, 95}, {303, 203}} << QRect(99, 99, 202, 102);
        QTest::newRow("rectangle filled")
            << int(TOOL_RECTANGLE) << true << Points{{100, 100}, {300, 200}}
            << Points{{100, 100}, {299, 199}} << Points{{200, 150}, {110, 110}}
            << Points{{303, 203}} << QRect(99, 99, 202, 102);
        // Must give the same bounds as the drag down and right, so the shape does not depend on
        // the direction of the gesture.
        QTest::newRow("rectangle dragged up and left")
            << int(TOOL_RECTANGLE) << false << Points{{300, 200}, {100, 100}}
            << Points{{299, 199}, {100, 100}} << Points{} << Points{{200, 150}}
            << QRect(99, 99, 202, 102);
        QTest::newRow("ellipse inscribed in the rectangle")
            << int(TOOL_CIRCLE) << false << Points{{100, 100}, {300, 200}}
            << Points{{200, 100}, {100, 150}, {299, 150}, {200, 199}} << Points{}
            << Points{{103, 103}, {200, 150}, {296, 196}} << QRect(99, 99, 202, 102);
        QTest::newRow("ellipse filled")
            << int(TOOL_CIRCLE) << true << Points{{100, 100}, {300, 200}} << Points{{200, 100}}
            << Points{{200, 150}} << Points{{103, 103}} << QRect(99, 99, 202, 102);
        // From (100,300) to (500,300): shaft 40 wide to x 420, head 80 wide.
        QTest::newRow("arrow outline")
            << int(TOOL_ARROW) << false << Points{{100, 300}, {500, 300}}
            << Points{{300, 320}, {300, 280}, {420, 335}, {498, 300}} << Points{}
            << Points{{300, 300}, {440, 300}, {420, 350}} << QRect(99, 259, 401, 82);
        // (425,330) is inside the head but beside the shaft, whose half width is 20, while
        // (300,330) is beside the shaft and stays clear. Rows 259 to 340 are the head's 80 pixels
        // widened by the pen.
        QTest::newRow("arrow filled, shaft and head")
            << int(TOOL_ARROW) << true << Points{{100, 300}, {500, 300}}
            << Points{{300, 320}, {498, 300}} << Points{{300, 300}, {440, 300}, {425, 330}}
            << Points{{300, 330}, {420, 350}, {505, 300}} << QRect(99, 259, 401, 82);
        // From (300,100) to (300,400): corners (127,400) and (473,400).
        QTest::newRow("triangle outline, equilateral")
            << int(TOOL_TRIANGLE) << false << Points{{300, 100}, {300, 400}}
            << Points{{300, 101}, {128, 400}, {472, 400}, {300, 400}, {213, 250}} << Points{}
            << Points{{300, 300}, {120, 400}, {480, 400}, {300, 95}} << QRect(126, 100, 348, 301);
        // The press is the apex and the pointer the middle of the base. A height of 300 gives half
        // a base of 300 / √3, about 173, hence the corners at 127 and 473. At (200,150) the side
        // is merely 29 pixels from the axis, so that point is outside.
        QTest::newRow("triangle filled")
            << int(TOOL_TRIANGLE) << true << Points{{300, 100}, {300, 400}}
            << Points{{300, 101}, {128, 400}} << Points{{300, 300}, {300, 150}}
            << Points{{120, 400}, {200, 150}} << QRect(126, 100, 348, 301);
    }
    void toolsDrawTheirShapes()
    {
        QFETCH(int, tool);
        QFETCH(bool, fill);
        QFETCH(Points, path);
        QFETCH(Points, pen);
        QFETCH(Points, filled);
        QFETCH(Points, clear);
        QFETCH(QRect, bounds);
        ImageCanvas canvas;
        prepare(canvas);
        canvas.setTool(tool);
        canvas.fillEnabled = fill;
        drag(canvas, path);

        const QImage drawn = layer(canvas);
        for (const QPoint &p : pen)
            QVERIFY2(drawn.pixelColor(p) == Red,
                     qPrintable(QString("pen at %1,%2").arg(p.x()).arg(p.y())));
        for (const QPoint &p : filled)
            QVERIFY2(drawn.pixelColor(p) == Sky,
                     qPrintable(QString("fill at %1,%2").arg(p.x()).arg(p.y())));
        for (const QPoint &p : clear)
            QVERIFY2(qAlpha(drawn.pixel(p)) == 0,
                     qPrintable(QString("clear at %1,%2").arg(p.x()).arg(p.y())));
        QVERIFY(present(canvas));
        // Catches stray pixels that the listed points would miss.
        QCOMPARE(extent(drawn), bounds);

        // The composition puts the drawing over the picture.
        canvas.autoRefresh();
        // Widget, layer and composition share coordinates here, so the layer's point can be used
        // unchanged. Each row needs at least one pen point for this.
        QCOMPARE(canvas.copyDisplayImage().pixelColor(pen.first()), Red);
    }

    void lineWidthIsInPicturePixels()
    {
        ImageCanvas canvas;
        prepare(canvas);
        canvas.setTool(TOOL_LINE);
        canvas.lineWidth = 12;
        drag(canvas, {{100, 100}, {300, 100}});
        // Twelve rows, and square caps six pixels past each end.
        QCOMPARE(extent(layer(canvas), Red), QRect(QPoint(94, 94), QPoint(305, 105)));
        canvas.lineWidth = 0; // not positive: one pixel
        drag(canvas, {{100, 200}, {300, 200}});
        // The box spans both lines, so just its lower edge tells about the second one. The former
        // pen of 12 would have reached row 205.
        QCOMPARE(extent(layer(canvas), Red).bottom(), 200);
    }

    void eraserClearsASquareAtEachMove_data()
    {
        // The side is 4 x width + 3: 11 for 2, 15 for 3 and 51 for 12. It is odd, so the square
        // has a middle pixel that sits on the pointer.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("side");
        QTest::newRow("initial width 2") << 2 << 11;
        QTest::newRow("width 3") << 3 << 15;
        QTest::newRow("width 12") << 12 << 51;
    }
    void eraserClearsASquareAtEachMove()
    {
        QFETCH(int, width);
        QFETCH(int, side);
        ImageCanvas canvas;
        prepare(canvas);
        canvas.setTool(TOOL_RECTANGLE);
        canvas.fillEnabled = true;
        // Gives an opaque ground of 600x600 in which each erased pixel shows as a hole; the scan
        // below stays within it.
        drag(canvas, {{0, 0}, {600, 600}});
        canvas.setTool(TOOL_ERASE);
        canvas.lineWidth = width;
        drag(canvas, {{50, 50}, {200, 200}, {400, 300}});

        // Only the squares at the move positions, not the press or the way between.
        const QImage now = layer(canvas);
        QRegion holes;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 600; ++x)
                if (qAlpha(now.pixel(x, y)) == 0)
                    holes += QRect(x, y, 1, 1);
        // For side 11, h is 5, and the first square covers columns and rows 195 to 205.
        const int h = side / 2;
        QCOMPARE(holes, QRegion(QRect(200 - h, 200 - h, side, side)) +
                            QRegion(QRect(400 - h, 300 - h, side, side)));
        QVERIFY(present(canvas));
    }

    void eraserOverTheEdgeSkipsOutsidePixels()
    {
        ImageCanvas canvas;
        prepare(canvas);
        canvas.setTool(TOOL_ERASE);
        // At (1278,2) the 11-pixel square covers columns 1273 to 1283 and rows -3 to 7, so it
        // crosses two edges at once. The last two positions lie wholly outside the layer.
        drag(canvas, {{10, 10}, {1278, 2}, {-40, -40}, {3000, 3000}});
        QCOMPARE(layer(canvas).size(), QSize(1280, 720));
    }

    void pressWithoutMoveDrawsNothing_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("marksPresent");
        // Relies on the order of the tool values: from TOOL_FREEHAND to TOOL_TRIANGLE they are the
        // drawing tools, and the hand, eraser and text tools lie outside that range. A new tool
        // has to respect this or the condition must change.
        for (int tool = TOOL_HAND; tool <= TOOL_TEXT; ++tool)
            QTest::addRow("tool %d", tool)
                << tool << (tool >= TOOL_FREEHAND && tool <= TOOL_TRIANGLE);
    }
    void pressWithoutMoveDrawsNothing()
    {
        QFETCH(int, tool);
        QFETCH(bool, marksPresent);
        ImageCanvas canvas;
        prepare(canvas);
        canvas.setTool(tool);
        click(canvas, {200, 200});
        // With a drawing tool the press alone raises the flag although no pixel is coloured. A
        // click with the text tool opens a box and leaves the flag down until the commit.
        QCOMPARE(present(canvas), marksPresent);
        QCOMPARE(extent(layer(canvas), Red), QRect());
        canvas.setTool(TOOL_HAND); // commits an open text box, which is empty
        QCOMPARE(extent(layer(canvas), Red), QRect());
    }

    void eraseAllEmptiesTheLayerAndTheEraserNeverMarks()
    {
        ImageCanvas canvas;
        prepare(canvas);
        canvas.setTool(TOOL_LINE);
        drag(canvas, {{100, 100}, {300, 100}});
        canvas.setTool(TOOL_ERASE);
        drag(canvas, {{100, 100}, {200, 100}});
        QVERIFY(present(canvas)); // the eraser alone never clears it
        canvas.eraseAll();
        QVERIFY(!present(canvas));
        QCOMPARE(extent(layer(canvas), Red), QRect());
        // The eraser still selected here works on an empty layer, which must not make it count as
        // drawn on.
        drag(canvas, {{100, 100}, {200, 100}});
        QVERIFY(!present(canvas));
        canvas.autoRefresh();
        QCOMPARE(canvas.copyDisplayImage().pixelColor(150, 100), QColor(Qt::white));
    }

    void textIsCommitted_data()
    {
        QTest::addColumn<bool>("byToolChange");
        QTest::newRow("by a second click") << false;
        QTest::newRow("by another tool") << true;
    }
    void textIsCommitted()
    {
        QFETCH(bool, byToolChange);
        ImageCanvas canvas;
        prepare(canvas);
        canvas.setTool(TOOL_TEXT);
        canvas.setTextColor(Red);
        click(canvas, {100, 120});
        // One editor widget serves all text boxes, hidden on commit and shown again by a later
        // click, so this pointer stays usable to the end of the test.
        QTextEdit *box = editor(canvas);
        QVERIFY(!box->isHidden());
        QCOMPARE(box->geometry(), QRect(100, 120, 300, 300));
        // Text in the open box belongs to the editor and is not yet part of the layer.
        QVERIFY(!present(canvas));
        box->insertPlainText("Hello");
        canvas.setTool(TOOL_TEXT); // selecting the text tool again keeps the box open
        QVERIFY(!box->isHidden());

        if (byToolChange)
            canvas.setTool(TOOL_LINE);
        else
            click(canvas, {700, 500});
        QVERIFY(box->isHidden());
        QVERIFY(present(canvas));
        // Text is smoothed; its solid strokes have the text colour.
        const QRect text = extent(layer(canvas));
        // At least one pixel must be pure red, which smoothing alone would not give; the box
        // without a colour above also counts the translucent edges.
        QVERIFY(extent(layer(canvas), Red).isValid());
        QVERIFY2(QRect(100, 120, 300, 300).contains(text) && text.width() > 20,
                 qPrintable(QString("text at %1,%2 %3x%4")
                                .arg(text.x())
                                .arg(text.y())
                                .arg(text.width())
                                .arg(text.height())));
        // The box's text cursor goes back to the start.
        QCOMPARE(box->textCursor().position(), 0);
        // While a box is open, a click outside just commits it. The same click again, with no box
        // open, opens the next one.
        if (!byToolChange) {
            // The committing click opened no new box.
            click(canvas, {700, 500});
            QVERIFY(!box->isHidden());
        }
    }

    void textKeepsItsOnScreenSize()
    {
        // The same text in a widget half the picture's size is drawn twice as
        // large into the picture, so that it looks as it did in the box.
        QSize drawn[2];
        const QSize widgets[2] = {{1280, 720}, {640, 360}};
        for (int i = 0; i < 2; ++i) {
            ImageCanvas canvas;
            prepare(canvas, widgets[i]);
            canvas.textColor = Red;
            canvas.setTool(TOOL_TEXT);
            click(canvas, {50, 50});
            editor(canvas)->insertPlainText("WWW");
            canvas.setTool(TOOL_HAND);
            const QRect box = extent(layer(canvas));
            // In the half-size widget the click at (50,50) means picture point (100,100), hence
            // the factor i + 1.
            QVERIFY(box.left() >= 50 * (i + 1) && box.top() >= 50 * (i + 1));
            drawn[i] = box.size();
        }
        // The allowance of 4 pixels covers the rounding and smoothing of glyph edges at two
        // different scales.
        QVERIFY(qAbs(drawn[1].width() - 2 * drawn[0].width()) <= 4);
        QVERIFY(qAbs(drawn[1].height() - 2 * drawn[0].height()) <= 4);
    }

    void textBoxAtTheEdgeAndLongTextCommit_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QSize>("boxSize");
        QTest::addColumn<int>("length");
        QTest::newRow("empty box in the middle") << QPoint(400, 300) << QSize(300, 300) << 0;
        QTest::newRow("10000 characters") << QPoint(400, 300) << QSize(300, 300) << 10000;
        // The box is 300x300 at most and ends 5 pixels before the widget's edge. At x 1277 that
        // leaves 1280 - 1277 - 5 = -2, taken as 0; at x 1200 it leaves 75.
        QTest::newRow("3 pixels from the corner") << QPoint(1277, 717) << QSize(0, 0) << 40;
        QTest::newRow("near the right edge") << QPoint(1200, 100) << QSize(75, 300) << 40;
    }
    void textBoxAtTheEdgeAndLongTextCommit()
    {
        QFETCH(QPoint, at);
        QFETCH(QSize, boxSize);
        QFETCH(int, length);
        ImageCanvas canvas;
        prepare(canvas);
        canvas.setTool(TOOL_TEXT);
        click(canvas, at);
        QCOMPARE(editor(canvas)->size(), boxSize);
        editor(canvas)->insertPlainText(QString(length, QChar('x')));
        canvas.setTool(TOOL_FREEHAND);
        QVERIFY(editor(canvas)->isHidden());
        // Holds for the empty box as well: a commit marks the layer whether or not there was text.
        QVERIFY(present(canvas));
    }

    void drawingsFollowZoomAndTurns()
    {
        ImageCanvas canvas;
        prepare(canvas);
        canvas.zoomIn();
        canvas.zoomIn();
        canvas.zoomIn();
        QCOMPARE(canvas.viewState().zoomFactor, 4.0);
        canvas.setTool(TOOL_LINE);
        // 80 output pixels at zoom 4 around the centre: 20 picture pixels.
        drag(canvas, {{600, 360}, {680, 360}});
        canvas.autoRefresh();
        // The line runs from output column 600 to 680. One picture pixel of cap is 4 output
        // pixels, giving 596 to 683, and the two-pixel pen becomes the 8 rows 356 to 363.
        QCOMPARE(extent(canvas.copyDisplayImage(), Red), QRect(QPoint(596, 356), QPoint(683, 363)));

        canvas.zoomReset();
        canvas.autoRefresh();
        // The same line at its own size: picture columns 630 to 650 with a cap of one pixel, so
        // 629 to 650, and two rows.
        QCOMPARE(extent(canvas.copyDisplayImage(), Red), QRect(QPoint(629, 359), QPoint(650, 360)));

        // A quarter turn at zoom 1 shows the whole turned picture at 0.5625:
        // the line stands upright, shrunk, in the middle of the frame.
        canvas.rotate();
        canvas.autoRefresh();
        QCOMPARE(layer(canvas).size(), QSize(720, 1280));
        QCOMPARE(layer(canvas).format(), QImage::Format_ARGB32_Premultiplied);
        // The 22 pixels shrink to 22 x 0.5625, about 12, and the two rows to about one. Scaling
        // may blend edge pixels away from pure red, so length and position have some room.
        const QRect turned = extent(canvas.copyDisplayImage(), Red);
        QVERIFY2(turned.width() <= 2 && turned.height() >= 11 && turned.height() <= 13 &&
                     qAbs(turned.center().x() - 639) <= 2 && qAbs(turned.center().y() - 360) <= 2,
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(turned.x())
                                .arg(turned.y())
                                .arg(turned.width())
                                .arg(turned.height())));
    }

    void frameSizeChangeEmptiesTheLayer()
    {
        ImageCanvas canvas;
        prepare(canvas);
        canvas.setTool(TOOL_LINE);
        drag(canvas, {{100, 100}, {300, 100}});
        QImage small(640, 480, QImage::Format_RGB32);
        small.fill(Qt::white);
        // The layer has the picture's size, so a picture of another size brings a new, empty one.
        // The picture is composed on arrival, so no autoRefresh() is needed before the checks.
        canvas.stillImageCaptured(small);
        QCOMPARE(layer(canvas).size(), QSize(640, 480));
        QCOMPARE(extent(layer(canvas), Red), QRect());
        QCOMPARE(extent(canvas.copyDisplayImage(), Red), QRect());
        // New drawings go onto the new layer.
        canvas.setTool(TOOL_RECTANGLE);
        // Shown 1.5 times enlarged with bars of 160 pixels at the sides.
        drag(canvas, {{175, 15}, {205, 45}});
        // The press maps to ((175 - 160) / 1.5, 15 / 1.5) = (10,10), and the two-pixel pen starts
        // one pixel earlier.
        QCOMPARE(extent(layer(canvas), Red).topLeft(), QPoint(9, 9));
    }

    void fillBackgroundShowsAPlainPicture()
    {
        ImageCanvas canvas;
        canvas.fillBackground(QColor(255, 255, 0));
        QCOMPARE(canvas.backgroundColor, QColor(255, 255, 0));
        const QImage shown = canvas.copyDisplayImage();
        QCOMPARE(shown.size(), QSize(1280, 720));
        // The last pixel shows that the colour reaches the far corner. The canvas was not resized,
        // so the picture's size does not come from the widget.
        QCOMPARE(shown.pixelColor(1279, 719), QColor(255, 255, 0));
    }
};

QTEST_MAIN(tst_ImageCanvasDrawing)
#include "tst_ImageCanvasDrawing.moc"
