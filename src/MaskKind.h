#pragma once

// Masks of a canvas; the values are stored and compared as numbers.
enum MaskKind
{
    MASK_NONE = 0,
    MASK_CIRCLE = 1,
    MASK_RECTANGLE = 2,
    MASK_LEFT = 3,
    MASK_TOP = 4,
};
constexpr int MaskKindCount = 5;

// Indexed by MaskKind: the part of picture names such as "ICON_MASK_%1" and
// "OSD_MASK_%1" (none for MASK_NONE).
constexpr const char *MaskKindNames[MaskKindCount] = {"", "CIRCLE", "RECTANGLE", "LEFT", "TOP"};
