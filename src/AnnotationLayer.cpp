#include "AnnotationLayer.h"

#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <cstring>

namespace {

// The smallest rectangle outside which a equals b (or, with no b, is fully
// transparent); empty when they are equal. Both are 32-bit and of one size.
QRect differing(const QImage &a, const QImage *b)
{
    const int w = a.width();
    const std::size_t rowBytes = std::size_t(w) * 4;
    const auto row = [](const QImage &image, int y) {
        return reinterpret_cast<const quint32 *>(image.constScanLine(y));
    };
    const auto rowDiffers = [&](int y) {
        if (b)
            return std::memcmp(row(a, y), row(*b, y), rowBytes) != 0;
        return std::any_of(row(a, y), row(a, y) + w, [](quint32 p) { return p != 0; });
    };
    const auto pixelDiffers = [&](int y, int x) {
        return row(a, y)[x] != (b ? row(*b, y)[x] : 0u);
    };
    int top = 0;
    while (top < a.height() && !rowDiffers(top))
        ++top;
    if (top == a.height())
        return QRect();
    int bottom = a.height() - 1;
    while (!rowDiffers(bottom))
        --bottom;
    int left = w;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < left; ++x)
            if (pixelDiffers(y, x)) {
                left = x;
                break;
            }
        for (int x = w - 1; x > right; --x)
            if (pixelDiffers(y, x)) {
                right = x;
                break;
            }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

void AnnotationLayer::reset(int width, int height)
{
    layer = QImage();
    editBase = QImage();
    if (width > 0 && height > 0) {
        layer = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
    }
    steps.clear();
}

void AnnotationLayer::rotate()
{
    layer = layer.transformed(QTransform().rotate(90), Qt::FastTransformation);
    editBase = QImage();
    steps.turn();
}

void AnnotationLayer::clear()
{
    if (layer.isNull())
        return;
    const QRect drawn = differing(layer, nullptr);
    if (!drawn.isEmpty())
        steps.record(drawn, layer.size(), layer.copy(drawn), QImage(), present, false);
    layer.fill(Qt::transparent);
    present = false;
}

void AnnotationLayer::beginEdit(const DrawToolInfo &tool)
{
    // A deep copy, so that each step of a shape restores it in place.
    editBase = layer.copy();
    presentAtPress = present;
    if (tool.action == ToolAction::Stroke || tool.action == ToolAction::Shape)
        present = true;
}

void AnnotationLayer::restoreEdit()
{
    // The layer is recreated by a frame-size change and replaced by a turn;
    // a copy of another layer is then worthless and the layer is the base.
    if (editBase.size() != layer.size() || editBase.format() != layer.format()) {
        editBase = layer.copy();
        return;
    }
    std::memcpy(layer.bits(), editBase.constBits(), size_t(layer.sizeInBytes()));
}

void AnnotationLayer::draw(const DrawToolInfo &tool, QPoint p0, QPoint p1, const QPen &pen,
                           const QBrush &brush)
{
    if (layer.isNull() || !tool.paint)
        return;
    if (tool.action == ToolAction::Shape)
        restoreEdit();
    QPainter painter(&layer);
    painter.setPen(pen);
    painter.setBrush(brush);
    tool.paint(painter, p0, p1);
}

void AnnotationLayer::erase(QPoint centre, int lineWidth)
{
    const int v = 2 * lineWidth + 1;
    const QRect square = QRect(centre - QPoint(v, v), centre + QPoint(v, v)) & layer.rect();
    for (int y = square.top(); y <= square.bottom(); ++y) {
        quint32 *row = reinterpret_cast<quint32 *>(layer.scanLine(y));
        std::fill(row + square.left(), row + square.right() + 1, 0u);
    }
}

void AnnotationLayer::drawText(QTextDocument &document, QPoint anchor, double scale)
{
    if (layer.isNull())
        return;
    editBase = layer.copy();
    presentAtPress = present;
    {
        QPainter painter(&layer);
        painter.setTransform(QTransform::fromTranslate(anchor.x(), anchor.y()).scale(scale, scale));
        document.drawContents(&painter);
    }
    present = true;
    endEdit();
}

void AnnotationLayer::endEdit()
{
    if (editBase.size() != layer.size() || editBase.format() != layer.format())
        return;
    const QRect changed = differing(layer, &editBase);
    if (!changed.isEmpty())
        steps.record(changed, layer.size(), editBase.copy(changed), layer.copy(changed),
                     presentAtPress, present);
    // Only the next press needs a base again.
    editBase = QImage();
}

bool AnnotationLayer::undo()
{
    editBase = QImage();
    return steps.undo(layer, present);
}

bool AnnotationLayer::redo()
{
    editBase = QImage();
    return steps.redo(layer, present);
}
