#pragma once

#include <QtGlobal>

#include <atomic>
#include <mutex>

// Hands the composed pictures of a recording, as JPEG, from the canvas to the
// recording element. The canvas publishes each picture whole; the element
// takes the newest whole picture. Three slots, so that the writer always
// finds one that is neither the newest nor being read: writer and reader
// never touch the same memory, and neither waits for the other's copy.
class RecordingFrameExchange
{
public:
    RecordingFrameExchange() = default;
    ~RecordingFrameExchange();
    RecordingFrameExchange(const RecordingFrameExchange &) = delete;
    RecordingFrameExchange &operator=(const RecordingFrameExchange &) = delete;

    // A recording starts: pictures of up to capacity bytes are taken. False,
    // and nothing is taken, when that size cannot be held.
    bool open(qint64 capacity);
    // The recording has ended and no element reads any more; the memory goes.
    void close();
    bool isOpen() const { return active; }
    int capacity() const { return limit; }

    // The preview has shown a frame of this stream: the pictures from now on
    // are the camera's.
    void notePreviewFrame() { previewSeen = true; }
    bool hasPreviewFrame() const { return previewSeen; }
    // Whether the canvas should encode its composition for the recording.
    bool wantsPictures() const { return active && previewSeen; }

    // Writer: publishes a copy of the picture. False when it is larger than
    // the capacity, or no memory could be had for it.
    bool publish(const uchar *data, int length);
    // Counts the pictures published, so a reader can tell a new one from the last.
    unsigned serial() const { return published.load(std::memory_order_acquire); }

    // Reader: hands the newest picture to copy(data, length) and keeps the
    // writer off it meanwhile. False when none was published since open().
    template <typename Copy> bool readNewest(Copy &&copy)
    {
        int slot;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (newest < 0)
                return false;
            slot = reading = newest;
        }
        copy(static_cast<const uchar *>(store[slot].data), store[slot].length);
        std::lock_guard<std::mutex> guard(lock);
        reading = -1;
        return true;
    }

private:
    static constexpr int SlotCount = 3;
    struct Slot
    {
        uchar *data = nullptr;
        int length = 0;
        int allocated = 0;
    };

    void freeSlots();

    std::mutex lock; // guards which slot is newest and which is being read
    Slot store[SlotCount];
    int newest = -1;
    int reading = -1;
    int limit = 0;
    std::atomic<unsigned> published{0};
    std::atomic<bool> active{false};
    std::atomic<bool> previewSeen{false};
};
