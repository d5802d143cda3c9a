// CPU time and latency of the live preview: the simulated camera streaming
// MJPG (1920x1080 at 30 fps, 3264x2448 at 15) through the real pipeline into
// a shown canvas, with TurboJPEG alone timed on the same frames. Frames
// decoded on the worker threads count their threads' time as decode and their
// latency from the hand-off after the decode. The camera
// replays pictures encoded in advance unless --camera=encoding.
#include "BenchSupport.h"
#include "ImageCanvas.h"
#include "JpegFrameDecoder.h"
#include "LiveSource.h"
#include "SimulatedCamera.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <map>
#include <mutex>
#include <sys/resource.h>
#include <vector>

namespace {

qint64 nowNs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// CPU nanoseconds of this process's threads, summed by the start of their
// names (a streaming thread is named after its element, numbered anew with
// each pipeline).
std::map<QByteArray, qint64> threadCpuByName()
{
    std::map<QByteArray, qint64> result;
    for (const auto &thread : threadCpu())
        for (const QByteArray &kind :
             {cameraThread(), QByteArray("queue"), QByteArray("frame decoder")})
            if (thread.second.first.startsWith(kind))
                result[kind] += thread.second.second;
    return result;
}

// The simulated camera with a tap on its stream that keeps its last frames,
// for timing the decoder alone on what the preview decoded.
class TappedCamera : public CameraBackend
{
public:
    int enumerate(DeviceCategory category, std::vector<DeviceMoniker> *monikers) override
    {
        const int status = camera.enumerate(category, monikers);
        for (DeviceMoniker &moniker : *monikers) {
            if (!moniker.bind || category != DeviceCategory::VideoInput)
                continue;
            moniker.bind = [this, bind = moniker.bind]() -> std::unique_ptr<CaptureDevice> {
                std::unique_ptr<CaptureDevice> device = bind();
                return device ? std::make_unique<Device>(this, std::move(device)) : nullptr;
            };
        }
        return status;
    }
    std::vector<QByteArray> frames()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return kept;
    }

    SimulatedCamera camera;

private:
    class Device : public CaptureDevice
    {
    public:
        Device(TappedCamera *tap, std::unique_ptr<CaptureDevice> device)
            : tap(tap), device(std::move(device))
        {
        }
        GstElement *createSource() override
        {
            GstElement *source = device->createSource();
            GstPad *pad = source ? gst_element_get_static_pad(source, "src") : nullptr;
            if (pad) {
                gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, keep, tap, nullptr);
                gst_object_unref(pad);
            }
            return source;
        }
        CameraControls *controlInterface(Interface which) override
        {
            return device->controlInterface(which);
        }

    private:
        static GstPadProbeReturn keep(GstPad *, GstPadProbeInfo *info, gpointer data)
        {
            auto *tap = static_cast<TappedCamera *>(data);
            GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
            QByteArray bytes(int(gst_buffer_get_size(buffer)), Qt::Uninitialized);
            gst_buffer_extract(buffer, 0, bytes.data(), gsize(bytes.size()));
            std::lock_guard<std::mutex> lock(tap->mutex);
            if (tap->kept.size() == 20)
                tap->kept.erase(tap->kept.begin());
            tap->kept.push_back(bytes);
            return GST_PAD_PROBE_OK;
        }
        TappedCamera *tap;
        std::unique_ptr<CaptureDevice> device;
    };

    std::mutex mutex;
    std::vector<QByteArray> kept;
};

// Mean thread CPU nanoseconds TurboJPEG alone takes for one of the frames.
double decodeAloneNs(const std::vector<QByteArray> &frames)
{
    JpegFrameDecoder decoder;
    std::vector<uchar> bgrx;
    qint64 spent = 0;
    int decoded = 0;
    for (int round = 0; round < 3; ++round) {
        for (const QByteArray &frame : frames) {
            const auto *bytes = reinterpret_cast<const uchar *>(frame.constData());
            int width = 0;
            int height = 0;
            if (!decoder.readSize(bytes, size_t(frame.size()), &width, &height))
                continue;
            bgrx.resize(size_t(width) * height * 4);
            const qint64 start = threadCpuNs();
            if (decoder.decode(bytes, size_t(frame.size()), bgrx.data(), width, height))
                ++decoded;
            spent += threadCpuNs() - start;
        }
    }
    return decoded ? double(spent) / decoded : 0;
}

