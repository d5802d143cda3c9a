/*
 * Runs a short GStreamer pipeline to its end, gathers the JPEG buffers it produces, and then
 * serves them round and round. A picture set is complete before it is published and const
 * afterwards, so several loops can share one through shared_ptr. prepare looks in the loop's own
 * set, then in the process-wide one, and encodes only if neither fits. Each of the two has its own
 * mutex, and prepare never holds both. frame needs a prepare that has succeeded.
 */
#include "JpegLoop.h"

#include <QDebug>

#include <vector>

struct JpegLoop::Pictures
{
    QSize size;
    std::vector<GstBuffer *> frames;

    static bool fit(const std::shared_ptr<const Pictures> &pictures, const QSize &size, int length)
    {
        return pictures && pictures->size == size && int(pictures->frames.size()) == length;
    }

    // Drops the references taken in keep, also for a set given up half encoded.
    ~Pictures()
    {
        for (GstBuffer *buffer : frames)
            gst_buffer_unref(buffer);
    }
};

std::mutex JpegLoop::s_lastLock;
std::shared_ptr<const JpegLoop::Pictures> JpegLoop::s_lastEncoded;

namespace {

void keep(GstElement *, GstBuffer *buffer, GstPad *, gpointer data)
{
    // The encoder's streaming thread; the vector is read once the pipeline has stopped.
    static_cast<std::vector<GstBuffer *> *>(data)->push_back(gst_buffer_ref(buffer));
}

} // namespace

void JpegLoop::setInterrupted(bool interrupted)
{
    m_interrupted = interrupted;
}

bool JpegLoop::prepare(const QSize &size, int length)
{
    std::shared_ptr<const Pictures> pictures;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (Pictures::fit(m_pictures, size, length))
            return true;
    }
    {
        std::lock_guard<std::mutex> lock(s_lastLock);
        pictures = s_lastEncoded;
    }
    if (!Pictures::fit(pictures, size, length)) {
        // No lock is held while encoding, so frame can go on serving the previous set. Two loops
        // that get here together both encode, and the later one's set stays in s_lastEncoded.
        pictures = encode(size, length);
        if (!pictures)
            return false;
        std::lock_guard<std::mutex> lock(s_lastLock);
        s_lastEncoded = pictures;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pictures = std::move(pictures);
    return true;
}

std::shared_ptr<const JpegLoop::Pictures> JpegLoop::encode(const QSize &size, int length)
{
    // The same look as the camera that encodes as it goes.
    gchar *description = g_strdup_printf(
        "videotestsrc num-buffers=%d horizontal-speed=4 ! video/x-raw, width=%d, height=%d ! "
        "jpegenc ! fakesink name=out signal-handoffs=true sync=false async=false",
        length, size.width(), size.height());
    GError *error = nullptr;
    GstElement *pipeline = gst_parse_launch(description, &error);
    g_free(description);
    if (!pipeline) {
        qDebug() << "JpegLoop: no encoder:" << (error ? error->message : "");
        g_clear_error(&error);
        return nullptr;
    }
    // The parser can return a pipeline and still set an error, so it is cleared here too.
    g_clear_error(&error);
    auto pictures = std::make_shared<Pictures>();
    pictures->size = size;
    GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline), "out");
    g_signal_connect(sink, "handoff", G_CALLBACK(keep), &pictures->frames);
    gst_object_unref(sink);
    GstBus *bus = gst_element_get_bus(pipeline);
    bool finished = false;
    // The source ends its stream after num-buffers pictures, and sync=false lets them through as
    // fast as they are encoded.
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE) {
        // Short waits, so that a stopping element is not held up for the whole encoding.
        while (!m_interrupted) {
            GstMessage *message = gst_bus_timed_pop_filtered(
                bus, 50 * GST_MSECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
            if (!message)
                continue;
            finished = GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
            gst_message_unref(message);
            break;
        }
    }
    // Stopping ends the streaming thread, so keep no longer appends when the frames are counted
    // below.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(bus);
    gst_object_unref(pipeline);
    if (finished && int(pictures->frames.size()) == length)
        return pictures;
    if (!m_interrupted)
        qDebug() << "JpegLoop: encoding failed at" << size;
    return nullptr;
}

GstBuffer *JpegLoop::frame(guint64 index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::vector<GstBuffer *> &frames = m_pictures->frames;
    // With 30 pictures, index 31 gives picture 1. The caller owns the copy and can stamp it
    // without touching the stored buffer.
    return gst_buffer_copy(frames[index % frames.size()]);
}
