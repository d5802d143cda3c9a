#include "PreviewPipeline.h"

#include "CameraBackend.h"
#include "GstBusWatch.h"
#include "GstElements.h"
#include "GstTransformFilter.h"

#include <QDeadlineTimer>
#include <QDebug>

namespace {

bool previewElementsAvailable()
{
    static const bool available = GstElements::available(
        {"capsfilter", "tee", "queue", "jpegdec", "videoconvert", "fakesink"},
        "the camera cannot be shown");
    return available;
}

// The camera's MJPG stream at the preview size, or at its own size when it cannot do that one.
GstCaps *cameraCaps(int width, int height)
{
    const int fps = height <= 1080 ? 30 : 15;
    GstCaps *caps =
        gst_caps_new_simple("image/jpeg", "width", G_TYPE_INT, width, "height", G_TYPE_INT, height,
                            "framerate", GST_TYPE_FRACTION, fps, 1, nullptr);
    gst_caps_append_structure(caps, gst_structure_new_empty("image/jpeg"));
    return caps;
}

} // namespace

PreviewPipeline::PreviewPipeline(ICaptureCB *callback, ErrorListener onError)
    : m_callback(callback), m_onError(std::move(onError))
{
}

PreviewPipeline::~PreviewPipeline() = default;

bool PreviewPipeline::build(CaptureDevice &camera, int width, int height,
                            const BranchAdder &addBranches)
{
    if (!previewElementsAvailable())
        return false;
    GstObjectPtr<GstElement> pipeline = adoptFloating(gst_pipeline_new("Live Capture"));
    GstBin *bin = GST_BIN(pipeline.get());

    GstElement *source = camera.createSource();
    if (source)
        gst_bin_add(bin, source);
    GstElement *format = GstElements::addNew(bin, "capsfilter");
    GstElement *tee = GstElements::addNew(bin, "tee");
    GstElement *queue = GstElements::addNew(bin, "queue");
    GstElement *decoder = GstElements::addNew(bin, "jpegdec");
    GstElement *converter = GstElements::addNew(bin, "videoconvert");
    GstElement *rgb = GstElements::addNew(bin, "capsfilter");
    GstElement *grabber = GstTransformFilter::create(m_callback, Preview);
    gst_object_set_name(GST_OBJECT(grabber), "Grabber");
    gst_bin_add(bin, grabber);
    GstElement *renderer = GstElements::addNew(bin, "fakesink", "Renderer");
    if (!source || !format || !tee || !queue || !decoder || !converter || !rgb || !renderer) {
        qDebug("the live pipeline could not be built");
        return false;
    }

    GstCaps *caps = cameraCaps(width, height);
    g_object_set(format, "caps", caps, nullptr);
    gst_caps_unref(caps);
    caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", nullptr);
    g_object_set(rgb, "caps", caps, nullptr);
    gst_caps_unref(caps);
    // The preview shows the newest frame: a slow decoder drops frames rather than falling behind.
    g_object_set(queue, "leaky", 2, "max-size-buffers", 2u, "max-size-bytes", 0u, "max-size-time",
                 guint64(0), nullptr);
    // A live pipeline's sink must not wait for preroll.
    g_object_set(renderer, "async", FALSE, "sync", FALSE, "enable-last-sample", FALSE, nullptr);
    if (!gst_element_link_many(source, format, tee, queue, decoder, converter, rgb, grabber,
                               renderer, nullptr)) {
        qDebug("the live pipeline could not be linked");
        return false;
    }

    addBranches(bin, tee);

    m_busWatch = std::make_unique<GstBusWatch>(
        pipeline.get(), [this](GstMessage *message) { handleBusMessage(message); });
    m_pipeline = std::move(pipeline);
    GstTransformFilter::setUpDone();
    if (gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE)
        return true;
    qDebug("the live pipeline could not be started");
    drainBus();
    stop();
    release();
    return false;
}

void PreviewPipeline::handleBusMessage(GstMessage *message)
{
    // Failures show up as missing frames, which the main window's watchdog handles.
    GError *error = nullptr;
    gchar *details = nullptr;
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR)
        gst_message_parse_error(message, &error, &details);
    else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_WARNING)
        gst_message_parse_warning(message, &error, &details);
    if (!error)
        return;
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR && GST_MESSAGE_SRC(message))
        m_onError(GST_MESSAGE_SRC(message), error, details);
    qDebug("live pipeline %s from %s: %s",
           GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR ? "error" : "warning",
           GST_OBJECT_NAME(GST_MESSAGE_SRC(message)), error->message);
    g_error_free(error);
    g_free(details);
}

void PreviewPipeline::drainBus()
{
    m_busWatch->drain();
}

void PreviewPipeline::readBusUntil(const std::function<bool()> &done, qint64 timeoutMs)
{
    GstObjectPtr<GstBus> bus(gst_element_get_bus(m_pipeline.get()));
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        if (GstMessage *message = gst_bus_timed_pop(bus.get(), 5 * GST_MSECOND)) {
            handleBusMessage(message);
            gst_message_unref(message);
        }
    }
}

void PreviewPipeline::stop()
{
    if (m_pipeline)
        gst_element_set_state(m_pipeline.get(), GST_STATE_NULL);
}

void PreviewPipeline::release()
{
    m_busWatch.reset();
    m_pipeline.reset();
}