// The live canvas with clocks around the program's own work on each frame:
// the decode inside the hand-off apart, and each frame's time from its
// arrival to the end of the paint that shows it.
class TimedCanvas : public ImageCanvas
{
public:
    TimedCanvas()
    {
        connect(
            this, &ImageCanvas::newFrameData, this, [this] { accepted = entry.load(); },
            Qt::DirectConnection);
    }
    void streamImageCaptured(void *buffer, int width, int height, bool flip, bool alpha) override
    {
        const qint64 start = threadCpuNs();
        entry = nowNs();
        ImageCanvas::streamImageCaptured(buffer, width, height, flip, alpha);
        handOffNs += threadCpuNs() - start;
    }
    void streamImageFilled(int width, int height, const FrameFill &fill) override
    {
        const qint64 start = threadCpuNs();
        entry = nowNs();
        ImageCanvas::streamImageFilled(width, height, [&](uchar *bgrx) {
            const qint64 decodeStart = threadCpuNs();
            const bool filled = fill(bgrx);
            decodeNs += threadCpuNs() - decodeStart;
            return filled;
        });
        handOffNs += threadCpuNs() - start;
    }
    // Decoded on a worker thread, whose time counts as decode.
    void streamImageExchanged(STREAM_FRAME_DATA &frame) override
    {
        const qint64 start = threadCpuNs();
        entry = nowNs();
        ImageCanvas::streamImageExchanged(frame);
        exchangeNs += threadCpuNs() - start;
    }
    void compose(uchar *buffer, int width, int height, bool flip, bool alpha,
                 uchar *answer) override
    {
        const bool gui = QThread::currentThread() == thread();
        const qint64 start = threadCpuNs();
        ImageCanvas::compose(buffer, width, height, flip, alpha, answer);
        if (!gui)
            return; // a first frame, composed inside the hand-off
        composeNs += threadCpuNs() - start;
        composed = accepted.load();
    }
    void reset()
    {
        std::lock_guard<std::mutex> lock(mutex);
        handOffNs = decodeNs = exchangeNs = composeNs = paintNs = 0;
        latencies.clear();
    }

    std::atomic<qint64> entry{0};
    std::atomic<qint64> accepted{0};
    std::atomic<qint64> handOffNs{0}; // the decode included
    std::atomic<qint64> decodeNs{0};
    std::atomic<qint64> exchangeNs{0}; // on the decoder's workers
    qint64 composeNs = 0;
    qint64 paintNs = 0;
    qint64 composed = 0; // arrival of the frame composed last and not painted yet
    std::mutex mutex;
    std::vector<qint64> latencies;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const qint64 start = threadCpuNs();
        ImageCanvas::paintEvent(event);
        paintNs += threadCpuNs() - start;
        if (!composed)
            return;
        std::lock_guard<std::mutex> lock(mutex);
        latencies.push_back(nowNs() - composed);
        composed = 0;
    }
};

void BM_LivePreview(benchmark::State &state)
{
    TappedCamera camera;
    chooseCamera(camera.camera);
    camera.camera.plugIn();
    TimedCanvas canvas;
    canvas.resize(1280, 720);
    canvas.show();
    qint64 clock = 0;
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    LiveSource source(camera, &canvas, width, height, width, height, nullptr,
                      [&] { return clock; });
    clock = 2001;
    source.checkExistance();
    warmUp(camera.camera);
    const int seconds = 5;

    for (auto _ : state) {
        canvas.reset();
        const int framesBefore = camera.camera.framesSent();
        const std::map<QByteArray, qint64> threadsBefore = threadCpuByName();
        const qint64 cpuBefore = processCpuNs();
        const qint64 wallBefore = nowNs();
        runFor(seconds * 1000);
        const double wall = double(nowNs() - wallBefore);
        const double cpu = double(processCpuNs() - cpuBefore);
        std::map<QByteArray, qint64> threads = threadCpuByName();
        for (const auto &entry : threadsBefore)
            threads[entry.first] -= entry.second;

        std::vector<qint64> latencies;
        {
            std::lock_guard<std::mutex> lock(canvas.mutex);
            latencies = canvas.latencies;
        }
        std::sort(latencies.begin(), latencies.end());
        const auto percentile = [&](double p) {
            return latencies.empty() ? 0.0 : latencies[size_t(p * (latencies.size() - 1))] / 1e6;
        };
        // Frames decoded on the workers: their threads' time, less the hand-off they make.
        const double decode =
            double(canvas.decodeNs + threads["frame decoder"] - canvas.exchangeNs);
        const double handOff = double(canvas.handOffNs - canvas.decodeNs + canvas.exchangeNs);
        const double own = handOff + double(canvas.composeNs + canvas.paintNs);
        const double fps = (camera.camera.framesSent() - framesBefore) / (wall / 1e9);
        state.counters["cpu_total_%"] = 100 * cpu / wall;
        state.counters["own_work_%"] = 100 * own / wall;
        state.counters["handoff_%"] = 100 * handOff / wall;
        state.counters["compose_%"] = 100 * canvas.composeNs / wall;
        state.counters["paint_%"] = 100 * canvas.paintNs / wall;
        state.counters["camera_%"] = 100 * threads[cameraThread()] / wall;
        state.counters["decode_%"] = 100 * decode / wall;
        // Whatever else the preview branch's thread spends: a converter for raw frames.
        state.counters["stream_other_%"] = 100 * (threads["queue"] - canvas.handOffNs) / wall;
        const double alone = decodeAloneNs(camera.frames());
        state.counters["turbojpeg_alone_ms"] = alone / 1e6;
        state.counters["turbojpeg_alone_%"] = 100 * alone * fps / 1e9;
        state.counters["camera_fps"] = fps;
        state.counters["shown_fps"] = latencies.size() / (wall / 1e9);
        state.counters["latency_median_ms"] = percentile(0.5);
        state.counters["latency_p95_ms"] = percentile(0.95);
        state.counters["latency_max_ms"] = percentile(1.0);
        // Painted later than one frame interval after arriving.
        const qint64 interval = fps > 0 ? qint64(1e9 / fps) : 0;
        state.counters["late_frames"] = double(
            latencies.end() - std::upper_bound(latencies.begin(), latencies.end(), interval));
    }
    source.closeDevice();
}
BENCHMARK(BM_LivePreview)
    ->Args({1920, 1080})
    ->Args({3264, 2448})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
