/*
 * Decodes MJPG buffers either in place on the calling thread or on worker threads. decode() begins
 * with decodeHere(), which averages the decoding time and starts two workers when it nears the
 * frame interval; from then on handOver() gives each buffer to an idle worker with a turn number.
 * work() decodes in parallel but delivers by turn. The jobs, the counters and the stop flag are
 * guarded by one lock, and one condition variable announces their changes.
 */
#include "CameraFrameDecoder.h"

#include "FrameHandoff.h"

#include <QDebug>

#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <thread>

struct CameraFrameDecoder::Worker
{
    JpegFrameDecoder decoder;
    STREAM_FRAME_DATA frame;
    GstBuffer *job = nullptr; // under the lock; held until its turn has passed
    quint64 turn = 0;
    std::thread thread;

    ~Worker() { std::free(frame.buffer); }
};

namespace {

// A frame's decoded picture at the size its header gives, so a camera that
// changes size mid-stream is followed at once.
bool decodeFrame(JpegFrameDecoder &decoder, const GstMapInfo &map, uchar *bgrx, int width,
                 int height)
{
    if (!decoder.decode(map.data, map.size, bgrx, width, height))
        return false;
    CameraFrameDecoder::repeatLineAbove(bgrx, size_t(width) * 4, height);
    return true;
}

bool readSize(JpegFrameDecoder &decoder, const GstMapInfo &map, int *width, int *height)
{
    if (decoder.readSize(map.data, map.size, width, height))
        return true;
    qDebug("camera frame of %zu bytes without a readable JPEG header: dropped", map.size);
    return false;
}

} // namespace

CameraFrameDecoder::CameraFrameDecoder(ICaptureCB *canvas) : canvas(canvas) {}

CameraFrameDecoder::~CameraFrameDecoder()
{
    {
        // Set under the lock, so that a worker between its test and its sleep cannot miss the
        // wake-up.
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    changed.notify_all();
    for (const std::unique_ptr<Worker> &worker : workers) {
        worker->thread.join();
        // A worker that stops early leaves its job set, and that buffer reference is dropped here,
        // after the join.
        if (worker->job)
            gst_buffer_unref(worker->job);
    }
}

void CameraFrameDecoder::repeatLineAbove(uchar *frame, size_t rowBytes, int height)
{
    if (height >= 2)
        std::memcpy(frame + rowBytes * (height - 1), frame + rowBytes * (height - 2), rowBytes);
}

void CameraFrameDecoder::decode(GstBuffer *buffer, GstClockTime frameInterval)
{
    if (workers.empty())
        decodeHere(buffer, frameInterval);
    else
        handOver(buffer);
}

void CameraFrameDecoder::useWorkers(int count)
{
    while (int(workers.size()) < count) {
        workers.push_back(std::make_unique<Worker>());
        // The reference stays valid while the vector grows, because the vector holds pointers to
        // the workers.
        Worker &worker = *workers.back();
        worker.thread = std::thread([this, &worker] {
            // Named, so that a profile or a benchmark can tell the decode apart.
            pthread_setname_np(pthread_self(), "frame decoder");
            work(worker);
        });
    }
}

void CameraFrameDecoder::decodeHere(GstBuffer *buffer, GstClockTime frameInterval)
{
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return;
    // The fill reaches the frame through one reference, which std::function
    // keeps without allocating.
    struct
    {
        CameraFrameDecoder &decoding;
        const GstMapInfo &map;
        int width = 0;
        int height = 0;
    } frame{*this, map};
    if (readSize(decoder, map, &frame.width, &frame.height)) {
        canvas->streamImageFilled(frame.width, frame.height, [&frame](uchar *bgrx) {
            CameraFrameDecoder &self = frame.decoding;
            const gint64 start = g_get_monotonic_time();
            const bool decoded =
                decodeFrame(self.decoder, frame.map, bgrx, frame.width, frame.height);
            // A running average in nanoseconds with weight 1/8, starting at 0: decodes of 40 ms
            // give 5, then 9.4 ms, and pass 30 ms (0.9 of a 33.3 ms interval) at the eleventh
            // frame.
            self.averageNs += (double(g_get_monotonic_time() - start) * 1000 - self.averageNs) / 8;
            return decoded;
        });
    }
    gst_buffer_unmap(buffer, &map);
    // Two threads keep up where one cannot; more would only take the cores
    // the composition and the recording need.
    if (frameInterval && averageNs > 0.9 * double(frameInterval) &&
        std::thread::hardware_concurrency() >= 2) {
        qDebug("camera frames decoded on 2 threads: one takes %.1f ms, one comes every %.1f ms",
               averageNs / 1e6, double(frameInterval) / 1e6);
        useWorkers(2);
    }
}

void CameraFrameDecoder::handOver(GstBuffer *buffer)
{
    Worker *idle = nullptr;
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [&] {
        for (const std::unique_ptr<Worker> &worker : workers) {
            if (!worker->job)
                idle = worker.get();
        }
        return idle || stopping;
    });
    if (!idle)
        return;
    // The worker needs its own reference, as the caller may release the buffer once this returns.
    idle->job = gst_buffer_ref(buffer);
    idle->turn = handed++;
    guard.unlock();
    // Workers waiting for a job, workers waiting for their turn and the streaming thread share
    // this condition variable, so waking just one could wake the wrong one.
    changed.notify_all();
}

void CameraFrameDecoder::work(Worker &worker)
{
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
        changed.wait(guard, [&] { return worker.job || stopping; });
        if (stopping)
            return;
        GstBuffer *buffer = worker.job;
        const quint64 turn = worker.turn;
        guard.unlock();

        bool decoded = false;
        GstMapInfo map;
        if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            int width = 0;
            int height = 0;
            if (readSize(worker.decoder, map, &width, &height)) {
                FrameHandoff::adjStreamFrameData(&worker.frame, width, height, false, true);
                decoded = worker.frame.buffer &&
                          decodeFrame(worker.decoder, map, worker.frame.buffer, width, height);
            }
            gst_buffer_unmap(buffer, &map);
        }

        guard.lock();
        // A failed decode waits its turn as well, because each job must raise delivered; a skipped
        // number would leave the next worker waiting. If turn 5 is decoded before turn 4, it waits
        // here until delivered is 5.
        changed.wait(guard, [&] { return delivered == turn || stopping; });
        if (stopping)
            return;
        // The canvas is called without the lock; the order still holds, because delivered does not
        // move until the call has returned.
        guard.unlock();
        if (decoded)
            canvas->streamImageExchanged(worker.frame);
        gst_buffer_unref(buffer);
        guard.lock();
        worker.job = nullptr;
        ++delivered;
        changed.notify_all();
    }
}
