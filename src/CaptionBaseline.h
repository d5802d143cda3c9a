#pragma once

#include <QFont>
#include <QString>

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
    // The same for a caption painted again and again: the glyph outlines are
    // built only when the font or the text differ from the last call's.
    qreal cached(const QFont &font, const QString &text, int bandHeight, qreal pixelRatio = 1);

private:
    // Where the middle of the glyphs' body lies, above (negative) or below
    // the baseline.
    static qreal bodyMiddle(const QFont &font, const QString &text);
    static qreal placed(qreal middle, int bandHeight, qreal pixelRatio);

    bool measured = false;
    QFont measuredFont;
    QString measuredText;
    qreal middle = 0;
};
