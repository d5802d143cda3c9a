#pragma once

#include "EmulatedCameras.h"
#include "ImageCanvas.h"
#include "LiveSource.h"
#include "V4l2Backend.h"

#include <QSize>

#include <memory>

// The program's own camera path over emulated USB cameras: V4l2Backend scans
// the cameras' sysfs tree and v4l2src streams from their nodes into a live
// canvas. open() makes the live source, which takes the camera at once (its
// settle time passed on a fake clock).
struct UvcRig
{
    ~UvcRig() { source.reset(); }

    void open(const QSize &size)
    {
        source = std::make_unique<LiveSource>(backend, &canvas, size.width(), size.height(),
                                              size.width(), size.height(), nullptr,
                                              [this] { return now; });
        settle();
    }
    // The camera is seen again and taken once it has been present for a while.
    void settle()
    {
        now += 2001;
        source->checkExistance();
    }

    EmulatedCameras cameras;
    V4l2Backend backend{cameras.sysfsRoot()};
    ImageCanvas canvas;
    qint64 now = 0;
    std::unique_ptr<LiveSource> source;
};
