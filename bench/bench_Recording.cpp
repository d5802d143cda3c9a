// Recording with the simulated camera while the canvas composes the standard
// chain (quarter turn, black and white, zoom 2, circle mask): frames in the
// file, the share of frames whose JPEG payload differs from the frame before
// (a repeat means the composition or the encoder fell behind the camera), CPU
// per second of recording and the JPEG encode time per frame. The camera
// replays pictures encoded in advance unless --camera=encoding.
#include "BenchSupport.h"
#include "ImageCanvas.h"
#include "JpegEncoder.h"
#include "LiveSource.h"
#include "SimulatedCamera.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <sys/resource.h>
#include <vector>

namespace {

// CPU nanoseconds spent between two snapshots by threads whose name starts with prefix.
qint64 cpuBetween(const std::map<QString, std::pair<QByteArray, qint64>> &before,
                  const std::map<QString, std::pair<QByteArray, qint64>> &after,
                  const QByteArray &prefix)
{
    qint64 sum = 0;
    for (const auto &entry : after) {
        if (!entry.second.first.startsWith(prefix))
            continue;
        const auto earlier = before.find(entry.first);
        sum += entry.second.second - (earlier == before.end() ? 0 : earlier->second.second);
    }
    return sum;
}

// The MD5 of every video frame's payload, as ffmpeg reads the file.
QStringList payloadHashes(const QString &path)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg",
                 {"-v", "error", "-i", path, "-map", "0:v", "-c", "copy", "-f", "framemd5", "-"});
    ffmpeg.waitForFinished(120000);
    QStringList hashes;
    for (const QByteArray &line : ffmpeg.readAllStandardOutput().split('\n')) {
        if (!line.startsWith('#') && line.contains(','))
            hashes << QString::fromLatin1(line.split(',').last().trimmed());
    }
    return hashes;
}

double medianMs(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

// The canvas with a clock around each composition on the GUI thread, which
// includes the JPEG encoding while recording.
class TimedCanvas : public ImageCanvas
{
public:
    void compose(uchar *buffer, int width, int height, bool flip, bool alpha,
                 uchar *answer) override
    {
        QElapsedTimer timer;
        timer.start();
        ImageCanvas::compose(buffer, width, height, flip, alpha, answer);
        if (QThread::currentThread() == thread())
            composeMs.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::vector<double> composeMs;
};

void BM_Recording(benchmark::State &state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const int seconds = int(state.range(2));
    QTemporaryDir folder;
    SimulatedCamera camera;
    chooseCamera(camera);
    camera.plugIn();
    TimedCanvas canvas;
    canvas.resize(1280, 720);
    canvas.show();
    qint64 clock = 0;
    LiveSource source(camera, &canvas, width, height, width, height, nullptr,
                      [&] { return clock; });
    clock = 2001;
    source.checkExistance();
    canvas.rotate();
    canvas.zoomIn();
    canvas.effect = EFFECT_BW;
    canvas.mask = MASK_CIRCLE;
    warmUp(camera);

    for (auto _ : state) {
        const QString path = folder.filePath("bench.avi");
        const auto threadsBefore = threadCpu();
        const qint64 cpuBefore = processCpuNs();
        QElapsedTimer wall;
        wall.start();
        source.startRecording(path);
        canvas.composeMs.clear();
        runFor(seconds * 1000);
        source.stopRecording();
        const double wallNs = double(wall.nsecsElapsed());
        const double cpu = double(processCpuNs() - cpuBefore);
        const auto threads = threadCpu();

        const QStringList hashes = payloadHashes(path);
        // The camera's pictures repeat (the replaying camera's every two
        // seconds), so only a repeat of the frame before counts.
        int fresh = hashes.isEmpty() ? 0 : 1;
        for (int i = 1; i < hashes.size(); ++i)
            fresh += hashes[i] != hashes[i - 1];
        state.counters["frames_in_file"] = hashes.size();
        state.counters["frames_expected"] = wallNs / 1e9 * camera.streamFrameRate();
        state.counters["new_payload_%"] = hashes.isEmpty() ? 0 : 100.0 * fresh / hashes.size();
        state.counters["cpu_total_%"] = 100 * cpu / wallNs;
        state.counters["camera_%"] =
            100 * cpuBetween(threadsBefore, threads, cameraThread()) / wallNs;
        state.counters["gui_thread_%"] =
            100 * cpuBetween(threadsBefore, threads, "bench_Recording") / wallNs;
        state.counters["composed_fps"] = canvas.composeMs.size() / (wallNs / 1e9);
        state.counters["compose_encode_ms"] = medianMs(canvas.composeMs);
    }

    // The encoders alone on the composed frames as recorded.
    const QImage composed = canvas.copyDisplayImage();
    source.closeDevice();
    JpegEncoder encoder;
    std::vector<double> turbo;
    std::vector<double> writer;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer timer;
        timer.start();
        encoder.encode(composed);
        turbo.push_back(timer.nsecsElapsed() / 1e6);
        QByteArray bytes;
        QBuffer device(&bytes);
        device.open(QIODevice::WriteOnly);
        timer.start();
        composed.save(&device, "JPG");
        writer.push_back(timer.nsecsElapsed() / 1e6);
    }
    state.counters["encode_ms"] = medianMs(turbo);
    state.counters["encode_image_writer_ms"] = medianMs(writer);
}
BENCHMARK(BM_Recording)
    ->Args({1920, 1080, 10})
    ->Args({3264, 2448, 10})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
