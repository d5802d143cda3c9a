#pragma once

#include <gst/gst.h>

#include <QSize>

#include <atomic>
#include <mutex>
#include <vector>

// The JPEG pictures of the moving test pattern at one size, encoded once and
// handed out in turn as buffers that share their memory.
class JpegLoop
{
public:
    ~JpegLoop();

    // Encodes `length` pictures of this size unless the loop already has
    // them; false if the encoding failed or was interrupted.
    bool prepare(const QSize &size, int length);
    // While set, an encoding under way gives up (the element is stopping).
    void setInterrupted(bool interrupted);
    bool interrupted() const { return m_interrupted; }
    // A new buffer sharing picture number `index` modulo the loop's length.
    GstBuffer *frame(guint64 index) const;
    QSize size() const { return m_size; }

private:
    void clear();
    static void keep(GstElement *, GstBuffer *buffer, GstPad *, gpointer data);

    QSize m_size;
    mutable std::mutex m_mutex; // the encoder's streaming thread appends
    std::vector<GstBuffer *> m_frames;
    std::atomic<bool> m_interrupted{false};
};
