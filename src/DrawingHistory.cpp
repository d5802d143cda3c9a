/*
 * Keeps undo and redo steps for a drawing layer of 32-bit pixels, storing only what changed.
 * record() compares the layer before and after a command and keeps the runs of changed pixels with
 * their old and new values; undo() and redo() write one of the two sets back through apply().
 * Steps below done can be undone, those from done on redone. Each step notes the turns at its
 * time, so turn() must be called whenever the layer is turned a quarter clockwise.
 */
#include "DrawingHistory.h"

#include <algorithm>
#include <cstring>

namespace {

// The scan looks this far past the last change: changed pixels at 10 and 18 share a span, those at
// 10 and 19 do not.
constexpr int Gap = 8;

const quint32 *row(const QImage &image, int y)
{
    return reinterpret_cast<const quint32 *>(image.constScanLine(y));
}

// The pixels of the spans, or nothing when all of them are transparent.
template <typename Span>
std::vector<quint32> gather(const QImage &image, const std::vector<Span> &spans)
{
    std::vector<quint32> pixels;
    if (image.isNull())
        return pixels;
    for (const Span &span : spans)
        pixels.insert(pixels.end(), row(image, span.y) + span.left,
                      row(image, span.y) + span.right + 1);
    // An empty result tells apply() to write zeros, so a first stroke on an empty layer stores
    // only its new pixels.
    if (std::all_of(pixels.begin(), pixels.end(), [](quint32 p) { return p == 0; }))
        pixels.clear();
    return pixels;
}

} // namespace

DrawingHistory::DrawingHistory(int maxSteps, std::size_t byteBudget)
    : maxSteps(maxSteps), byteBudget(byteBudget)
{
}

void DrawingHistory::record(const QImage &before, const QImage &after, bool presentBefore,
                            bool presentAfter)
{
    // A null image is a missing layer and counts as transparent. Two images of different sizes
    // cannot be compared, and nothing is recorded.
    const QImage &some = before.isNull() ? after : before;
    if (some.isNull() || (!before.isNull() && !after.isNull() && before.size() != after.size()))
        return;
    const int width = some.width();
    const std::vector<quint32> none(std::size_t(width), 0u);
    const auto line = [&](const QImage &image, int y) {
        return image.isNull() ? none.data() : row(image, y);
    };
    Step step{some.size(), turns, {}, {}, {}, presentBefore, presentAfter};
    for (int y = 0; y < some.height(); ++y) {
        const quint32 *a = line(before, y);
        const quint32 *b = line(after, y);
        if (std::memcmp(a, b, std::size_t(width) * sizeof(quint32)) == 0)
            continue;
        // Runs of changed pixels, joined across short unchanged gaps: a span
        // costs as much as three pixels.
        int x = 0;
        while (x < width) {
            while (x < width && a[x] == b[x])
                ++x;
            if (x == width)
                break;
            const int left = x;
            int last = x;
            for (; x < width && x - last <= Gap; ++x)
                if (a[x] != b[x])
                    last = x;
            step.spans.push_back({y, left, last});
            x = last + 1;
        }
    }
    // A command that changed nothing ends here, before the redo steps are dropped.
    if (step.spans.empty())
        return;
    step.before = gather(before, step.spans);
    step.after = gather(after, step.spans);

    // A new step replaces whatever was undone: with five steps and done at 3, two go and the new
    // one becomes the fourth.
    while (steps.size() > done) {
        held -= steps.back().bytes();
        steps.pop_back();
    }
    // Counted before the move, which takes the pixels out of step.
    held += step.bytes();
    steps.push_back(std::move(step));
    done = steps.size();
    // The oldest steps go first. A step larger than the whole budget goes too, leaving the history
    // empty.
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

void DrawingHistory::apply(const Step &step, const std::vector<quint32> &pixels,
                           QImage &layer) const
{
    // Quarter turns made since the recording. Adding 4 keeps the difference from going negative: 1
    // now and 3 then give 2.
    const int quarters = (turns - step.turns + 4) % 4;
    const QSize size = quarters % 2 ? step.layerSize.transposed() : step.layerSize;
    if (size != layer.size())
        return;
    const int w = step.layerSize.width();
    const int h = step.layerSize.height();
    // Where pixel (x, y) of the layer at the time is now: each clockwise
    // quarter turn of a w x h layer takes it to (h - 1 - y, x).
    const auto place = [&](int x, int y) -> quint32 & {
        // In a 4 x 3 layer turned once, pixel (0, 0) lands at (2, 0), the top right corner of the
        // 3 x 4 layer.
        int tx = x;
        int ty = y;
        switch (quarters) {
        case 1:
            tx = h - 1 - y;
            ty = x;
            break;
        case 2:
            tx = w - 1 - x;
            ty = h - 1 - y;
            break;
        case 3:
            tx = y;
            ty = w - 1 - x;
            break;
        }
        return reinterpret_cast<quint32 *>(layer.scanLine(ty))[tx];
    };
    std::size_t i = 0;
    for (const Span &span : step.spans) {
        const std::size_t length = std::size_t(span.right - span.left + 1);
        if (quarters == 0) {
            quint32 *target = reinterpret_cast<quint32 *>(layer.scanLine(span.y)) + span.left;
            if (pixels.empty())
                std::fill(target, target + length, 0u);
            else
                std::memcpy(target, pixels.data() + i, length * sizeof(quint32));
        } else {
            // One or three quarter turns make the span a column and two reverse it, so its pixels
            // cannot be copied as a block.
            for (int x = span.left; x <= span.right; ++x)
                place(x, span.y) = pixels.empty() ? 0u : pixels[i + std::size_t(x - span.left)];
        }
        i += length;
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
    // The count can restart at 0 because no step is left that was recorded against the old one.
    turns = 0;
}
