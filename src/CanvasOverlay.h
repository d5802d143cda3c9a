#pragma once

#include <QObject>

class QPainter;

// What a canvas paints over its picture after the picture itself: the
// on-screen display. It reads what it shows from the canvas's public state.
class CanvasOverlay : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void paintOverlays(QPainter &painter) = 0;
    // True while what it shows changes with time alone, so that a still
    // picture is repainted for it.
    virtual bool isAnimating() = 0;

public slots:
    // A snapshot file was written.
    virtual void flashSnapshot() = 0;
};
