// Photographs and films: thumbnails of large JPEGs on the loader thread, the
// time until the first picture of a large folder shows, and the CPU that a
// 1920x1080 30 fps film costs while it plays through a shown canvas.
#include "BenchSupport.h"
#include "FilmSource.h"
#include "HorizontalSlider.h"
#include "ImageCanvas.h"
#include "PhotographSource.h"
#include "PictureFiles.h"
#include "ThumbnailLoader.h"
#include "ThumbnailWidget.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <gst/gst.h>

#include <algorithm>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

qint64 nowNs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// A photograph-like JPEG: smooth shading with fine grain, so the decoder has
// real work on every block. With cameraPreview it carries the 160x120 EXIF
// preview that cameras and phones embed; pictures saved by this program and
// most editors have none.
QByteArray photograph(int width, int height, bool cameraPreview = false)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        // Format_RGB32 stores each pixel as one 32-bit QRgb, which is what allows writing whole
        // pixels through this pointer.
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Grain runs from 0 to 23, and the fixed seed repeats it on every run. Near the bright
            // edge the sum passes 255 and the mask wraps it: 254 + 23 = 277 becomes 21.
            const int grain = int(random.bounded(24u));
            row[x] = qRgb((x * 255 / width + grain) & 255, (y * 255 / height + grain) & 255,
                          ((x + y) * 127 / (width + height) + grain) & 255);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    if (!cameraPreview)
        return bytes;
    // The aspect ratio is ignored: 4000x3000 fits 160x120 exactly, while a 16:9 picture would be
    // squeezed.
    const QImage small = image.scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return PictureFiles::jpegWithExif(bytes, 1, PictureFiles::encode(small, "JPG"));
}

// count names for one picture file (hard links, so a large folder costs no disk).
QStringList folderOf(const QTemporaryDir &dir, const QByteArray &picture, int count)
{
    const QString original = dir.filePath("original.data");
    QFile file(original);
    file.open(QIODevice::WriteOnly);
    file.write(picture);
    // Closing flushes the data, so that a copy made by name below finds the complete picture.
    file.close();
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        // Padding to four digits (7 gives IMG_0007.jpg) keeps name order equal to list order for
        // up to 10000 pictures.
        paths << dir.filePath(QString("IMG_%1.jpg").arg(i, 4, 10, QChar('0')));
        // A file system that refuses hard links gets real copies instead, which do take disk
        // space.
        if (::link(QFile::encodeName(original).constData(),
                   QFile::encodeName(paths.last()).constData()) != 0)
            QFile::copy(original, paths.last());
    }
    return paths;
}

void BM_Thumbnail4000x3000(benchmark::State &state)
{
    QTemporaryDir dir;
    const QStringList paths =
        folderOf(dir, photograph(4000, 3000, state.range(1) != 0), int(state.range(0)));
    for (auto _ : state) {
        ThumbnailLoader loader;
        // Starting with the time before the pass gives as many intervals as thumbnails; the first
        // interval also holds the start of the pass.
        std::vector<qint64> stamps{nowNs()};
        // The direct connection takes the stamp on the thread that emits. A queued one would have
        // to wait for this thread's event loop, which does not run during wait(). The stamps are
        // read only after wait() returns.
        QObject::connect(
            &loader, &ThumbnailLoader::thumbnailLoaded, &loader,
            [&](int, int, const QImage &) { stamps.push_back(nowNs()); }, Qt::DirectConnection);
        loader.startPass(paths, QVector<bool>(paths.size(), true), 1);
        loader.wait();
        std::vector<qint64> each;
        for (size_t i = 1; i < stamps.size(); ++i)
            each.push_back(stamps[i] - stamps[i - 1]);
        std::sort(each.begin(), each.end());
        state.counters["median_ms"] = each[each.size() / 2] / 1e6;
        // For 200 thumbnails this is index 0.95 * 199, cut to 189, in the sorted intervals.
        state.counters["p95_ms"] = each[size_t(0.95 * (each.size() - 1))] / 1e6;
        state.counters["thumbnails"] = double(each.size());
    }
}
BENCHMARK(BM_Thumbnail4000x3000)
    ->ArgNames({"pictures", "camera_preview"})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The photograph canvas, noting when it has painted a picture.
