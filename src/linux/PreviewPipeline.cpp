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
        {"capsfilter", "tee", "queue", "videoconvert", "fakesink"}, "the camera cannot be shown");
    return available;
}

// Whether the camera sends MJPG, which it is then asked for; a camera without
// it sends raw pictures. The source is opened to ask.
bool sendsJpeg(GstElement *source)
{
    if (gst_element_set_state(source, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE)
        return true;
    GstObjectPtr<GstPad> pad(gst_element_get_static_pad(source, "src"));
    if (!pad)
        return true;
    GstCaps *offered = gst_pad_query_caps(pad.get(), nullptr);
    GstCaps *jpeg = gst_caps_new_empty_simple("image/jpeg");
    const bool sends = gst_caps_can_intersect(offered, jpeg);
    gst_caps_unref(jpeg);
    gst_caps_unref(offered);
    return sends;
}

// The camera's stream at the preview size, or at its own size when it cannot
// do that one. Raw pictures (those the recording can take) may come more
// slowly than MJPG at a size: any rate up to the preview's will do.
GstCaps *cameraCaps(bool jpeg, int width, int height)
{
    const int fps = height <= 1080 ? 30 : 15;
    gchar *text =
        jpeg ? g_strdup_printf("image/jpeg, width=%d, height=%d, framerate=%d/1; image/jpeg", width,
                               height, fps)
             : g_strdup_printf("video/x-raw, format={ YUY2, NV12 }, width=%d, height=%d, "
                               "framerate=[ 1/1, %d/1 ]; video/x-raw, format={ YUY2, NV12 }",
                               width, height, fps);
    GstCaps *caps = gst_caps_from_string(text);
    g_free(text);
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
    const bool jpeg = source && sendsJpeg(source);
    GstElement *format = GstElements::addNew(bin, "capsfilter");
    GstElement *tee = GstElements::addNew(bin, "tee");
    GstElement *queue = GstElements::addNew(bin, "queue");
    // MJPG goes to the grabber as it comes, which decodes it straight into
    // the canvas; raw pictures are converted to BGRx first.
    GstElement *converter = jpeg ? nullptr : GstElements::addNew(bin, "videoconvert");
    GstElement *rgb = jpeg ? nullptr : GstElements::addNew(bin, "capsfilter");
    GstElement *grabber = GstTransformFilter::create(m_callback, Preview);
    gst_object_set_name(GST_OBJECT(grabber), "Grabber");
    gst_bin_add(bin, grabber);
    GstElement *renderer = GstElements::addNew(bin, "fakesink", "Renderer");
    // The source may have been opened to ask for its formats.
    const auto fail = [source](const char *what) {
        if (source)
            gst_element_set_state(source, GST_STATE_NULL);
        qDebug("the live pipeline could not be %s", what);
        return false;
    };
    if (!source || !format || !tee || !queue || (!jpeg && (!converter || !rgb)) || !renderer)
        return fail("built");

    GstCaps *caps = cameraCaps(jpeg, width, height);
    g_object_set(format, "caps", caps, nullptr);
    gst_caps_unref(caps);
    if (rgb) {
        caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", nullptr);
        g_object_set(rgb, "caps", caps, nullptr);
        gst_caps_unref(caps);
    }
    // The preview shows the newest frame: a slow decoder drops frames rather than falling behind.
    g_object_set(queue, "leaky", 2, "max-size-buffers", 2u, "max-size-bytes", 0u, "max-size-time",
                 guint64(0), nullptr);
    // A live pipeline's sink must not wait for preroll.
    g_object_set(renderer, "async", FALSE, "sync", FALSE, "enable-last-sample", FALSE, nullptr);
    const bool linked = gst_element_link_many(source, format, tee, queue, nullptr) &&
                        (jpeg ? gst_element_link(queue, grabber)
                              : gst_element_link_many(queue, converter, rgb, grabber, nullptr)) &&
                        gst_element_link(grabber, renderer);
    if (!linked)
        return fail("linked");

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
