#include "CanvasMouse.h"
#include "DrawingHistory.h"
#include "ImageCanvas.h"
#include "TestHome.h"

#include <QPainter>
#include <QTest>
#include <QTextEdit>

namespace {

const QColor Red(255, 0, 0);
const QColor Sky(0, 0, 255);

// Not a tool: the Erase all button.
constexpr int EraseAll = -1;

QImage turnedBy(const QImage &image, int quarters)
{
    return image.transformed(QTransform().rotate(90 * (quarters % 4)), Qt::FastTransformation);
}

QImage emptyLayer(QSize size)
{
    QImage empty(size, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    return empty;
}

// A block step: 40 rows of 40 pixels after, transparent before.
constexpr int BlockStepBytes = 40 * 3 * 4 + 40 * 40 * 4;

} // namespace

class tst_DrawingUndo : public QObject
{
    Q_OBJECT
    TestHome home;

    // A 1280x720 white picture in a widget of its size: widget, output and
    // picture points coincide at the initial zoom.
    void prepare(ImageCanvas &canvas)
    {
        canvas.resize(1280, 720);
        canvas.show();
        canvas.fillBackground(Qt::white);
        canvas.penColor = Red;
        canvas.fillColor = Sky;
        canvas.lineWidth = 4;
    }
    QImage layer(ImageCanvas &canvas) { return canvas.annotations.image().copy(); }
    bool present(ImageCanvas &canvas) { return canvas.annotations.isPresent(); }
    const DrawingHistory &history(ImageCanvas &canvas) { return canvas.annotations.history(); }

    // One edit by the tool (or Erase all) along the path.
    void edit(ImageCanvas &canvas, int tool, const Points &path)
    {
        if (tool == EraseAll) {
            canvas.eraseAll();
            return;
        }
        canvas.setTool(tool);
        if (tool != TOOL_TEXT) {
            drag(canvas, path);
            return;
        }
        click(canvas, path.first());
        canvas.textEditor->insertPlainText("Undo me");
        canvas.setTool(TOOL_HAND); // commits the text
    }

private slots:
    void everyEditUndoesAndRedoesExactly_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<Points>("path");
        const Points corner{{700, 400}, {1000, 600}};
        QTest::newRow("line") << int(TOOL_LINE) << false << corner;
        QTest::newRow("line moved twice")
            << int(TOOL_LINE) << false << Points{{700, 400}, {1200, 700}, {900, 420}};
        QTest::newRow("freehand") << int(TOOL_FREEHAND) << false
                                  << Points{{700, 400}, {800, 450}, {760, 600}};
        QTest::newRow("rectangle") << int(TOOL_RECTANGLE) << false << corner;
        QTest::newRow("filled rectangle over the first line")
            << int(TOOL_RECTANGLE) << true << Points{{50, 50}, {400, 300}};
        QTest::newRow("circle") << int(TOOL_CIRCLE) << true << corner;
        QTest::newRow("arrow") << int(TOOL_ARROW) << false << corner;
        QTest::newRow("triangle") << int(TOOL_TRIANGLE) << true << corner;
        QTest::newRow("eraser across the first line")
            << int(TOOL_ERASE) << false << Points{{150, 60}, {150, 100}, {160, 140}};
        QTest::newRow("text") << int(TOOL_TEXT) << false << Points{{700, 400}};
        QTest::newRow("erase all") << EraseAll << false << Points{};
    }
    void everyEditUndoesAndRedoesExactly()
    {
        QFETCH(int, tool);
        QFETCH(bool, filled);
        QFETCH(Points, path);
        ImageCanvas canvas;
        prepare(canvas);
        canvas.fillEnabled = filled;
        canvas.setTextColor(Red);
        // An earlier drawing the edit must leave as it was.
        edit(canvas, TOOL_LINE, {{100, 100}, {200, 100}});
        const QImage before = layer(canvas);
        QCOMPARE(history(canvas).undoSteps(), 1);

        edit(canvas, tool, path);
        const QImage after = layer(canvas);
        const bool presentAfter = present(canvas);
        QVERIFY(after != before);
        QCOMPARE(history(canvas).undoSteps(), 2);

        for (int round = 0; round < 2; ++round) {
            QVERIFY(canvas.undo());
            QCOMPARE(layer(canvas), before);
            QVERIFY(present(canvas));
            QCOMPARE(history(canvas).redoSteps(), 1);
            QVERIFY(canvas.redo());
            QCOMPARE(layer(canvas), after);
            QCOMPARE(present(canvas), presentAfter);
            QVERIFY(!canvas.redo());
        }
        // The first line, then nothing.
        QVERIFY(canvas.undo());
        QVERIFY(canvas.undo());
        QCOMPARE(layer(canvas), emptyLayer(before.size()));
        QVERIFY(!present(canvas));
        QVERIFY(!canvas.undo());
    }

