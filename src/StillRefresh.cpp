/*
 * Each tick compares the canvas's present inputs with those last passed to composed(), which the
 * caller must report or ticks keep answering Compose.
 */
#include "StillRefresh.h"

bool StillRefresh::Inputs::operator==(const Inputs &other) const
{
    return picture == other.picture && drawings == other.drawings &&
           drawingsShown == other.drawingsShown && rotation == other.rotation &&
           crop == other.crop && effect == other.effect && mask == other.mask &&
           frozen == other.frozen;
}

void StillRefresh::composed(const Inputs &inputs)
{
    last = inputs;
    known = true;
}

StillRefresh::Action StillRefresh::tick(const Inputs &now, bool snapshotArmed, bool overlayChanging)
{
    const bool repaint = overlayChanging || overlayWasChanging;
    // Stored before the early return, so ticks that compose also track the overlay.
    overlayWasChanging = overlayChanging;
    if (snapshotArmed || !known || now != last)
        return Compose;
    return repaint ? Repaint : Nothing;
}
