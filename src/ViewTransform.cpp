/*
 * Computes which part of the turned picture is visible and maps points between widget, output and
 * picture space. The zoom steps, the reset and the turn take viewCentre() first and pass it to
 * setZoom(), which raises the zoom to at least fitZoom() and has setPan() clamp the offset. Frame
 * size, rotation, zoom and pan are the shared state, and the mappings change none of it.
 */
#include "ViewTransform.h"

#include <algorithm>
#include <cmath>

namespace {

// The scale and top-left at which a picture of displaySize is painted into a widget.
struct Placement
{
    double scale;
    int left;
    int top;
};

Placement place(QSize widget, QSize displaySize)
{
    const double s = std::min(double(widget.width()) / displaySize.width(),
                              double(widget.height()) / displaySize.height());
    const int dw = int(displaySize.width() * s);
    const int dh = int(displaySize.height() * s);
    return {s, (widget.width() - dw) / 2, (widget.height() - dh) / 2};
}

} // namespace

double ViewTransform::fitZoom() const
{
    // An empty frame has no fit level; 1 keeps every later division defined.
    if (frameWidth <= 0 || frameHeight <= 0)
        return 1.0;
    // A 1920x1080 frame turned once is 1080x1920 and fits at min(1.78, 0.5625), so 0.5625.
    return std::min(double(frameWidth) / rotatedWidth(), double(frameHeight) / rotatedHeight());
}

QPointF ViewTransform::viewCentre() const
{
    const double z = zoomFactor;
    const double m = std::min(z, 1.0);
    const double cx = (std::min(int(rotatedWidth() * z), frameWidth) * m * 0.5 + panX) / z;
    const double cy = (std::min(int(rotatedHeight() * z), frameHeight) * m * 0.5 + panY) / z;
    return {cx, cy};
}

void ViewTransform::setZoom(QPointF centre, int requested)
{
    // The request is a whole number, so a fit level below 1 arrives as 0 and is raised to the
    // exact level here.
    const double z = std::max(double(requested), fitZoom());
    zoomFactor = z;
    const double m = std::min(z, 1.0);
    setPan(int(z * centre.x() - frameWidth * m * 0.5), int(z * centre.y() - frameHeight * m * 0.5));
}

void ViewTransform::setPan(int x, int y)
{
    // At zoom 2 a 1920 wide picture in a frame of that width pans from 0 to 1919; one that fits
    // stays at 0.
    const int limitX = std::max(int(rotatedWidth() * zoomFactor) - frameWidth - 1, 0);
    const int limitY = std::max(int(rotatedHeight() * zoomFactor) - frameHeight - 1, 0);
    panX = std::clamp(x, 0, limitX);
    panY = std::clamp(y, 0, limitY);
}

bool ViewTransform::zoomIn()
{
    if (zoomFactor + 1 > MaxZoom)
        return false;
    setZoom(viewCentre(), int(zoomFactor + 1));
    return true;
}

void ViewTransform::zoomOut()
{
    // From 8 this gives int(7.27), so 7; from 1 it gives 0, which setZoom() turns into the fit
    // level.
    setZoom(viewCentre(), int(zoomFactor / 1.1));
}

void ViewTransform::zoomReset()
{
    setZoom(viewCentre(), int(fitZoom()));
}

void ViewTransform::rotate()
{
    // Taken before the rotation changes, because viewCentre() works with the turned size.
    const QPointF centre = viewCentre();
    const double z = zoomFactor;
    rotation = (rotation + 1) % 4;
    const int k = int(rotatedWidth() * z);
    // A clockwise turn sends (x, y) to (height - 1 - y, x), here in zoomed pixels: at zoom 2,
    // (960, 540) of 1920x1080 becomes (539.5, 960).
    const QPointF turned((k - centre.y() * z - 1) / z, centre.x());
    const bool atOne = std::abs(z - 1.0) * 1e12 <= std::min(std::abs(z), 1.0);
    setZoom(turned, atOne ? int(fitZoom()) : int(z));
}

QRect ViewTransform::cropRect() const
{
    const double z = zoomFactor;
    // At least one pixel: a frame only a few pixels high shows one row at zoom 8.
    return QRect(int(panX / z), int(panY / z),
                 std::max(std::min(rotatedWidth(), int(frameWidth / z)), 1),
                 std::max(std::min(rotatedHeight(), int(frameHeight / z)), 1));
}

QPoint ViewTransform::widgetToImage(QSize widget, QSize displaySize, QPoint point)
{
    // With no picture shown (or no room to show it) no point lies on it.
    if (displaySize.isEmpty() || widget.isEmpty())
        return {-1, -1};
    const Placement p = place(widget, displaySize);
    return {int((point.x() - p.left) / p.scale), int((point.y() - p.top) / p.scale)};
}

QPoint ViewTransform::outputToPicture(QPoint point, QSize displaySize, QSize layerSize) const
{
    const double z = zoomFactor;
    // A layer that is smaller than the display when zoomed sits centred in it; a larger one has
    // offset 0 and is placed by the pan alone.
    const int offX = std::max(int((displaySize.width() - layerSize.width() * z) * 0.5), 0);
    const int offY = std::max(int((displaySize.height() - layerSize.height() * z) * 0.5), 0);
    return {int((point.x() + panX - offX) / z), int((point.y() + panY - offY) / z)};
}

QRectF ViewTransform::outputToWidget(QSize widget, QSize displaySize, QRect rect)
{
    if (displaySize.isEmpty() || widget.isEmpty())
        return {};
    const Placement p = place(widget, displaySize);
    return QRectF(p.left + rect.left() * p.scale, p.top + rect.top() * p.scale,
                  (rect.right() - rect.left() + 1) * p.scale,
                  (rect.bottom() - rect.top() + 1) * p.scale);
}

QRect ViewTransform::selection(QPoint a, QPoint b) const
{
    QRect rect;
    // The points may come in any order. When both lie past the same edge, the result is an empty
    // rectangle.
    rect.setCoords(std::max(std::min(a.x(), b.x()), 0), std::max(std::min(a.y(), b.y()), 0),
                   std::min(std::max(a.x(), b.x()), frameWidth - 1),
                   std::min(std::max(a.y(), b.y()), frameHeight - 1));
    return rect;
}

double ViewTransform::textScale(QSize widget) const
{
    const double z = zoomFactor;
    // A 1920x1080 picture in a 960x540 widget gives 2 at zoom 1, and 4 / 4 = 1 at zoom 2.
    return std::max(double(int(rotatedWidth() * z)) / widget.width(),
                    double(int(rotatedHeight() * z)) / widget.height()) /
           (z * z);
}
