/*
 * Computes a caption's baseline in two stages: bodyMiddle measures the glyph outlines relative to
 * the baseline, and placed fits that middle into the band. The measuring is the costly stage, so
 * cached keeps its result, while the band height and pixel ratio are applied afresh on each call.
 */
#include "CaptionBaseline.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

qreal CaptionBaseline::centred(const QFont &font, const QString &text, int bandHeight,
                               qreal pixelRatio)
{
    return placed(bodyMiddle(font, text), bandHeight, pixelRatio);
}

qreal CaptionBaseline::cached(const QFont &font, const QString &text, int bandHeight,
                              qreal pixelRatio)
{
    if (!measured || text != measuredText || font != measuredFont) {
        middle = bodyMiddle(font, text);
        measuredFont = font;
        measuredText = text;
        measured = true;
    }
    return placed(middle, bandHeight, pixelRatio);
}

qreal CaptionBaseline::placed(qreal middle, int bandHeight, qreal pixelRatio)
{
    // For a band of 30, a middle of -5.3 and a ratio of 2, 20.3 becomes 40.6 device pixels,
    // rounded to 41, which gives 20.5.
    return std::round((bandHeight / 2.0 - middle) * pixelRatio) / pixelRatio;
}

qreal CaptionBaseline::bodyMiddle(const QFont &font, const QString &text)
{
    // Glyph by glyph from their outlines, through the fallback fonts that
    // draw them (the font metrics' ink boxes are rounded outwards).
    qreal top = 0;
    std::vector<qreal> bottoms;
    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair is one glyph and is outlined whole; i then skips its second half.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QPainterPath outline;
        outline.addText(0, 0, font, text.mid(i, length));
        const QRectF ink = outline.boundingRect();
        i += length - 1;
        if (ink.isEmpty())
            continue; // a space
        top = std::min(top, ink.top());
        bottoms.push_back(ink.bottom());
    }
    if (bottoms.empty())
        return -QFontMetricsF(font).ascent() / 2.0;
    // The median: one descender does not lift a Latin caption.
    std::nth_element(bottoms.begin(), bottoms.begin() + bottoms.size() / 2, bottoms.end());
    // Bottoms of 0, 0 and 3 give 0. Glyphs that end above the baseline, such as a dash, still
    // count down to it.
    const qreal bottom = std::max<qreal>(0, bottoms[bottoms.size() / 2]);
    return (top + bottom) / 2.0;
}
