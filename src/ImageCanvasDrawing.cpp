// The canvas's drawing tools: mouse handling, the rubber-band shapes, the
// eraser and the text box. Drawings go into the annotation layer, which is in
// picture space, so they stay on the picture through zoom, pan and turns.
#include "ImageCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool isShapeTool(int tool)
{
    return tool >= TOOL_FREEHAND && tool <= TOOL_TRIANGLE;
}

// The arrow from p0 to p1: a shaft a tenth of the length wide up to 80 % of
// the length, then a head a fifth of the length wide.
QPolygonF arrow(QPointF p0, QPointF p1)
{
    const QPointF d = p1 - p0;
    const QPointF n = 0.05 * QPointF(-d.y(), d.x());
    const QPointF neck = p0 + 0.8 * d;
    return QPolygonF({p0 + n, neck + n, neck + 2 * n, p1, neck - 2 * n, neck - n, p0 - n});
}

// Equilateral, with a corner at p0 and the middle of the opposite side at p1.
QPolygonF triangle(QPointF p0, QPointF p1)
{
    const QPointF d = p1 - p0;
    const double r3 = std::sqrt(3.0);
    const QPointF side(qRound(-d.y() / r3), qRound(d.x() / r3));
    return QPolygonF({p0, p1 + side, p1 - side});
}

} // namespace

void ImageCanvas::setTool(int newTool)
{
    tool = newTool;
    if (newTool != TOOL_TEXT)
        commitText();
}

void ImageCanvas::eraseAll()
{
    std::lock_guard<std::mutex> lock(canvasLock);
    annotationLayer.fill(Qt::transparent);
    annotationPresent = false;
}

void ImageCanvas::setTextColor(const QColor &color)
{
    textColor = color;
    applyTextFormat();
}

void ImageCanvas::setTextFontFamily(const QString &family)
{
    textFontFamily = family;
    applyTextFormat();
}

void ImageCanvas::setTextFontSize(int size)
{
    textFontSize = size;
    applyTextFormat();
}

void ImageCanvas::fillBackground(const QColor &color)
{
    backgroundColor = color;
    QImage plain(1280, 720, QImage::Format_RGB888);
    plain.fill(color);
    stillImageCaptured(plain);
}

void ImageCanvas::mousePressEvent(QMouseEvent *event)
{
    std::lock_guard<std::mutex> lock(canvasLock);
    pressPoint = widgetToImage(event->pos());
    // A deep copy, so that each rubber-band step restores it in place.
    annotationSnapshot = annotationLayer.copy();
    if (isShapeTool(tool))
        annotationPresent = true;
}

void ImageCanvas::mouseMoveEvent(QMouseEvent *event)
{
    std::lock_guard<std::mutex> lock(canvasLock);
    const QPoint m = widgetToImage(event->pos());
    switch (tool) {
    case TOOL_HAND:
        // The picture follows the pointer one output pixel per output pixel.
        view.setPan(view.panX - m.x() + pressPoint.x(), view.panY - m.y() + pressPoint.y());
        pressPoint = m;
        break;
    case TOOL_CLIP:
        clipRect.setCoords(std::max(std::min(pressPoint.x(), m.x()), 0),
                           std::max(std::min(pressPoint.y(), m.y()), 0),
                           std::min(std::max(pressPoint.x(), m.x()), view.frameWidth - 1),
                           std::min(std::max(pressPoint.y(), m.y()), view.frameHeight - 1));
        break;
    case TOOL_TEXT:
        break;
    default:
        drawStep(m);
        break;
    }
}

