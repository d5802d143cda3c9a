#pragma once

#include <QtGlobal>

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

// Indexed by MaskKind. The name forms picture names such as "ICON_MASK_%1" and
// "OSD_MASK_%1" (none for MASK_NONE); the label says what the mask's button
// does, translated in its context.
struct MaskKindInfo
{
    const char *name;
    const char *label;
};
constexpr MaskKindInfo MaskKinds[MaskKindCount] = {
    {"", ""},
    {"CIRCLE", QT_TRANSLATE_NOOP("MaskToolWindow", "Circle spotlight")},
    {"RECTANGLE", QT_TRANSLATE_NOOP("MaskToolWindow", "Rectangle spotlight")},
    {"LEFT", QT_TRANSLATE_NOOP("MaskToolWindow", "Cover the left half")},
    {"TOP", QT_TRANSLATE_NOOP("MaskToolWindow", "Cover the top half")},
};
