#pragma once

#include "GstPtr.h"

#include <QtGlobal>

#include <functional>
#include <memory>

class CaptureDevice;
class GstBusWatch;
class ICaptureCB;

// The camera's preview graph: its MJPG stream decoded (or the raw pictures of
// a camera without MJPG converted) and handed to the live canvas frame by
// frame. Owns the pipeline and reads its bus on the GUI thread, logging errors
// and warnings.
class PreviewPipeline
{
public:
    // Told of each error on the bus, by the element it came from, with the
    // error and its details, before it is logged.
    using ErrorListener =
        std::function<void(GstObject *origin, const GError *error, const char *details)>;
    // Adds further branches to the graph's tee before the graph starts.
    using BranchAdder = std::function<void(GstBin *bin, GstElement *tee)>;

    PreviewPipeline(ICaptureCB *callback, ErrorListener onError);
    ~PreviewPipeline();

    // Builds the graph for the camera at the given size and starts it. False
    // (logged) when it cannot be built or refuses to start; nothing is kept then.
    bool build(CaptureDevice &camera, int width, int height, const BranchAdder &addBranches);
    GstElement *pipeline() const { return m_pipeline.get(); }

    // Handles every message waiting on the bus now.
    void drainBus();
    // Handles the messages as they arrive until done says so or the time is up.
    void readBusUntil(const std::function<bool()> &done, qint64 timeoutMs);

    // Stops the graph; it is kept until release.
    void stop();
    // Lets the stopped graph and its bus watch go.
    void release();

private:
    void handleBusMessage(GstMessage *message);

    ICaptureCB *m_callback;
    ErrorListener m_onError;
    GstObjectPtr<GstElement> m_pipeline;
    std::unique_ptr<GstBusWatch> m_busWatch;
};
