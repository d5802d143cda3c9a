#include "CameraFrameDecoder.h"
#include "ImageCanvas.h"
#include "LogCapture.h"
#include "TestHome.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Frame n's number is in its top left block, grey 8n + 4. Odd frames are
// noise around it, which takes longer to decode, so a worker with an odd
// frame is often overtaken by one with the even frame after it.
GstBuffer *cameraFrame(int n)
{
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(QColor(128, 128, 128));
    if (n % 2) {
        QRandomGenerator random{quint32(n)};
        for (int y = 0; y < picture.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                const int grey = int(random.bounded(256));
                row[x] = qRgb(grey, grey, grey);
            }
        }
    }
    const int grey = 8 * n + 4;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture.setPixel(x, y, qRgb(grey, grey, grey));
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    picture.save(&device, "JPEG", 90);
    return gst_buffer_new_memdup(bytes.constData(), gsize(bytes.size()));
}

int frameNumber(const uchar *bgrx)
{
    return bgrx[0] / 8;
}

// Notes the number of every frame that reaches it, in the order they come.
class OrderCanvas : public ImageCanvas
{
public:
    void streamImageFilled(int width, int height, const FrameFill &fill) override
    {
        ImageCanvas::streamImageFilled(width, height, [&](uchar *bgrx) {
            const bool filled = fill(bgrx);
            if (filled)
                note(frameNumber(bgrx));
            return filled;
        });
    }
    void streamImageExchanged(STREAM_FRAME_DATA &frame) override
    {
        note(frameNumber(frame.buffer));
        ImageCanvas::streamImageExchanged(frame);
    }
    std::vector<int> arrived()
    {
        std::lock_guard<std::mutex> guard(lock);
        return numbers;
    }

private:
    void note(int number)
    {
        std::lock_guard<std::mutex> guard(lock);
        numbers.push_back(number);
    }
    std::mutex lock;
    std::vector<int> numbers;
};

bool increasing(const std::vector<int> &numbers)
{
    for (size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i] <= numbers[i - 1])
            return false;
    return true;
}

} // namespace

class tst_CameraFrameDecoder : public QObject
{
    Q_OBJECT

    std::vector<GstBuffer *> frames;

    // Frames given to the decoder one after another from a streaming thread,
    // while this thread composes them as they come.
    void stream(CameraFrameDecoder &decoder, GstClockTime interval)
    {
        std::atomic<bool> done{false};
        std::thread streaming([&] {
            for (GstBuffer *frame : frames)
                decoder.decode(frame, interval);
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 60000);
        streaming.join();
    }

private slots:
    void initTestCase()
    {
        gst_init(nullptr, nullptr);
        for (int n = 0; n < 24; ++n)
            frames.push_back(cameraFrame(n));
    }
    void cleanupTestCase()
    {
        for (GstBuffer *frame : frames)
            gst_buffer_unref(frame);
    }

    // Frames are decoded on the streaming thread while it keeps up with the
    // camera. Once it does not, two workers take over. Either way every frame
    // reaches the canvas, in the order the frames came.
    void workersTakeOverWhenFramesComeFaster_data()
    {
        QTest::addColumn<qint64>("interval");
        QTest::addColumn<int>("workers");
        QTest::newRow("one frame a second") << qint64(GST_SECOND) << 0;
        QTest::newRow("a frame every microsecond") << qint64(GST_USECOND) << 2;
    }
    void workersTakeOverWhenFramesComeFaster()
    {
        QFETCH(qint64, interval);
        QFETCH(int, workers);
        if (workers && std::thread::hardware_concurrency() < 2)
            QSKIP("one core: nothing to share the decoding with");
        OrderCanvas canvas;
        LogCapture log;
        const int last = int(frames.size()) - 1;
        {
            CameraFrameDecoder decoder(&canvas);
            stream(decoder, GstClockTime(interval));
            QCOMPARE(decoder.workerCount(), workers);
            if (workers)
                QTRY_COMPARE_WITH_TIMEOUT(canvas.arrived().back(), last, 20000);
        }
        QCOMPARE(log.linesStartingWith("camera frames decoded on 2 threads").size(),
                 workers ? 1 : 0);
        // None is passed by: one that comes while a composition is pending
        // is decoded ahead.
        const std::vector<int> arrived = canvas.arrived();
        QVERIFY2(increasing(arrived), qPrintable(QString::number(arrived.size())));
        QCOMPARE(arrived.size(), frames.size());
        // What shows is one of the frames that arrived, whole.
        const auto shown = [&] { return qBlue(canvas.copyDisplayImage().pixel(0, 0)) / 8; };
        QTRY_VERIFY_WITH_TIMEOUT(shown() != 0 || arrived.size() == 1, 20000);
        QVERIFY(std::find(arrived.begin(), arrived.end(), shown()) != arrived.end());
    }

    // Letting the workers go with frames still on the way drops those frames:
    // none reaches the canvas afterwards, and none is left held.
    void workersLetGoWithFramesOnTheWay()
    {
        OrderCanvas canvas;
        auto decoder = std::make_unique<CameraFrameDecoder>(&canvas);
        decoder->useWorkers(2);
        stream(*decoder, GST_USECOND);
        decoder.reset();
        const size_t arrived = canvas.arrived().size();
        QVERIFY(arrived <= frames.size());
        QTest::qWait(200);
        QCOMPARE(canvas.arrived().size(), arrived);
        for (GstBuffer *frame : frames)
            QCOMPARE(GST_MINI_OBJECT_REFCOUNT_VALUE(frame), 1);
    }
};

QTEST_MAIN(tst_CameraFrameDecoder)
#include "tst_CameraFrameDecoder.moc"
