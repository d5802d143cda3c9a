#pragma once

#include <QImage>
#include <QString>

#include <functional>

class QPainter;

// One picture of the skin with its copy for dense screens: the bundle holds
// every picture also at twice its size ("NAME@2x.png"), painted from the same
// art. Sizes, layouts and pixel reads use the 1x picture; painting takes the
// copy that suits the device, drawn over the same logical rectangle, so the
// skin is as sharp as the text at 150 % and 200 %.
class SkinImage
{
public:
    SkinImage() = default;
    // path: the 1x picture in the bundle; the dense copy loads on first use.
    explicit SkinImage(const QString &path);
    // A picture made in memory: it has no denser copy.
    SkinImage(const QImage &picture) : one(picture), denseLoaded(true) {}

    bool isNull() const { return one.isNull(); }
    QSize size() const { return one.size(); }
    int width() const { return one.width(); }
    int height() const { return one.height(); }
    // The 1x picture, for geometry and pixel reads.
    const QImage &base() const { return one; }

    // The copy to paint on a device of this pixel ratio, its own ratio set:
    // the dense copy above 1x where the bundle holds one, else the 1x picture.
    QImage at(qreal ratio) const;
    // Paints the copy for the painter's device over the logical rectangle
    // target (nearest pixels, as a stretched strip needs), or at its own size
    // at a point; smoothly where only the ratios differ (the 2x copy at 150 %).
    void draw(QPainter &painter, const QRect &target) const;
    void draw(QPainter &painter, QPoint at) const { draw(painter, QRect(at, size())); }

    // The same change made to each copy: change gets a copy (its device pixel
    // ratio set; paint on it in logical coordinates) and returns the result
    // with the same ratio.
    SkinImage changed(const std::function<QImage(const QImage &)> &change) const;

    // Every copy stretched (nearest pixels) to the logical size.
    SkinImage stretched(QSize logical) const;

private:
    QString path;
    QImage one;
    mutable QImage dense;
    mutable bool denseLoaded = false;
};
