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
    // Glyph by glyph from their outlines, through the fallback fonts that
    // draw them (the font metrics' ink boxes are rounded outwards).
    qreal top = 0;
    std::vector<qreal> bottoms;
    for (int i = 0; i < text.size(); ++i) {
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
    qreal baseline = bandHeight / 2.0 + QFontMetricsF(font).ascent() / 2.0;
    if (!bottoms.empty()) {
        // The median: one descender does not lift a Latin caption.
        std::nth_element(bottoms.begin(), bottoms.begin() + bottoms.size() / 2, bottoms.end());
        const qreal bottom = std::max<qreal>(0, bottoms[bottoms.size() / 2]);
        baseline = bandHeight / 2.0 - (top + bottom) / 2.0;
    }
    return std::round(baseline * pixelRatio) / pixelRatio;
}