    // A step keeps the changed rectangle, not a copy of the layer.
    void stepsHoldOnlyTheChangedPixels()
    {
        ImageCanvas canvas;
        prepare(canvas);
        canvas.lineWidth = 1;
        edit(canvas, TOOL_LINE, {{100, 100}, {300, 100}});
        const std::size_t layerBytes = std::size_t(layer(canvas).sizeInBytes());
        // The line's box of about 201 x 1 pixels, before (transparent) and after.
        QVERIFY2(history(canvas).bytes() <= 2 * 205 * 5 * 4,
                 qPrintable(QString::number(history(canvas).bytes())));
        // Rows, not the bounding box: a diagonal across the picture.
        edit(canvas, TOOL_LINE, {{0, 0}, {1279, 719}});
        QVERIFY2(history(canvas).bytes() < layerBytes / 100,
                 qPrintable(QString::number(history(canvas).bytes())));
        // Erase all keeps the drawn pixels only: the after-state is known empty.
        edit(canvas, EraseAll, {});
        QVERIFY(history(canvas).bytes() < layerBytes / 100);
        // A hand drag or a press without a move changes nothing and is no step.
        edit(canvas, TOOL_HAND, {{500, 500}, {600, 600}});
        edit(canvas, TOOL_CIRCLE, {{500, 500}});
        edit(canvas, EraseAll, {});
        QCOMPARE(history(canvas).undoSteps(), 3);
    }

    void aNewEditDropsWhatCouldBeRedone()
    {
        ImageCanvas canvas;
        prepare(canvas);
        edit(canvas, TOOL_LINE, {{100, 100}, {300, 100}});
        const QImage first = layer(canvas);
        edit(canvas, TOOL_RECTANGLE, {{400, 400}, {500, 500}});
        QVERIFY(canvas.undo());
        edit(canvas, TOOL_CIRCLE, {{600, 300}, {700, 350}});
        QVERIFY(!canvas.redo());
        QCOMPARE(history(canvas).undoSteps(), 2);
        QVERIFY(canvas.undo());
        QCOMPARE(layer(canvas), first);
    }

    // Zoom and pan leave the layer alone; quarter turns turn it, and steps
    // drawn before a turn land on the turned pixels.
    void undoAfterZoomPanAndTurns_data()
    {
        QTest::addColumn<int>("quarters");
        QTest::addColumn<bool>("zoomAndPan");
        QTest::newRow("zoom and pan") << 0 << true;
        QTest::newRow("one quarter turn") << 1 << false;
        QTest::newRow("two quarter turns") << 2 << false;
        QTest::newRow("three quarter turns, zoomed and panned") << 3 << true;
        QTest::newRow("a whole turn") << 4 << false;
    }
    void undoAfterZoomPanAndTurns()
    {
        QFETCH(int, quarters);
        QFETCH(bool, zoomAndPan);
        ImageCanvas canvas;
        prepare(canvas);
        // Off centre and lopsided, so that a wrong turn shows.
        edit(canvas, TOOL_FREEHAND, {{100, 80}, {400, 90}, {420, 200}});
        const QImage freehand = layer(canvas);
        QVERIFY(canvas.undo());
        const QImage none = layer(canvas);
        QVERIFY(canvas.redo());
        edit(canvas, TOOL_RECTANGLE, {{900, 500}, {1200, 650}});
        const QImage both = layer(canvas);
        for (int i = 0; i < quarters; ++i)
            canvas.rotate();
        if (zoomAndPan) {
            canvas.zoomIn();
            canvas.zoomIn();
            edit(canvas, TOOL_HAND, {{600, 300}, {500, 200}});
        }
        QCOMPARE(layer(canvas), turnedBy(both, quarters));

        QVERIFY(canvas.undo());
        QCOMPARE(layer(canvas), turnedBy(freehand, quarters));
        QVERIFY(canvas.undo());
        QCOMPARE(layer(canvas), turnedBy(none, quarters));
        // Redone after one more turn.
        canvas.rotate();
        QVERIFY(canvas.redo());
        QVERIFY(canvas.redo());
        QCOMPARE(layer(canvas), turnedBy(both, quarters + 1));

        // An edit on the turned layer, undone after turning back.
        const QImage turnedBoth = layer(canvas);
        // Near the middle, on the picture however it stands.
        edit(canvas, TOOL_LINE, {{560, 300}, {700, 420}});
        QVERIFY(layer(canvas) != turnedBoth);
        for (int i = quarters + 1; i % 4 != 0; ++i)
            canvas.rotate();
        QVERIFY(canvas.undo());
        QCOMPARE(layer(canvas), turnedBy(turnedBoth, (4 - (quarters + 1) % 4) % 4));
    }

