#pragma once

#include <QRect>
#include <QtGlobal>

// What a still canvas's refresh tick does. Composing a large photograph costs
// tens of milliseconds, so a tick composes only when something the composition
// reads has changed since the last still composition, and otherwise repaints
// only while the on-screen display changes by itself (and once after, so an
// indicator that expires goes away).
class StillRefresh
{
public:
    // What a composition reads, as it stood.
    struct Inputs
    {
        qint64 picture = 0;  // cache key of the raw picture
        qint64 drawings = 0; // cache key of the annotation layer
        bool drawingsShown = false;
        int rotation = 0;
        QRect crop;
        int effect = 0;
        int mask = 0;
        bool frozen = false; // composes nothing different, but shows the freeze indicator

        bool operator==(const Inputs &other) const;
        bool operator!=(const Inputs &other) const { return !(*this == other); }
    };

    enum Action
    {
        Nothing,
        Repaint,
        Compose
    };

    // A still composition has just read these inputs.
    void composed(const Inputs &inputs);
    // One tick. An armed snapshot writer takes its picture from a composition,
    // so it composes whatever changed.
    Action tick(const Inputs &now, bool snapshotArmed, bool overlayChanging);

private:
    Inputs last;
    bool known = false;
    bool overlayWasChanging = false;
};
