// CPU time and latency of the live preview: the simulated camera streaming
// 1920x1080 MJPG at 30 fps through the real pipeline into a shown canvas.
#include "BenchSupport.h"
#include "ImageCanvas.h"
#include "LiveSource.h"
#include "SimulatedCamera.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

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

// CPU nanoseconds of this process's threads, summed by thread name.
std::map<QByteArray, qint64> threadCpuByName()
{
    std::map<QByteArray, qint64> result;
    for (const auto &thread : threadCpu())
        result[thread.second.first] += thread.second.second;
    return result;
}

// The live canvas with clocks around the program's own work on each frame.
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
    void imageCaptured(uchar *buffer, int width, int height, bool flip, bool alpha) override
    {
        const bool gui = QThread::currentThread() == thread();
        const qint64 start = threadCpuNs();
        ImageCanvas::imageCaptured(buffer, width, height, flip, alpha);
        if (!gui)
            return; // a first frame, composed inside the hand-off
        composeNs += threadCpuNs() - start;
        std::lock_guard<std::mutex> lock(mutex);
        latencies.push_back(nowNs() - accepted);
    }
    void reset()
    {
        std::lock_guard<std::mutex> lock(mutex);
        handOffNs = composeNs = paintNs = 0;
        latencies.clear();
    }

    std::atomic<qint64> entry{0};
    std::atomic<qint64> accepted{0};
    std::atomic<qint64> handOffNs{0};
    qint64 composeNs = 0;
    qint64 paintNs = 0;
    std::mutex mutex;
    std::vector<qint64> latencies;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const qint64 start = threadCpuNs();
        ImageCanvas::paintEvent(event);
        paintNs += threadCpuNs() - start;
    }
};

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_LivePreview1080p30(benchmark::State &state)
{
    SimulatedCamera camera;
    camera.plugIn();
    TimedCanvas canvas;
    canvas.resize(1280, 720);
    canvas.show();
    qint64 clock = 0;
    LiveSource source(camera, &canvas, 1920, 1080, 1920, 1080, nullptr, [&] { return clock; });
    clock = 2001;
    source.checkExistance();
    runFor(2000); // warm up
    const int seconds = int(state.range(0));

    for (auto _ : state) {
        canvas.reset();
        const int framesBefore = camera.framesSent();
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
        const double own = double(canvas.handOffNs + canvas.composeNs + canvas.paintNs);
        state.counters["cpu_total_%"] = 100 * cpu / wall;
        state.counters["own_work_%"] = 100 * own / wall;
        state.counters["handoff_%"] = 100 * canvas.handOffNs / wall;
        state.counters["compose_%"] = 100 * canvas.composeNs / wall;
        state.counters["paint_%"] = 100 * canvas.paintNs / wall;
        state.counters["camera_encode_%"] = 100 * threads["videotestsrc0:s"] / wall;
        state.counters["decode_convert_%"] =
            100 * (threads["queue0:src"] - canvas.handOffNs) / wall;
        state.counters["camera_fps"] = (camera.framesSent() - framesBefore) / (wall / 1e9);
        state.counters["composed_fps"] = latencies.size() / (wall / 1e9);
        state.counters["latency_median_ms"] = percentile(0.5);
        state.counters["latency_p95_ms"] = percentile(0.95);
    }
    source.closeDevice();
}
BENCHMARK(BM_LivePreview1080p30)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
