/*
 * Passes frames from a streaming thread to the GUI thread through two buffers that trade the roles
 * of front and back, plus a third written ahead. receive, fill and exchange differ only in how the
 * frame gets in and whether the last composition is copied out; arrive decides the rest. A frame
 * like the front goes to the back buffer and sets pending, and composePending then composes it and
 * flips the index. A frame of another size or layout is composed on the calling thread. Two flags,
 * busy and pending, tell who may touch the back buffer, so the order in which they are set and
 * read matters.
 */
#include "FrameHandoff.h"
#include "PixelKernels.h"

#include <QDebug>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

namespace {

// Rows are packed without padding: 640 x 480 takes 1228800 bytes with alpha and 921600 without.
size_t frameBytes(int width, int height, bool alpha)
{
    return size_t(width) * size_t(height) * (alpha ? 4 : 3);
}

} // namespace

FrameHandoff::FrameHandoff(Compose compose) : compose(std::move(compose)) {}

// Swaps move memory between records but leave each buffer in one of them, so each is freed once.
// Memory that came in through exchange is freed here too, so it must come from malloc.
FrameHandoff::~FrameHandoff()
{
    for (int i = 0; i < 2; ++i) {
        std::free(frames[i].buffer);
        std::free(answers[i].bytes);
    }
    std::free(ahead.buffer);
    std::free(aheadAnswer.bytes);
}

// Only grows, and does not keep the old bytes. After a failure the size is 0, so the next call
// tries again.
bool FrameHandoff::reserve(Answer &answer, size_t size)
{
    if (answer.size < size) {
        std::free(answer.bytes);
        answer.bytes = static_cast<uchar *>(std::malloc(size));
        answer.size = answer.bytes ? size : 0;
    }
    return answer.bytes;
}

const uchar *FrameHandoff::frontAnswer(int index) const
{
    const uchar *composed = answers[index].composed();
    return composed ? composed : frames[index].buffer;
}

// Capacity is counted in pixels of 4 bytes whatever alpha says, so a change of layout alone keeps
// the memory. A buffer allocated for 1280 x 720 (921600 pixels) also serves 640 x 480, but is
// replaced for 1920 x 1080. The new size is recorded even when allocation fails, so callers must
// test buffer.
void FrameHandoff::adjStreamFrameData(STREAM_FRAME_DATA *pSFD, int width, int height, bool flip,
                                      bool alpha)
{
    if (!pSFD) {
        qDebug("null pSFD");
        return;
    }
    if (!(pSFD->buffer && pSFD->width == width && pSFD->height == height && pSFD->alpha == alpha)) {
        qDebug() << "adjStreamFrameData(), size " << width << "x" << height << ", aplha =" << alpha;
        const qint64 area = qint64(width) * height;
        if (pSFD->buffer && qint64(pSFD->allocWidth) * pSFD->allocHeight < area) {
            std::free(pSFD->buffer);
            pSFD->buffer = nullptr;
            pSFD->allocWidth = 0;
            pSFD->allocHeight = 0;
        }
        if (!pSFD->buffer) {
            // A size whose byte count does not fit an int is never allocated.
            const bool sane = width > 0 && height > 0 && area * 4 <= INT_MAX;
            pSFD->buffer = sane ? static_cast<uchar *>(std::malloc(size_t(area) * 4)) : nullptr;
            if (pSFD->buffer) {
                pSFD->allocWidth = width;
                pSFD->allocHeight = height;
            } else {
                qDebug("allocate buffer fail");
            }
        }
    }
    pSFD->width = width;
    pSFD->height = height;
    pSFD->flip = flip;
    pSFD->alpha = alpha;
}

FrameHandoff::Arrival FrameHandoff::receive(uchar *sample, int width, int height, bool flip,
                                            bool alpha)
{
    const size_t len = frameBytes(width, height, alpha);
    return arrive(
        width, height, flip, alpha,
        [&](STREAM_FRAME_DATA &frame) {
            if (alpha)
                PixelKernels::copyOpaque(frame.buffer, sample, len / 4);
            else
                std::memcpy(frame.buffer, sample, len);
            return true;
        },
        [&](const uchar *front) { std::memcpy(sample, front, len); });
}

FrameHandoff::Arrival FrameHandoff::fill(int width, int height, const Fill &fill)
{
    return arrive(
        width, height, false, true, [&](STREAM_FRAME_DATA &frame) { return fill(frame.buffer); },
        nullptr);
}

