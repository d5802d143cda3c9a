#pragma once

#include "DrawTool.h"
#include "DrawingHistory.h"

#include <QImage>

class QBrush;
class QPen;
class QTextDocument;

// The drawings over a canvas's picture. The layer is in picture space, turned
// with the picture, so drawings stay on the picture through zoom, pan and
// quarter turns. Not thread-safe: the canvas guards it with its lock.
class AnnotationLayer
{
public:
    const QImage &image() const { return layer; }
    bool isNull() const { return layer.isNull(); }
    // What the composition draws over the picture: nothing until something was drawn.
    const QImage *forComposition() const { return present ? &layer : nullptr; }
    bool isPresent() const { return present; }

    // A picture of a new size: an empty layer of that size (none for 0 x 0).
    // The drawings it replaces belong to another picture: their history ends.
    void reset(int width, int height);
    // A quarter turn clockwise, with the picture.
    void rotate();
    // Erase all, one step of the history.
    void clear();

    // A press: what the layer is now is what a shape's each step starts from.
    void beginEdit(const DrawToolInfo &tool);
    // A stroke adds to the layer; a shape replaces the one of the last step.
    void draw(const DrawToolInfo &tool, QPoint p0, QPoint p1, const QPen &pen, const QBrush &brush);
    // Clears the square of side 2 (2 lineWidth + 1) + 1 around centre.
    void erase(QPoint centre, int lineWidth);
    // The document's contents at anchor, scaled by scale; one step of the history.
    void drawText(QTextDocument &document, QPoint anchor, double scale);
    // A release: what changed since the press becomes one step of the history.
    void endEdit();

    // False when there is nothing to undo or redo.
    bool undo();
    bool redo();
    const DrawingHistory &history() const { return steps; }

private:
    void restoreEdit();

    QImage layer;
    QImage editBase; // the layer as it was at the press
    bool present = false;
    bool presentAtPress = false;
    DrawingHistory steps;
};
