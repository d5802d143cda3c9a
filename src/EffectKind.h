#pragma once

#include <QtGlobal>

// Colour effects of a canvas; the values are stored and compared as numbers.
enum EffectKind
{
    EFFECT_COLOR = 0,
    EFFECT_BW = 1,
    EFFECT_NEGATIVE = 2,
    EFFECT_MOSAIC = 3,
};
constexpr int EffectKindCount = 4;

// Indexed by EffectKind. The name forms picture names ("ICON_EFFECT_%1",
// "OSD_COLOR_%1"); the label is shown by the on-screen display, translated in
// its context.
struct EffectKindInfo
{
    const char *name;
    const char *label;
};
constexpr EffectKindInfo EffectKinds[EffectKindCount] = {
    {"COLOR", QT_TRANSLATE_NOOP("OSDProcessor", "Color")},
    {"BW", QT_TRANSLATE_NOOP("OSDProcessor", "B & W")},
    {"NEGATIVE", QT_TRANSLATE_NOOP("OSDProcessor", "Negative")},
    {"MOSAIC", QT_TRANSLATE_NOOP("OSDProcessor", "Mosaic")},
};
