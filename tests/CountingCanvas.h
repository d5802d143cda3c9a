#pragma once

#include "ImageCanvas.h"

// The real canvas, counting the refresh requests its source gives it.
class CountingCanvas : public ImageCanvas
{
public:
    int starts = 0;
    int stops = 0;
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
};
