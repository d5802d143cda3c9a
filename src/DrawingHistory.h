#pragma once

#include <QImage>
#include <QRect>

#include <cstddef>
#include <deque>

// The undo and redo steps of one drawing layer. A step keeps only the pixels
// of the rectangle an edit changed, before and after, so a stroke on a large
// picture costs little. The layer turns with the picture: steps recorded
// before a quarter turn are turned as they are applied.
class DrawingHistory
{
public:
    static constexpr int DefaultMaxSteps = 100;
    static constexpr std::size_t DefaultByteBudget = std::size_t(64) << 20;

    explicit DrawingHistory(int maxSteps = DefaultMaxSteps,
                            std::size_t byteBudget = DefaultByteBudget);

    // One edit that changed rect of a layer of layerSize from the pixels
    // before to those after (null: fully transparent). Drops what could be
    // redone, then the oldest steps while over the step count or the byte budget.
    void record(QRect rect, QSize layerSize, const QImage &before, const QImage &after,
                bool presentBefore, bool presentAfter);
    // Put the last recorded step's "before" pixels (or the next step's "after"
    // pixels) back into layer; false when there is none.
    bool undo(QImage &layer, bool &present);
    bool redo(QImage &layer, bool &present);
    // A quarter turn clockwise of the layer.
    void turn();
    void clear();

    int undoSteps() const { return int(done); }
    int redoSteps() const { return int(steps.size() - done); }
    // The pixel memory the steps hold.
    std::size_t bytes() const { return held; }

private:
    struct Step
    {
        QRect rect; // in the layer as it was at the time
        QSize layerSize;
        int turns; // quarter turns of the layer at the time
        QImage before;
        QImage after; // null: fully transparent
        bool presentBefore;
        bool presentAfter;
        std::size_t bytes() const
        {
            return std::size_t(before.sizeInBytes() + after.sizeInBytes());
        }
    };
    void apply(const Step &step, const QImage &pixels, QImage &layer) const;
    void dropFront();

    std::deque<Step> steps;
    std::size_t done = 0; // steps before this index are applied
    std::size_t held = 0;
    int turns = 0;
    const int maxSteps;
    const std::size_t byteBudget;
};