    // The drawings of another picture size are gone with their history.
    void aFrameSizeChangeEndsTheHistory()
    {
        ImageCanvas canvas;
        prepare(canvas);
        edit(canvas, TOOL_LINE, {{100, 100}, {300, 100}});
        edit(canvas, TOOL_LINE, {{100, 200}, {300, 200}});
        QVERIFY(canvas.undo());
        // A frame of the same size keeps it.
        canvas.fillBackground(Qt::yellow);
        QCOMPARE(history(canvas).undoSteps(), 1);
        QCOMPARE(history(canvas).redoSteps(), 1);

        QImage small(640, 480, QImage::Format_RGB32);
        small.fill(Qt::white);
        canvas.stillImageCaptured(small);
        QVERIFY(!canvas.undo());
        QVERIFY(!canvas.redo());
        QCOMPARE(history(canvas).bytes(), std::size_t(0));
        QCOMPARE(layer(canvas), emptyLayer({640, 480}));
    }

    // The oldest steps go first, by count and by bytes; the rest still undo.
    void historyIsBounded_data()
    {
        QTest::addColumn<int>("maxSteps");
        QTest::addColumn<int>("budget");
        QTest::addColumn<int>("kept");
        QTest::newRow("the default keeps more than 50")
            << DrawingHistory::DefaultMaxSteps << int(DrawingHistory::DefaultByteBudget)
            << DrawingHistory::DefaultMaxSteps;
        QTest::newRow("by count") << 50 << int(DrawingHistory::DefaultByteBudget) << 50;
        QTest::newRow("by bytes") << 100 << BlockStepBytes * 7 + 100 << 7;
    }
    void historyIsBounded()
    {
        QFETCH(int, maxSteps);
        QFETCH(int, budget);
        QFETCH(int, kept);
        QVERIFY(DrawingHistory::DefaultMaxSteps >= 50);
        DrawingHistory history(maxSteps, std::size_t(budget));
        QImage layer = emptyLayer({1283, 700});
        const int edits = 120;
        // Each edit paints one 40 x 40 block of its own on a transparent place.
        const auto block = [](int i) { return QRect((i % 30) * 42, (i / 30) * 42, 40, 40); };
        for (int i = 0; i < edits; ++i) {
            const QImage before = layer.copy();
            QPainter(&layer).fillRect(block(i), QColor(i + 1, 0, 0));
            history.record(before, layer, true, true);
        }
        QCOMPARE(history.undoSteps(), kept);
        QCOMPARE(history.bytes(), std::size_t(kept) * BlockStepBytes);
        bool present = true;
        for (int i = 0; i < kept; ++i)
            QVERIFY(history.undo(layer, present));
        QVERIFY(!history.undo(layer, present));
        const int first = edits - kept;
        QCOMPARE(layer.pixel(block(first - 1).center()), qRgb(first, 0, 0));
        QCOMPARE(layer.pixel(block(first).center()), 0u);
    }
};

QTEST_MAIN(tst_DrawingUndo)
#include "tst_DrawingUndo.moc"
