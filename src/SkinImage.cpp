/*
 * Keeps a picture in two densities and gives painting the one that suits the device. The dense
 * copy is loaded in at, on the first request above 1x, and draw and changed get their copies there
 * too.
 */
#include "SkinImage.h"

#include <QPainter>

namespace {
constexpr int DenseScale = 2;

QString densePath(const QString &path)
{
    const int dot = path.lastIndexOf('.');
    return path.left(dot) + QString("@%1x").arg(DenseScale) + path.mid(dot);
}
} // namespace

SkinImage::SkinImage(const QString &path) : path(path), one(path) {}

QImage SkinImage::at(qreal ratio) const
{
    if (ratio <= 1)
        return one;
    if (!denseLoaded) {
        // Set before the load, so that a missing or unsuitable file is not tried again at every
        // paint.
        denseLoaded = true;
        // A copy of any other size is not this picture's: keep the 1x one.
        const QImage copy(densePath(path));
        if (!path.isEmpty() && copy.size() == one.size() * DenseScale) {
            dense = copy;
            dense.setDevicePixelRatio(DenseScale);
        }
    }
    return dense.isNull() ? one : dense;
}

void SkinImage::draw(QPainter &painter, const QRect &target) const
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QImage copy = at(ratio);
    // At 150 % the 2x copy is scaled down: nearest pixels would break its lines.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    // At ratio 2 the dense copy fits pixel for pixel and needs no smoothing.
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          copy.devicePixelRatioF() > ratio && target.size() == size());
    painter.drawImage(target, copy);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

SkinImage SkinImage::changed(const std::function<QImage(const QImage &)> &change) const
{
    SkinImage result;
    result.one = change(one);
    // The result has no path to load from later, so its dense copy must be made now. A ratio of 1
    // means that at fell back to the 1x picture.
    const QImage copy = at(DenseScale);
    if (copy.devicePixelRatioF() == DenseScale)
        result.dense = change(copy);
    result.denseLoaded = true;
    return result;
}

SkinImage SkinImage::stretched(QSize logical) const
{
    return changed([logical](const QImage &copy) {
        // A logical 30x10 becomes 60x20 pixels in the 2x copy.
        const qreal ratio = copy.devicePixelRatioF();
        QImage result = copy.scaled(logical * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        result.setDevicePixelRatio(ratio);
        return result;
    });
}
