#pragma once

#include "ICaptureCB.h"

#include <atomic>
#include <functional>

// The canvas's double buffer between a source's streaming thread and the GUI
// thread. The streaming thread copies each frame into the back buffer and
// takes the last composed frame back, or has the back buffer filled straight
// from its source (a decoder); the GUI thread composes the back buffer and
// makes it the front. The canvas reads a frame where it lies, so a copied
// frame's composition goes into memory of its own that the samples are
// answered from. While a composition is pending or under way, copied frames
// get the last composed frame and are not queued; a filled frame is written
// ahead into a third buffer and queued as soon as the composition ends, the
// streaming thread waiting for that.
class FrameHandoff
{
public:
    // Composes the frame in buffer and writes the composed frame into answer,
    // the memory samples are answered from (null for a frame filled or
    // exchanged, whose composition nobody reads). buffer stays untouched until
    // the next composition has returned, so the canvas may keep it as its
    // picture without a copy when it is top-down BGRA: every such frame is
    // opaque, a copied one made so on the way in.
    using Compose = std::function<void(uchar *buffer, int width, int height, bool flip, bool alpha,
                                       uchar *answer)>;

    enum Arrival
    {
        Queued,   // the frame waits in the back buffer: call composePending() on the GUI thread
        Answered, // the sample got the last composed frame; nothing new to compose
        Composed, // a frame of a new size was composed at once, on the calling thread
        Dropped,  // no memory for a frame of this size, or the fill failed
        Skipped   // fill and exchange: written, but the composition pending or under way
                  // did not end within the patience; not shown. A frame of a new size:
                  // the composition under way did not end within the patience; dropped
    };
    // How long fill and exchange wait, in milliseconds, for a composition
    // pending or under way to end. Bounded, as a pipeline that stops waits
    // for this thread while the GUI thread, which composes, stops it.
    static constexpr int Patience = 100;
    // Writes a frame into the memory given; false when it could not.
    using Fill = std::function<bool(uchar *buffer)>;

    explicit FrameHandoff(Compose compose);
    ~FrameHandoff();
    FrameHandoff(const FrameHandoff &) = delete;
    FrameHandoff &operator=(const FrameHandoff &) = delete;

    // Sizes one frame record for width x height, reusing memory that is large enough.
    static void adjStreamFrameData(STREAM_FRAME_DATA *pSFD, int width, int height, bool flip,
                                   bool alpha);

    // Streaming thread: on return the sample holds a composed frame of its size and layout.
    Arrival receive(uchar *sample, int width, int height, bool flip, bool alpha);
    // Streaming thread: the frame (top-down, opaque BGRA) is written by fill
    // straight into the back buffer, or ahead while a composition is pending
    // or when its size is new; nothing is given back.
    Arrival fill(int width, int height, const Fill &fill);
    // Streaming thread: the frame (top-down, opaque BGRA, sized by
    // adjStreamFrameData) takes the back buffer's place, or the place of the
    // frame written ahead while a composition is pending or when its size is
    // new, and frame gets that buffer's memory in exchange; nothing is given
    // back.
    Arrival exchange(STREAM_FRAME_DATA &frame);
    // GUI thread: composes the queued frame, if it is still there.
    void composePending();

private:
    enum FrameProcessState
    {
        FPS_IDLE = 0,
        FPS_BUSY = 1
    };

    // Where a copied frame's composition is written and samples are answered
    // from while the frame is the front.
    struct Answer
    {
        uchar *bytes = nullptr;
        size_t size = 0;
        bool given = false; // the frame was copied in, and its composition is here
        uchar *composed() const { return given ? bytes : nullptr; }
    };
    // Makes answer hold at least size bytes; false when no memory is had.
    static bool reserve(Answer &answer, size_t size);
    // The last composed frame as a sample gets it: a frame filled or
    // exchanged has no composition kept, and gives the frame itself.
    const uchar *frontAnswer(int index) const;

    // The common path of receive, fill and exchange: write puts the frame
    // into the record given; answer gets the last composed
    // frame (before a new one can be queued), unless the frame was dropped.
    using Write = std::function<bool(STREAM_FRAME_DATA &frame)>;
    Arrival arrive(int width, int height, bool flip, bool alpha, const Write &write,
                   const std::function<void(const uchar *front)> &answer);
    // A frame that has no answer to wait for, arriving while a composition is
    // pending or under way: written ahead, then queued once the composition ends.
    Arrival queueAhead(int width, int height, bool flip, bool alpha, const Write &write);
    // Waits, up to the patience, until no composition is pending or under
    // way; false when one still is.
    bool awaitIdle() const;

    Compose compose;
    STREAM_FRAME_DATA frames[2];
    // The streaming thread's own: a frame written ahead, or one of a new size,
    // which is composed at once and then takes the front's place (the
    // canvas may still be showing the front's memory meanwhile).
    STREAM_FRAME_DATA ahead;
    Answer answers[2];
    Answer aheadAnswer;
    // Shared with the streaming thread without a lock. The index is published
    // with release/acquire; the state and pending flag are sequentially
    // consistent so that the GUI's claim (busy, then pending) and the stream's
    // check (busy or pending) always see each other.
    std::atomic<int> currentIndex{0};
    std::atomic<int> frameProcessState{FPS_IDLE};
    std::atomic<bool> pending{false};
};
