#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>
#include <deque>
#include <vector>

// The undo and redo steps of one drawing layer. A step keeps, row by row,
// only the run of pixels an edit changed, before and after, so a stroke on
// a large picture costs little, even a long diagonal one. The layer turns
// with the picture: steps recorded before a quarter turn are turned as they
// are applied.
class DrawingHistory
{
public:
    static constexpr int DefaultMaxSteps = 100;
    static constexpr std::size_t DefaultByteBudget = std::size_t(64) << 20;

    explicit DrawingHistory(int maxSteps = DefaultMaxSteps,
                            std::size_t byteBudget = DefaultByteBudget);

    // One edit that turned the layer before into after (32-bit, one size; a
    // null image stands for a fully transparent layer). Nothing changed is no
    // step. Drops what could be redone, then the oldest steps while over the
    // step count or the byte budget.
    void record(const QImage &before, const QImage &after, bool presentBefore, bool presentAfter);
    // Puts the last done step's "before" pixels (or the next step's "after"
    // pixels) back into layer; false when there is none.
    bool undo(QImage &layer, bool &present);
    bool redo(QImage &layer, bool &present);
    // A quarter turn clockwise of the layer.
    void turn();
    void clear();

    int undoSteps() const { return int(done); }
    int redoSteps() const { return int(steps.size() - done); }
    // The memory the steps hold.
    std::size_t bytes() const { return held; }

private:
    struct Span
    {
        int y;
        int left;
        int right; // inclusive
    };
    struct Step
    {
        QSize layerSize; // as it was at the time
        int turns;       // quarter turns of the layer at the time
        std::vector<Span> spans;
        std::vector<quint32> before; // empty: fully transparent
        std::vector<quint32> after;
        bool presentBefore;
        bool presentAfter;
        std::size_t bytes() const
        {
            return spans.size() * sizeof(Span) + (before.size() + after.size()) * sizeof(quint32);
        }
    };
    void apply(const Step &step, const std::vector<quint32> &pixels, QImage &layer) const;
    void dropFront();

    std::deque<Step> steps;
    std::size_t done = 0; // the steps before this index are applied
    std::size_t held = 0;
    int turns = 0;
    const int maxSteps;
    const std::size_t byteBudget;
};
