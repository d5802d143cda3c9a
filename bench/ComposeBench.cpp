// Frame-path benchmark: composition chains, the stream hand-off, stills and
// the paint routine, each as a median (and the fastest round) in milliseconds
// and as a multiple of T, one cold memcpy of a frame. Also counts heap allocations per frame.
#include "FrameComposer.h"
#include "ImageCanvas.h"
#include "MaskKind.h"
#include "ViewTransform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

// Every heap allocation of the process goes through here.
static std::atomic<long> allocations{0};
extern "C" void *__libc_malloc(size_t);
extern "C" void *__libc_calloc(size_t, size_t);
extern "C" void *__libc_realloc(void *, size_t);
extern "C" void *malloc(size_t n)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
extern "C" void *calloc(size_t n, size_t m)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, m);
}
extern "C" void *realloc(void *p, size_t n)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}

namespace {

constexpr size_t PoolBytes = size_t(512) << 20;

// Opaque frames spread over at least 512 MB, so each use comes from memory, not cache.
struct FramePool
{
    FramePool(size_t frameBytes)
        : bytes(frameBytes), count(std::max<size_t>(PoolBytes / frameBytes + 1, 4)),
          data(bytes * count)
    {
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = i % 4 == 3 ? 0xff : uchar(i * 2654435761u >> 13);
    }
    uchar *frame(size_t i) { return data.data() + (i % count) * bytes; }
    size_t bytes;
    size_t count;
    std::vector<uchar> data;
};

// Milliseconds: the median, and the fastest round, which on a shared machine
// is the one that ran without being put off the core.
struct Timing
{
    double median;
    double fastest;
};

Timing summarise(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front()};
}

Timing measure(int rounds, const std::function<void(int)> &run)
{
    for (int i = 0; i < 3; ++i)
        run(i);
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        run(i + 3);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return summarise(times);
}

QImage drawings(QSize size)
{
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setPen(QPen(Qt::red, 6));
    for (int i = 0; i < 20; ++i)
        painter.drawLine(i * size.width() / 20, 0, size.width() - 1, i * size.height() / 20);
    painter.setFont(QFont("Arial", 40));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, "Document Camera");
    return layer;
}

struct Chain
{
    const char *name;
    int rotation;
    bool drawn;
    int effect;
    int zoom;
    int mask;
};

void report(const char *what, Timing ms, Timing t)
{
    std::printf("  %-44s %8.2f ms %6.2f T   fastest %8.2f ms %6.2f T\n", what, ms.median,
                ms.median / t.median, ms.fastest, ms.fastest / t.fastest);
}

} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    const QSize sizes[] = {{1280, 720}, {1920, 1080}, {3264, 2448}};
    const Chain chains[] = {
        {"standard chain (turn, drawings, B&W, zoom 2, circle)", 1, true, EFFECT_BW, 2,
         MASK_CIRCLE},
        {"mosaic chain", 1, true, EFFECT_MOSAIC, 2, MASK_CIRCLE},
        {"plain chain", 0, false, EFFECT_COLOR, 1, MASK_NONE},
    };

    for (const QSize &size : sizes) {
        const int w = size.width();
        const int h = size.height();
        const size_t frameBytes = size_t(w) * h * 4;
        FramePool pool(frameBytes);
        const int rounds = w > 2000 ? 40 : 80;
        std::printf("%dx%d BGRx frames (pool of %zu frames)\n", w, h, pool.count);

        const Timing t = measure(
            rounds, [&](int i) { std::memcpy(pool.frame(i + 1), pool.frame(i), frameBytes); });
        report("T: memcpy of one frame", t, t);

        for (const Chain &chain : chains) {
            ViewTransform view;
            view.frameWidth = w;
            view.frameHeight = h;
            view.reclamp();
            for (int r = 0; r < chain.rotation; ++r)
                view.rotate();
            view.setZoom(view.viewCentre(), chain.zoom);
            view.setPan(view.panX + 37, view.panY - 23);
            const QImage layer = drawings(QSize(view.rotatedWidth(), view.rotatedHeight()));
            CompositionSettings settings;
            settings.rotation = view.rotation;
            settings.crop = view.cropRect();
            settings.annotation = chain.drawn ? &layer : nullptr;
            settings.effect = chain.effect;
            settings.mask = chain.mask;
            FrameComposer composer;
            QImage raw;
            // The frame is read where the hand-off put it. A raw camera's
            // frame is composed also into memory of its own, which its
            // samples are answered from; a frame decoded into the canvas is
            // composed for the display alone.
            bool answered = true;
            const auto compose = [&](int i) {
                raw = composer.load(pool.frame(i), w, h, false, true, true);
                uchar *answer = answered ? pool.frame(i + pool.count / 2) : nullptr;
                const QImage composed = composer.compose(raw, settings, {answer, false, true});
                Q_UNUSED(composed);
            };
            report(chain.name, measure(rounds, compose), t);
            answered = false;
            report("  for the display alone (MJPG)", measure(rounds, compose), t);
            answered = true;
            // Counted as a stream runs: the hand-off's three buffers take turns.
            const long before = allocations.load();
            for (int i = 0; i < 20; ++i)
                compose(i % 3);
            std::printf("  %-44s %8.1f per frame\n", "  heap allocations",
                        (allocations.load() - before) / 20.0);
        }

        ImageCanvas canvas;
        QImage still(w, h, QImage::Format_RGB888);
        still.fill(Qt::darkCyan);
        report("still 3-byte picture (stillImageCaptured)",
               measure(rounds / 2, [&](int) { canvas.stillImageCaptured(still); }), t);

        // The streaming thread's side, on a thread of its own as a source
        // calls it: the frame is taken (copied in and made opaque, the last
        // composed frame copied out); the composition runs meanwhile on the
        // GUI thread.
        canvas.streamImageCaptured(pool.frame(0), w, h, false, true);
        std::vector<double> handoff;
        std::atomic<long> handoffAllocations{0};
        std::atomic<bool> done{false};
        std::thread stream([&] {
            QElapsedTimer timer;
            for (int i = 0; i < rounds; ++i) {
                const long before = allocations.load();
                timer.start();
                canvas.streamImageCaptured(pool.frame(i + 1), w, h, false, true);
                handoff.push_back(timer.nsecsElapsed() / 1e6);
                // A camera's frame interval: the GUI thread composes meanwhile.
                std::this_thread::sleep_for(std::chrono::milliseconds(w > 2000 ? 60 : 30));
                handoffAllocations += allocations.load() - before;
            }
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        stream.join();
        report("hand-off (streamImageCaptured, frame taken)", summarise(handoff), t);
        std::printf("  %-44s %8.1f per frame\n", "  heap allocations, hand-off + composition",
                    double(handoffAllocations.load()) / rounds);
    }

    // The paint routine scaling a large composed frame into a window.
    ImageCanvas canvas;
    canvas.resize(1024, 640);
    QImage big(3264, 2448, QImage::Format_RGB888);
    big.fill(Qt::darkYellow);
    canvas.stillImageCaptured(big);
    QImage target(1024, 640, QImage::Format_ARGB32_Premultiplied);
    std::printf("paint\n");
    std::printf("  %-44s %8.2f ms\n", "3264x2448 frame into a 1024x640 widget",
                measure(40, [&](int) { canvas.render(&target); }).median);
    return 0;
}
