#pragma once

#include "ViewTransform.h"

#include <QImage>

// The composition of a canvas written out step by step with QImage, the plain
// and slow way, to hold the fast composer to.
struct ReferenceSettings
{
    ViewTransform view;                 // frame size set, zoom and pan applied
    const QImage *annotation = nullptr; // drawn over the turned picture when set
    int effect = 0;
    int mask = 0;
};

// Composes the frame in buffer, writes the result back into it and returns
// the composed frame.
QImage referenceCompose(uchar *buffer, int width, int height, bool flip, bool alpha,
                        const ReferenceSettings &settings);
