#pragma once

#include <QtGlobal>

class QFont;
class QString;

// Where a one-line caption's baseline goes so that its glyphs look centred in
// a band: the band's middle meets the middle of the glyphs' body, from the
// top of the tallest glyph down to the line most glyphs stand on. Latin
// descenders (g, p, y) hang below that line as they should; CJK glyphs,
// which fill their square below the baseline too, are centred whole. The
// line height of the font (taller for the CJK fallback fonts) plays no part.
class CaptionBaseline
{
public:
    // The baseline's y for a band of the given height starting at y = 0, on
    // the grid of device pixels (pixelRatio of them to a pixel).
    static qreal centred(const QFont &font, const QString &text, int bandHeight,
                         qreal pixelRatio = 1);
};