class PaintedCanvas : public ImageCanvas
{
public:
    // Zero means not painted since the last reset; the benchmark sets it back to zero before it
    // starts the clock.
    qint64 paintedAt = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ImageCanvas::paintEvent(event);
        // Only the first paint after a reset counts; later repaints, as when more of the folder
        // arrives, leave the time alone.
        if (!paintedAt)
            paintedAt = nowNs();
    }
};

void BM_OpenFolderUntilShown(benchmark::State &state)
{
    QTemporaryDir dir;
    const QStringList paths = folderOf(dir, photograph(1920, 1080), int(state.range(0)));
    for (auto _ : state) {
        PaintedCanvas canvas;
        canvas.resize(1280, 720);
        canvas.show();
        PhotographSource source(&canvas);
        HorizontalSlider slider(QImage(":/icons/Background/PHOTO_SCROLL_BAR.png"));
        ThumbnailWidget strip(&source, &slider, &canvas);
        strip.setGeometry(0, 720 - 67, 1280, 60);
        strip.show();
        // Lets the paints caused by showing the widgets happen first. Otherwise the empty canvas
        // would set paintedAt and end the wait below too early.
        runFor(200);
        canvas.paintedAt = 0;
        const qint64 start = nowNs();
        source.openFolder(QDir(dir.path()), QFileInfo(paths.at(0)).fileName());
        // Sleeps until events arrive instead of spinning, and ends with the first canvas paint
        // after openFolder(). There is no time limit.
        while (!canvas.paintedAt)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.counters["first_picture_ms"] = (canvas.paintedAt - start) / 1e6;
        strip.clearTiles();
    }
}
BENCHMARK(BM_OpenFolderUntilShown)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Builds the film and blocks until it is written. Video has 30 buffers a second; audio has 10,
// since 4410 samples at 44100 Hz last a tenth of a second. Seven seconds thus need 210 and 70
// buffers, and both tracks end together.
bool makeFilm(const QString &path, int seconds)
{
    const QString description =
        QString("videotestsrc num-buffers=%1 pattern=ball ! "
                "video/x-raw,width=1920,height=1080,framerate=30/1 ! jpegenc ! avimux name=mux ! "
                "filesink location=\"%2\" audiotestsrc num-buffers=%3 samplesperbuffer=4410 ! "
                "audio/x-raw,rate=44100,channels=2 ! mux.")
            .arg(seconds * 30)
            .arg(path)
            .arg(seconds * 10);
    GstElement *pipeline = gst_parse_launch(description.toUtf8().constData(), nullptr);
    if (!pipeline)
        return false;
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus *bus = gst_element_get_bus(pipeline);
    // Waits without a time limit, so errors must be in the filter too: a failed pipeline may never
    // send end of stream.
    GstMessage *message = gst_bus_timed_pop_filtered(
        bus, GST_CLOCK_TIME_NONE, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ok = GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    gst_message_unref(message);
    gst_object_unref(bus);
    // GStreamer requires an element to be in the NULL state before its last reference is dropped.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return ok;
}

void BM_Film1080p30(benchmark::State &state)
{
    // Has to come before makeFilm(), which builds a GStreamer pipeline.
    gst_init(nullptr, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath("film.avi");
    const int seconds = int(state.range(0));
    // Two seconds spare: with an argument of 5, one second of settling and five measured use six
    // of the film's seven, so playback does not run out while the clocks run.
    if (!makeFilm(path, seconds + 2)) {
        state.SkipWithError("cannot make the film");
        return;
    }
    ImageCanvas canvas;
    canvas.resize(1280, 720);
    canvas.show();
    FilmSource source(&canvas);
    int composed = 0;
    QObject::connect(&canvas, &ImageCanvas::updateFromWorker, [&] { ++composed; });
    for (auto _ : state) {
        source.openFile(path);
        runFor(1000); // settle
        // Drops the frames counted while settling, so that the rate covers the measured interval
        // alone.
        composed = 0;
        const qint64 cpuBefore = processCpuNs();
        const qint64 wallBefore = nowNs();
        runFor(seconds * 1000);
        const double wall = double(nowNs() - wallBefore);
        // CPU time is summed over all threads of the process, so the figure can pass 100. 2.5 s of
        // CPU in 5 s of wall time gives 50.
        state.counters["cpu_%_of_a_core"] = 100 * (processCpuNs() - cpuBefore) / wall;
        state.counters["composed_fps"] = composed / (wall / 1e9);
        source.closeFile();
    }
}
// The reported time includes opening and settling, so the counters carry the result.
BENCHMARK(BM_Film1080p30)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