void ImageCanvas::drawStep(QPoint m)
{
    if (annotationLayer.isNull())
        return;
    const QPoint p0 = view.outputToPicture(pressPoint, displayImage.size(), annotationLayer.size());
    const QPoint p1 = view.outputToPicture(m, displayImage.size(), annotationLayer.size());
    if (tool == TOOL_ERASE) {
        erase(p1);
        return;
    }
    if (tool == TOOL_FREEHAND)
        pressPoint = m; // the next segment starts here
    else
        restoreLayer();

    QPainter painter(&annotationLayer);
    painter.setPen(
        QPen(penColor, std::max(lineWidth, 1), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(fillEnabled ? QBrush(fillColor) : QBrush(Qt::NoBrush));
    const QRect box(p0, p1 - QPoint(1, 1));
    switch (tool) {
    case TOOL_FREEHAND:
    case TOOL_LINE:
        painter.drawLine(p0, p1);
        break;
    case TOOL_RECTANGLE:
        painter.drawRect(box);
        break;
    case TOOL_CIRCLE:
        painter.drawEllipse(box);
        break;
    case TOOL_ARROW:
        painter.drawPolygon(arrow(p0, p1), Qt::OddEvenFill);
        break;
    case TOOL_TRIANGLE:
        painter.drawPolygon(triangle(p0, p1), Qt::OddEvenFill);
        break;
    default:
        break;
    }
}

void ImageCanvas::restoreLayer()
{
    // The layer is recreated by a frame-size change and replaced by a turn;
    // a snapshot of another layer is then worthless and the layer is the base.
    if (annotationSnapshot.size() != annotationLayer.size() ||
        annotationSnapshot.format() != annotationLayer.format()) {
        annotationSnapshot = annotationLayer.copy();
        return;
    }
    std::memcpy(annotationLayer.bits(), annotationSnapshot.constBits(),
                size_t(annotationLayer.sizeInBytes()));
}

void ImageCanvas::erase(QPoint centre)
{
    const int v = 2 * lineWidth + 1;
    const QRect square =
        QRect(centre - QPoint(v, v), centre + QPoint(v, v)) & annotationLayer.rect();
    for (int y = square.top(); y <= square.bottom(); ++y) {
        quint32 *row = reinterpret_cast<quint32 *>(annotationLayer.scanLine(y));
        std::fill(row + square.left(), row + square.right() + 1, 0u);
    }
}

void ImageCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (tool == TOOL_CLIP) {
        releaseClip();
        return;
    }
    if (tool != TOOL_TEXT)
        return;
    if (!textEditor->isHidden()) {
        commitText();
        return;
    }
    const QPoint at = event->pos();
    // Next to the right or bottom edge the box has no room; it opens empty-sized.
    textEditor->move(at);
    textEditor->resize(std::max(std::min(width() - at.x() - 5, 300), 0),
                       std::max(std::min(height() - at.y() - 5, 300), 0));
    textEditor->clear();
    textEditor->show();
    textEditor->setFocus();
    applyTextFormat();
    std::lock_guard<std::mutex> lock(canvasLock);
    textAnchor =
        view.outputToPicture(widgetToImage(at), displayImage.size(), annotationLayer.size());
}

void ImageCanvas::applyTextFormat()
{
    QTextCursor cursor = textEditor->textCursor();
    QTextCharFormat format = cursor.charFormat();
    format.setFont(QFont(textFontFamily, textFontSize, QFont::Normal, false));
    format.setForeground(QBrush(textColor));
    cursor.setCharFormat(format);
    textEditor->setTextCursor(cursor);
}

void ImageCanvas::commitText()
{
    if (textEditor->isHidden())
        return;
    textEditor->hide();
    QTextCursor cursor = textEditor->textCursor();
    cursor.setPosition(0);
    textEditor->setTextCursor(cursor);

    std::lock_guard<std::mutex> lock(canvasLock);
    if (annotationLayer.isNull() || width() <= 0 || height() <= 0)
        return;
    // Keeps the text roughly the size it had on screen.
    const double z = view.zoomFactor;
    const double s = std::max(double(int(view.rotatedWidth() * z)) / width(),
                              double(int(view.rotatedHeight() * z)) / height()) /
                     (z * z);
    QPainter painter(&annotationLayer);
    painter.setTransform(QTransform::fromTranslate(textAnchor.x(), textAnchor.y()).scale(s, s));
    textEditor->document()->drawContents(&painter);
    annotationPresent = true;
}
