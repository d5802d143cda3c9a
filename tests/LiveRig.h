#pragma once

#include "ImageCanvas.h"
#include "LiveSource.h"
#include "SimulatedCamera.h"

#include <QSize>

#include <atomic>
#include <memory>

// The simulated camera streaming into a live canvas through a real pipeline,
// opened at once (its settle time passed on a fake clock). A backend in front
// of the camera can change what else the system offers.
struct LiveRig
{
    explicit LiveRig(const QSize &size, const QSize &nativeSize = QSize(),
                     CameraBackend *backend = nullptr)
    {
        camera.setNativeSize(nativeSize);
        camera.plugIn();
        source = std::make_unique<LiveSource>(backend ? *backend : camera, &canvas, size.width(),
                                              size.height(), size.width(), size.height(), nullptr,
                                              [this] { return now; });
        now = 2001;
        source->checkExistance();
    }

    SimulatedCamera camera;
    ImageCanvas canvas;
    qint64 now = 0;
    std::unique_ptr<LiveSource> source;
};

// Counts the frames a canvas is handed. The signal comes on the streaming
// thread, where a QSignalSpy (not thread-safe) must not listen.
class FrameCounter
{
public:
    explicit FrameCounter(ImageCanvas &canvas)
        : connection(
              QObject::connect(&canvas, &ImageCanvas::streamFrameUpdate, [this] { ++frames; }))
    {
    }
    ~FrameCounter() { QObject::disconnect(connection); }
    int count() const { return frames; }

private:
    std::atomic<int> frames{0};
    QMetaObject::Connection connection;
};
