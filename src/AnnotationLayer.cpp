/*
 * Keeps one transparent image of drawings and turns each edit into a step of its history. An edit
 * runs from beginEdit through draw or erase to endEdit: the press saves a copy of the layer,
 * shapes are redrawn from that copy, and the release records the copy and the result. The copy is
 * dropped whenever the layer is replaced or stepped through its history, which ends the edit
 * without a step.
 */
#include "AnnotationLayer.h"

#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <cstring>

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
    // The turn swaps width and height. A base from before it has the old orientation, so it is
    // dropped.
    layer = layer.transformed(QTransform().rotate(90), Qt::FastTransformation);
    editBase = QImage();
    steps.turn();
}

void AnnotationLayer::clear()
{
    if (layer.isNull())
        return;
    // Recorded before the fill, while the layer still holds the drawings that undo has to bring
    // back.
    steps.record(layer, QImage(), present, false);
    layer.fill(Qt::transparent);
    present = false;
}

void AnnotationLayer::beginEdit(const DrawToolInfo &tool)
{
    // A deep copy, so that each step of a shape restores it in place.
    editBase = layer.copy();
    // Remembered for endEdit, which records the flag before and after the edit. Tools other than
    // strokes and shapes leave the flag as it was.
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
    // Equal size and format, checked above, make both buffers the same length.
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
    // With lineWidth 3, v is 7 and the square runs from centre - 7 to centre + 7, 15 pixels a
    // side. Clipping to the layer keeps the row writes inside the image; a square wholly outside
    // leaves no rows.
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
        // The inner block ends the painter before endEdit hands the layer to the history.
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
    steps.record(editBase, layer, presentAtPress, present);
    // Only the next press needs a base again.
    editBase = QImage();
}

bool AnnotationLayer::undo()
{
    // An edit still open would otherwise be recorded from a base that no longer precedes the
    // layer.
    editBase = QImage();
    return steps.undo(layer, present);
}

bool AnnotationLayer::redo()
{
    editBase = QImage();
    return steps.redo(layer, present);
}
