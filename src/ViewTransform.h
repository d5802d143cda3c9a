#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

// Which part of the picture a canvas shows: quarter turns, zoom and pan, with
// the mappings between widget, output (composed frame) and picture (turned
// raw picture) space. A plain value: the canvas holds one under its lock.
class ViewTransform
{
public:
    static constexpr int MaxZoom = 8;

    int rotation = 0;        // quarter turns clockwise, 0..3
    double zoomFactor = 1.0; // an integer 1..8, or the fit level
    int panX = 0;            // top-left of the visible window, in zoomed pixels
    int panY = 0;
    int frameWidth = -1; // size of the raw picture and of every composed frame
    int frameHeight = -1;

    int rotatedWidth() const { return rotation % 2 ? frameHeight : frameWidth; }
    int rotatedHeight() const { return rotation % 2 ? frameWidth : frameHeight; }

    double fitZoom() const;
    QPointF viewCentre() const;
    void setZoom(QPointF centre, int requested);
    void setPan(int x, int y);

    // One step in; false when already at the largest zoom.
    bool zoomIn();
    void zoomOut();
    void zoomReset();
    // The zoom kept, or switched to the fit level of the new orientation at zoom 1.
    void rotate();
    void reclamp() { setZoom(viewCentre(), int(zoomFactor)); }

    // The part of the turned picture that the output frame shows.
    QRect cropRect() const;

    // Widget point to output point, for a picture of displaySize shown in a widget.
    static QPoint widgetToImage(QSize widget, QSize displaySize, QPoint point);
    // Output point to picture point (the annotation layer's space).
    QPoint outputToPicture(QPoint point, QSize displaySize, QSize layerSize) const;
    // The selection between two output points, inclusive corners, within the frame.
    QRect selection(QPoint a, QPoint b) const;
    // The scale from a text box shown in a widget to the picture, so that
    // the text keeps roughly the size it had on screen.
    double textScale(QSize widget) const;
    // Output rectangle (inclusive corners) to widget space.
    static QRectF outputToWidget(QSize widget, QSize displaySize, QRect rect);
};
