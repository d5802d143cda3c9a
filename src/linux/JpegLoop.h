#pragma once

#include <gst/gst.h>

#include <QSize>

#include <atomic>
#include <memory>
#include <mutex>

// The JPEG pictures of the moving test pattern at one size, encoded once and
// handed out in turn as buffers that share their memory. The pictures last
// encoded are kept for the process, so that a camera restarted at the same
// size (a recording starts a new pipeline) sends at once, as a real one does.
class JpegLoop
{
public:
    // Encodes `length` pictures of this size unless the loop, or the one
    // encoded last, already has them; false if the encoding failed or was
    // interrupted.
    bool prepare(const QSize &size, int length);
    // While set, an encoding under way gives up (the element is stopping).
    void setInterrupted(bool interrupted);
    bool interrupted() const { return m_interrupted; }
    // A new buffer sharing picture number `index` modulo the loop's length.
    GstBuffer *frame(guint64 index) const;

private:
    struct Pictures;

    std::shared_ptr<const Pictures> encode(const QSize &size, int length);

    mutable std::mutex m_mutex; // frame() may run while another thread prepares
    std::shared_ptr<const Pictures> m_pictures;
    std::atomic<bool> m_interrupted{false};

    static std::mutex s_lastLock;
    static std::shared_ptr<const Pictures> s_lastEncoded;
};