// Pointer and capacity move together, as they describe the same memory. The caller gets back a
// buffer at least as large as its frame. After Dropped it still holds its own.
FrameHandoff::Arrival FrameHandoff::exchange(STREAM_FRAME_DATA &frame)
{
    return arrive(
        frame.width, frame.height, false, true,
        [&](STREAM_FRAME_DATA &taking) {
            std::swap(taking.buffer, frame.buffer);
            std::swap(taking.allocWidth, frame.allocWidth);
            std::swap(taking.allocHeight, frame.allocHeight);
            return true;
        },
        nullptr);
}

FrameHandoff::Arrival FrameHandoff::arrive(int width, int height, bool flip, bool alpha,
                                           const Write &write,
                                           const std::function<void(const uchar *)> &answer)
{
    // The flags first: once they read idle, no composition is under way and
    // the index cannot change until this thread sets pending. Read the other
    // way round, a swap in between would make the fresh front the back.
    const bool taken = frameProcessState == FPS_BUSY || pending;
    const size_t len = frameBytes(width, height, alpha);
    const int index = currentIndex.load(std::memory_order_acquire);
    STREAM_FRAME_DATA &front = frames[index];

    // The very first frame finds no front buffer and so takes the path of a new size.
    if (front.buffer && front.width == width && front.height == height && front.alpha == alpha) {
        const int backIndex = 1 - index;
        STREAM_FRAME_DATA &back = frames[backIndex];
        if (!taken)
            adjStreamFrameData(&back, width, height, flip, alpha);
        if (taken && !answer)
            return queueAhead(width, height, flip, alpha, write);
        if (taken || !back.buffer || (answer && !reserve(answers[backIndex], len))) {
            if (!answer)
                return Dropped;
            answer(frontAnswer(index));
            return Answered;
        }
        // The new frame is read out of the sample before answer overwrites that same memory.
        if (!write(back))
            return Dropped;
        answers[backIndex].given = bool(answer);
        if (answer)
            answer(frontAnswer(index));
        // Set last: from here on the GUI thread may compose the back buffer and flip the index.
        pending = true;
        return Queued;
    }

    qDebug() << "streamImageCaptured(), reset szie " << width << "x" << height;
    // The frame queued before is not composed any more, and one under way is
    // waited for: meanwhile the GUI thread could make the back the front, and
    // this frame would take the wrong place.
    pending = false;
    if (!awaitIdle())
        return Skipped;
    const int shownIndex = currentIndex.load(std::memory_order_acquire);
    adjStreamFrameData(&ahead, width, height, flip, alpha);
    if (!ahead.buffer || (answer && !reserve(aheadAnswer, len)) || !write(ahead))
        return Dropped;
    compose(ahead.buffer, width, height, flip, alpha, answer ? aheadAnswer.bytes : nullptr);
    // The index stays and the records trade places, so the old front's memory becomes the next one
    // written ahead.
    std::swap(frames[shownIndex], ahead);
    std::swap(answers[shownIndex], aheadAnswer);
    answers[shownIndex].given = bool(answer);
    if (answer)
        answer(frontAnswer(shownIndex));
    return Composed;
}

// Not for the GUI thread: composePending clears the flags there, so the wait would run out.
bool FrameHandoff::awaitIdle() const
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(Patience);
    while (frameProcessState == FPS_BUSY || pending) {
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

FrameHandoff::Arrival FrameHandoff::queueAhead(int width, int height, bool flip, bool alpha,
                                               const Write &write)
{
    adjStreamFrameData(&ahead, width, height, flip, alpha);
    if (!ahead.buffer || !write(ahead))
        return Dropped;
    // Writing came first, so it overlaps the composition. On giving up, the frame stays in ahead
    // and the next one overwrites it.
    if (!awaitIdle())
        return Skipped;
    // Idle now, as in arrive: the back buffer is this thread's until it sets pending.
    const int index = currentIndex.load(std::memory_order_acquire);
    std::swap(frames[1 - index], ahead);
    answers[1 - index].given = false;
    pending = true;
    return Queued;
}

void FrameHandoff::composePending()
{
    if (frameProcessState == FPS_BUSY) {
        qDebug("FPS_BUSY == frameProcessState");
        return;
    }
    // Busy is set before pending is read, while arrive clears pending before it reads busy, so at
    // least one thread notices the other.
    frameProcessState = FPS_BUSY;
    // A frame composed at once after a size change may have taken the place of
    // the one this call was queued for; then the back buffer is not ours.
    if (!pending) {
        frameProcessState = FPS_IDLE;
        return;
    }
    const int index = currentIndex.load(std::memory_order_relaxed);
    STREAM_FRAME_DATA &back = frames[1 - index];
    compose(back.buffer, back.width, back.height, back.flip, back.alpha,
            answers[1 - index].composed());
    // Published before busy clears, so a streaming thread that finds both flags clear reads the
    // new index.
    currentIndex.store(1 - index, std::memory_order_release);
    frameProcessState = FPS_IDLE;
    pending = false;
}
