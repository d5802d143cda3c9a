#include "JpegLoop.h"

#include <QDebug>

JpegLoop::~JpegLoop()
{
    clear();
}

void JpegLoop::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (GstBuffer *buffer : m_frames)
        gst_buffer_unref(buffer);
    m_frames.clear();
    m_size = QSize();
}

void JpegLoop::keep(GstElement *, GstBuffer *buffer, GstPad *, gpointer data)
{
    auto *loop = static_cast<JpegLoop *>(data);
    std::lock_guard<std::mutex> lock(loop->m_mutex);
    loop->m_frames.push_back(gst_buffer_ref(buffer));
}

void JpegLoop::setInterrupted(bool interrupted)
{
    m_interrupted = interrupted;
}

bool JpegLoop::prepare(const QSize &size, int length)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (size == m_size && !m_frames.empty())
            return true;
    }
    clear();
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
        return false;
    }
    g_clear_error(&error);
    GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline), "out");
    g_signal_connect(sink, "handoff", G_CALLBACK(keep), this);
    gst_object_unref(sink);
    GstBus *bus = gst_element_get_bus(pipeline);
    bool finished = false;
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
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(bus);
    gst_object_unref(pipeline);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (finished && int(m_frames.size()) == length) {
            m_size = size;
            return true;
        }
    }
    if (!m_interrupted)
        qDebug() << "JpegLoop: encoding failed at" << size;
    clear();
    return false;
}

GstBuffer *JpegLoop::frame(guint64 index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return gst_buffer_copy(m_frames[index % m_frames.size()]);
}
