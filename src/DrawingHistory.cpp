#include "DrawingHistory.h"

#include <QTransform>

#include <algorithm>
#include <cstring>

namespace {

// Where a rectangle of a w x h layer lands after one clockwise quarter turn.
QRect turned(QRect r, QSize &size)
{
    const QRect out(size.height() - 1 - r.bottom(), r.left(), r.height(), r.width());
    size.transpose();
    return out;
}

bool transparent(const QImage &pixels)
{
    for (int y = 0; y < pixels.height(); ++y) {
        const quint32 *row = reinterpret_cast<const quint32 *>(pixels.constScanLine(y));
        if (std::any_of(row, row + pixels.width(), [](quint32 p) { return p != 0; }))
            return false;
    }
    return true;
}

} // namespace

DrawingHistory::DrawingHistory(int maxSteps, std::size_t byteBudget)
    : maxSteps(maxSteps), byteBudget(byteBudget)
{
}

void DrawingHistory::record(QRect rect, QSize layerSize, const QImage &before, const QImage &after,
                            bool presentBefore, bool presentAfter)
{
    if (rect.isEmpty() || before.size() != rect.size())
        return;
    while (steps.size() > done) {
        held -= steps.back().bytes();
        steps.pop_back();
    }
    Step step{rect, layerSize, turns, before, after, presentBefore, presentAfter};
    if (!after.isNull() && transparent(after))
        step.after = QImage();
    held += step.bytes();
    steps.push_back(std::move(step));
    done = steps.size();
    while (!steps.empty() && (int(steps.size()) > maxSteps || held > byteBudget))
        dropFront();
}

void DrawingHistory::dropFront()
{
    held -= steps.front().bytes();
    steps.pop_front();
    if (done > 0)
        --done;
}

bool DrawingHistory::undo(QImage &layer, bool &present)
{
    if (done == 0)
        return false;
    const Step &step = steps[--done];
    apply(step, step.before, layer);
    present = step.presentBefore;
    return true;
}

bool DrawingHistory::redo(QImage &layer, bool &present)
{
    if (done == steps.size())
        return false;
    const Step &step = steps[done++];
    apply(step, step.after, layer);
    present = step.presentAfter;
    return true;
}

void DrawingHistory::apply(const Step &step, const QImage &pixels, QImage &layer) const
{
    const int quarters = (turns - step.turns + 4) % 4;
    QSize size = step.layerSize;
    QRect rect = step.rect;
    for (int i = 0; i < quarters; ++i)
        rect = turned(rect, size);
    if (size != layer.size())
        return;
    QImage patch = pixels;
    if (!patch.isNull() && quarters != 0)
        patch = patch.transformed(QTransform().rotate(90 * quarters), Qt::FastTransformation);
    const std::size_t rowBytes = std::size_t(rect.width()) * 4;
    for (int y = 0; y < rect.height(); ++y) {
        uchar *row = layer.scanLine(rect.top() + y) + std::size_t(rect.left()) * 4;
        if (patch.isNull())
            std::memset(row, 0, rowBytes);
        else
            std::memcpy(row, patch.constScanLine(y), rowBytes);
    }
}

void DrawingHistory::turn()
{
    turns = (turns + 1) % 4;
}

void DrawingHistory::clear()
{
    steps.clear();
    done = 0;
    held = 0;
    turns = 0;
}
