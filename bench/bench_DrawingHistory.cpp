// The memory one undo step holds on a 3264x2448 layer, for typical edits and
// for Erase all, and the time the edit takes with its step recorded.
#include "AnnotationLayer.h"
#include "BenchSupport.h"

#include <QPen>
#include <QTextDocument>

#include <cmath>

namespace {

constexpr int Width = 3264;
constexpr int Height = 2448;

// The values double as the benchmark's argument, and the registered range runs from the first
// entry to the last, so a new kind belongs between those two and needs a case in edit().
enum Edit
{
    Line,
    Freehand,
    Rectangle,
    Eraser,
    Text,
    EraseAllSmall, // one small drawing
    EraseAllLarge, // 24 waves across the whole picture
};

// Records the whole path as one edit. The first point only anchors, so a path of fewer than two
// points draws nothing. Stroke tools get consecutive segments; other tools get each new point
// paired with path[0], as in dragging out a shape.
void stroke(AnnotationLayer &layer, int tool, const std::vector<QPoint> &path)
{
    const DrawToolInfo &info = drawToolInfo(tool);
    const QPen pen(Qt::red, 6, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    layer.beginEdit(info);
    for (std::size_t i = 1; i < path.size(); ++i)
        layer.draw(info, info.action == ToolAction::Stroke ? path[i - 1] : path[0], path[i], pen,
                   Qt::NoBrush);
    layer.endEdit();
}

// Needs at least two points, because the x step divides by points - 1. With length 1000 and 20
// points from x = 1000, the second x is 1000 + 1000 / 19 = 1052 and the last exactly 2000.
std::vector<QPoint> wave(QPoint from, int length, int amplitude, int points)
{
    std::vector<QPoint> path;
    for (int i = 0; i < points; ++i)
        path.emplace_back(from.x() + length * i / (points - 1),
                          from.y() + int(amplitude * std::sin(i * 0.4)));
    return path;
}

void edit(AnnotationLayer &layer, Edit kind)
{
    switch (kind) {
    case Line:
        stroke(layer, TOOL_LINE, wave({1000, 1000}, 1000, 200, 20));
        break;
    case Freehand:
        stroke(layer, TOOL_FREEHAND, wave({1000, 1000}, 600, 200, 60));
        break;
    case Rectangle:
        stroke(layer, TOOL_RECTANGLE, wave({1000, 800}, 800, 600, 20));
        break;
    case Eraser: {
        layer.beginEdit(drawToolInfo(TOOL_ERASE));
        for (const QPoint &p : wave({1000, 1000}, 600, 100, 30))
            layer.erase(p, 10);
        layer.endEdit();
        break;
    }
    case Text: {
        QTextDocument document;
        document.setPlainText("Photosynthesis: light + water + CO2");
        layer.drawText(document, {800, 600}, 3.0);
        break;
    }
    // Both kinds clear the layer the same way; they differ only in what BM_UndoStep drew
    // beforehand.
    case EraseAllSmall:
    case EraseAllLarge:
        layer.clear();
        break;
    }
}

void BM_UndoStep(benchmark::State &state)
{
    const Edit kind = Edit(state.range(0));
    AnnotationLayer layer;
    std::size_t stepBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        layer.reset(Width, Height);
        // Something to erase: a short line, or the pen's wave the eraser follows.
        if (kind == EraseAllSmall)
            stroke(layer, TOOL_LINE, {{1000, 1000}, {1400, 1100}});
        if (kind == Eraser)
            edit(layer, Freehand);
        if (kind == EraseAllLarge) {
            for (int y = 100; y < Height; y += 100)
                stroke(layer, TOOL_FREEHAND, wave({10, y}, Width - 20, 60, 200));
        }
        // Read after the preparatory strokes, so that their history is not counted in the step
        // measured below.
        const std::size_t held = layer.history().bytes();
        state.ResumeTiming();
        edit(layer, kind);
        state.PauseTiming();
        stepBytes = layer.history().bytes() - held;
        state.ResumeTiming();
    }
    // Four bytes a pixel: 3264 * 2448 * 4 = 31961088 bytes, against which the step's share is
    // taken.
    const std::size_t layerBytes = std::size_t(Width) * Height * 4;
    state.counters["step_KB"] = double(stepBytes) / 1024;
    state.counters["share_of_layer_%"] = 100.0 * double(stepBytes) / double(layerBytes);
    state.counters["steps_in_64MB"] =
        stepBytes ? double(DrawingHistory::DefaultByteBudget) / double(stepBytes) : 0;
}
BENCHMARK(BM_UndoStep)
    ->ArgName("edit")
    ->DenseRange(Line, EraseAllLarge)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
