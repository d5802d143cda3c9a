#pragma once

#include "ICaptureCB.h"
#include "JpegFrameDecoder.h"

#include <gst/gst.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

// Decodes a camera's MJPG frames into a canvas. On the streaming thread a
// frame is written straight into the canvas's memory. Once frames take longer
// to decode than the camera takes to send them, successive frames go to
// worker threads, one frame each, decoded into memory that then changes hands
// with the canvas's, in the order the frames came; the streaming thread waits
// for a free worker, and the queue before it drops frames meanwhile.
class CameraFrameDecoder
{
public:
    explicit CameraFrameDecoder(ICaptureCB *canvas);
    // Waits for the workers: none touches the canvas afterwards.
    ~CameraFrameDecoder();
    CameraFrameDecoder(const CameraFrameDecoder &) = delete;
    CameraFrameDecoder &operator=(const CameraFrameDecoder &) = delete;

    // Streaming thread: one frame, coming every frameInterval (0: unknown).
    void decode(GstBuffer *buffer, GstClockTime frameInterval);
    // From the next frame on, frames are decoded on count worker threads.
    void useWorkers(int count);
    int workerCount() const { return int(workers.size()); }

    // The camera's last line is unreliable: repeat the line above it.
    static void repeatLineAbove(uchar *frame, size_t rowBytes, int height);

private:
    struct Worker;

    void decodeHere(GstBuffer *buffer, GstClockTime frameInterval);
    void handOver(GstBuffer *buffer);
    void work(Worker &worker);

    ICaptureCB *canvas;
    JpegFrameDecoder decoder; // the streaming thread's
    double averageNs = 0;     // of recent decodes on the streaming thread
    std::vector<std::unique_ptr<Worker>> workers;
    std::mutex lock;
    std::condition_variable changed;
    // Under the lock: frames handed to workers, and the turn of the next to reach the canvas.
    quint64 handed = 0;
    quint64 delivered = 0;
    bool stopping = false;
};
