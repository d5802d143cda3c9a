#pragma once

#include "RecordingFrameExchange.h"

#include <QImage>
#include <QtGlobal>

#include <functional>

// One frame of the canvas's double buffer. The pixel memory is malloc'ed and
// always allocWidth x allocHeight x 4 bytes, whatever alpha says.
struct STREAM_FRAME_DATA
{
    uchar *buffer = nullptr;
    int width = 0;
    int height = 0;
    int allocWidth = 0;
    int allocHeight = 0;
    bool flip = false;  // rows are stored bottom-up
    bool alpha = false; // 4 bytes per pixel (B, G, R, A); otherwise 3 (R, G, B)
};

// The frame-capture callback every canvas implements and every source calls.
// A frame buffer holds height rows of exactly width x (4 or 3) bytes, packed.
class ICaptureCB
{
public:
    virtual ~ICaptureCB() = default;

    // Composes the frame in buffer and writes the composed frame back into it.
    virtual void imageCaptured(uchar *buffer, int width, int height, bool flip, bool alpha) = 0;
    virtual void stillImageCaptured(const QImage &image) = 0;
    // Hands over one frame from a source's streaming thread; on return the
    // buffer holds a composed frame of the same size and layout.
    virtual void streamImageCaptured(void *buffer, int width, int height, bool flip,
                                     bool alpha) = 0;
    // Writes one frame as packed, top-down, opaque BGRA rows (the fourth byte
    // 255) into the memory given; false when it could not (the frame is then
    // dropped). The canvas shows the frame from that memory, without a copy.
    using FrameFill = std::function<bool(uchar *bgrx)>;
    // Hands over one frame from a source's streaming thread by lending the
    // canvas's own frame memory (width x height x 4 bytes) to fill, so the
    // frame is written once; nothing comes back. While a composition is
    // pending the frame is written ahead and shown after it: the calling
    // thread waits for that, up to a tenth of a second.
    virtual void streamImageFilled(int width, int height, const FrameFill &fill) = 0;
    // Hands over one frame a source decoded into memory of its own (packed,
    // top-down, opaque BGRA, sized as the canvas sizes its frames): the memory changes
    // hands with the canvas's, so frame comes back with memory for the next
    // one. Waits as streamImageFilled does while a composition is pending.
    virtual void streamImageExchanged(STREAM_FRAME_DATA &frame) = 0;
    virtual void startRefresh() {}
    virtual void stopRefresh() {}

    // The recording path: the live source opens it for a recording, the
    // canvas publishes its compositions into it as JPEG, the recording
    // element takes the newest.
    RecordingFrameExchange recordingFrames;
};
