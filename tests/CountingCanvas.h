#pragma once

#include "ImageCanvas.h"

// The real canvas, counting the refresh requests its source gives it, its
// compositions and its paints.
class CountingCanvas : public ImageCanvas
{
public:
    int starts = 0;
    int stops = 0;
    int compositions = 0;
    int paints = 0;
    void startRefresh() override
    {
        ++starts;
        ImageCanvas::startRefresh();
    }
    void stopRefresh() override
    {
        ++stops;
        ImageCanvas::stopRefresh();
    }
    void compose(uchar *buffer, int width, int height, bool flip, bool alpha,
                 uchar *answer) override
    {
        ++compositions;
        ImageCanvas::compose(buffer, width, height, flip, alpha, answer);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        ImageCanvas::paintEvent(event);
    }
};
