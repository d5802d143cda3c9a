#include "GstPtr.h"
#include "GstTransformFilter.h"
#include "ImageCanvas.h"
#include "LogCapture.h"
#include "TestHome.h"

#include <QBuffer>
#include <QTest>
#include <QThread>
#include <gst/check/gstharness.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

Q_DECLARE_METATYPE(GrabberMode)

namespace {

// appsrc ! grabber ! appsink, driven through the elements' action signals.
class Pipeline
{
public:
    Pipeline(GstElement *grabber, const char *caps)
        : m_pipeline(adoptFloating(gst_pipeline_new(nullptr)))
    {
        m_source = gst_element_factory_make("appsrc", nullptr);
        m_sink = gst_element_factory_make("appsink", nullptr);
        GstCaps *sourceCaps = gst_caps_from_string(caps);
        g_object_set(m_source, "caps", sourceCaps, "format", GST_FORMAT_TIME, nullptr);
        gst_caps_unref(sourceCaps);
        g_object_set(m_sink, "sync", FALSE, "async", FALSE, nullptr);
        gst_bin_add_many(GST_BIN(m_pipeline.get()), m_source, grabber, m_sink, nullptr);
        m_linked = gst_element_link_many(m_source, grabber, m_sink, nullptr);
        gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING);
    }
    ~Pipeline() { gst_element_set_state(m_pipeline.get(), GST_STATE_NULL); }

    bool linked() const { return m_linked; }
    void push(const std::vector<uchar> &bytes, GstClockTime pts)
    {
        GstBuffer *buffer = gst_buffer_new_memdup(bytes.data(), bytes.size());
        GST_BUFFER_PTS(buffer) = pts;
        GstFlowReturn result;
        g_signal_emit_by_name(m_source, "push-buffer", buffer, &result);
        gst_buffer_unref(buffer);
    }
    // The bytes of the next buffer out, or empty after a second.
    std::vector<uchar> pull()
    {
        GstSample *sample = nullptr;
        g_signal_emit_by_name(m_sink, "try-pull-sample", GST_SECOND, &sample);
        if (!sample)
            return {};
        GstBuffer *buffer = gst_sample_get_buffer(sample);
        std::vector<uchar> bytes(gst_buffer_get_size(buffer));
        gst_buffer_extract(buffer, 0, bytes.data(), bytes.size());
        gst_sample_unref(sample);
        return bytes;
    }

private:
    GstObjectPtr<GstElement> m_pipeline;
    GstElement *m_source;
    GstElement *m_sink;
    bool m_linked = false;
};

// BGRx frame number n: blue carries n, green and red the row, the fourth byte 0.
std::vector<uchar> frame(int width, int height, int n)
{
    std::vector<uchar> bytes(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uchar *p = &bytes[(size_t(y) * width + x) * 4];
            p[0] = uchar(n);
            p[1] = uchar(y & 255);
            p[2] = uchar(y >> 8);
            p[3] = 0;
        }
    }
    return bytes;
}

// Frame n as the canvas composes it: opaque, its last row a copy of the row above.
std::vector<uchar> composed(int width, int height, int n)
{
    std::vector<uchar> bytes = frame(width, height, n);
    const size_t row = size_t(width) * 4;
    if (height >= 2)
        std::memcpy(&bytes[row * (height - 1)], &bytes[row * (height - 2)], row);
    for (size_t i = 3; i < bytes.size(); i += 4)
        bytes[i] = 255;
    return bytes;
}

int shownNumber(ImageCanvas &canvas)
{
    return qBlue(canvas.copyDisplayImage().pixel(0, 0));
}

// A camera's MJPG frame of one flat colour.
std::vector<uchar> jpegFrame(int width, int height, QColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 90);
    return std::vector<uchar>(bytes.begin(), bytes.end());
}

QString rawCaps(int width, int height)
{
    return QString("video/x-raw,format=BGRx,width=%1,height=%2,framerate=30/1")
        .arg(width)
        .arg(height);
}

} // namespace

class tst_GstTransformFilter : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    void initTestCase() { GstTransformFilter::registerElement(); }

    void mediaTypes_data()
    {
        QTest::addColumn<GrabberMode>("mode");
        QTest::addColumn<QString>("caps");
        QTest::addColumn<bool>("accepted");
        const QString bgrx = rawCaps(1280, 720);
        const QString mjpg = "image/jpeg,width=1280,height=720,framerate=30/1";
        QTest::newRow("32-bit RGB in Preview") << Preview << bgrx << true;
        QTest::newRow("32-bit RGB in Film") << Film << bgrx << true;
        QTest::newRow("32-bit RGB in Record") << Record << bgrx << false;
        // Record replaces the raw pictures of a camera without MJPG too.
        QTest::newRow("YUYV of a raw camera in Record")
            << Record << "video/x-raw,format=YUY2,width=640,height=480,framerate=30/1" << true;
        QTest::newRow("NV12 of a raw camera in Record")
            << Record << "video/x-raw,format=NV12,width=640,height=480,framerate=30/1" << true;
        QTest::newRow("MJPG in Record") << Record << mjpg << true;
        QTest::newRow("MJPG in Preview") << Preview << mjpg << true;
        QTest::newRow("MJPG in Film") << Film << mjpg << false;
        QTest::newRow("24-bit RGB in Preview")
            << Preview << "video/x-raw,format=RGB,width=8,height=8" << false;
        QTest::newRow("RGB without a size in Preview")
            << Preview << "video/x-raw,format=BGRx,framerate=30/1" << false;
        QTest::newRow("MJPG without a size in Record") << Record << "image/jpeg" << false;
        QTest::newRow("H.264 in Record") << Record << "video/x-h264,width=8,height=8" << false;
    }
    void mediaTypes()
    {
        QFETCH(GrabberMode, mode);
        QFETCH(QString, caps);
        QFETCH(bool, accepted);
        GstCaps *parsed = gst_caps_from_string(qPrintable(caps));
        QCOMPARE(GstTransformFilter::checkInputType(mode, parsed), accepted);
        GstObjectPtr<GstElement> element = adoptFloating(GstTransformFilter::create(nullptr, mode));
        GstPad *sink = gst_element_get_static_pad(element.get(), "sink");
        QCOMPARE(bool(gst_pad_query_accept_caps(sink, parsed)), accepted);
        gst_object_unref(sink);
        gst_caps_unref(parsed);
    }

    void elementFactoryKnowsTheElement()
    {
        GstElement *element = gst_element_factory_make("doccamgrabber", nullptr);
        QVERIFY(element);
        QVERIFY(G_TYPE_CHECK_INSTANCE_TYPE(element, GstTransformFilter::type()));
        gst_object_unref(gst_object_ref_sink(element));
    }

    void framesComeBackComposedOneBehind_data()
    {
        QTest::addColumn<GrabberMode>("mode");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("preview of 1280x720") << Preview << 1280 << 720;
        QTest::newRow("preview of 1283x7") << Preview << 1283 << 7;
        QTest::newRow("film of 1283x7") << Film << 1283 << 7;
        QTest::newRow("a single row has no row above") << Preview << 1283 << 1;
    }
    void framesComeBackComposedOneBehind()
    {
        QFETCH(GrabberMode, mode);
        QFETCH(int, width);
        QFETCH(int, height);
        ImageCanvas canvas;
        Pipeline pipeline(GstTransformFilter::create(&canvas, mode),
                          qPrintable(rawCaps(width, height)));
        QVERIFY(pipeline.linked());

        // The first frame of a size is composed at once.
        pipeline.push(frame(width, height, 1), 0);
        QVERIFY(pipeline.pull() == composed(width, height, 1));
        const QImage shown = canvas.copyDisplayImage();
        QCOMPARE(shown.size(), QSize(width, height));
        QCOMPARE(qGreen(shown.pixel(width - 1, height - 1)), qMax(0, height - 2) & 255);
        QCOMPARE(canvas.recordingFrames.hasPreviewFrame(), mode == Preview);

        // Later frames pass on the previous composition while theirs is made.
        pipeline.push(frame(width, height, 2), 33 * GST_MSECOND);
        QVERIFY(pipeline.pull() == composed(width, height, 1));
        QTRY_COMPARE(shownNumber(canvas), 2);
        pipeline.push(frame(width, height, 3), 66 * GST_MSECOND);
        QVERIFY(pipeline.pull() == composed(width, height, 2));
    }

    // MJPG frames are decoded straight into the canvas at the size each
    // frame's header gives, and pass on as they came. A frame cut short is
    // dropped with a debug line, and the next whole one shows.
    void previewDecodesCameraJpeg()
    {
        ImageCanvas canvas;
        Pipeline pipeline(GstTransformFilter::create(&canvas, Preview),
                          "image/jpeg,width=64,height=48,framerate=30/1");
        QVERIFY(pipeline.linked());
        // The size shown, and whether its top middle pixel is the colour up to JPEG's rounding.
        const auto shows = [&](QSize size, QColor colour) {
            const QImage image = canvas.copyDisplayImage();
            const QColor pixel = image.pixelColor(image.width() / 2, 0);
            return image.size() == size && qAbs(pixel.red() - colour.red()) <= 4 &&
                   qAbs(pixel.green() - colour.green()) <= 4 &&
                   qAbs(pixel.blue() - colour.blue()) <= 4;
        };
        const auto push = [&](const std::vector<uchar> &frame, int n) {
            pipeline.push(frame, GstClockTime(n) * 33 * GST_MSECOND);
            return pipeline.pull() == frame;
        };
        const QSize small(64, 48);
        const QSize large(96, 72);

        // The first frame of a size is composed at once.
        QVERIFY(push(jpegFrame(64, 48, Qt::red), 0));
        QVERIFY(shows(small, Qt::red));
        QVERIFY(push(jpegFrame(64, 48, Qt::blue), 1));
        QTRY_VERIFY_WITH_TIMEOUT(shows(small, Qt::blue), 20000);

        // Cut in its header, and in its picture data.
        std::vector<uchar> header = jpegFrame(64, 48, Qt::green);
        header.resize(header.size() / 2);
        std::vector<uchar> data = jpegFrame(64, 48, Qt::green);
        data.resize(data.size() - 20);
        int n = 2;
        for (const std::vector<uchar> &cut : {header, data}) {
            {
                LogCapture log;
                QVERIFY(push(cut, n++));
                QCOMPARE(log.linesStartingWith("camera frame of").size(), 1);
            }
            QCoreApplication::processEvents();
            QVERIFY(shows(small, Qt::blue));
        }
        QVERIFY(push(jpegFrame(64, 48, Qt::white), n++));
        QTRY_VERIFY_WITH_TIMEOUT(shows(small, Qt::white), 20000);

        // A camera that changes size mid-stream is followed at once.
        QVERIFY(push(jpegFrame(96, 72, Qt::red), n++));
        QVERIFY(shows(large, Qt::red));
        QVERIFY(push(jpegFrame(96, 72, Qt::black), n++));
        QTRY_VERIFY_WITH_TIMEOUT(shows(large, Qt::black), 20000);
    }

    // A camera whose frames come faster than one thread decodes them has
    // them decoded on workers, and stopping lets the workers go with frames
    // still on the way.
    void previewDecodesOnWorkersWhenFramesComeFast()
    {
        if (std::thread::hardware_concurrency() < 2)
            QSKIP("one core: nothing to share the decoding with");
        ImageCanvas canvas;
        LogCapture log;
        auto pipeline = std::make_unique<Pipeline>(GstTransformFilter::create(&canvas, Preview),
                                                   "image/jpeg,width=320,height=240,"
                                                   "framerate=100000/1");
        QVERIFY(pipeline->linked());
        const std::vector<uchar> red = jpegFrame(320, 240, Qt::red);
        const std::vector<uchar> blue = jpegFrame(320, 240, Qt::blue);
        GstClockTime pts = 0;
        const auto push = [&](const std::vector<uchar> &frame) {
            pipeline->push(frame, pts += 10 * GST_USECOND);
            return pipeline->pull() == frame;
        };
        for (int n = 0; n < 8; ++n)
            QVERIFY(push(red));
        QTRY_COMPARE_WITH_TIMEOUT(
            log.linesStartingWith("camera frames decoded on 2 threads").size(), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(push(blue) && qBlue(canvas.copyDisplayImage().pixel(160, 0)) > 200,
                                 20000);
        for (int n = 0; n < 8; ++n)
            QVERIFY(push(n % 2 ? red : blue));
        pipeline.reset();
    }

    void recordingTakesTheNewestComposedJpeg()
    {
        // The harness pushes on this thread: each push has passed the element on return.
        ImageCanvas canvas;
        GstHarness *harness = gst_harness_new_with_element(
            GstTransformFilter::create(&canvas, Record), "sink", "src");
        // One frame a second: the element waits up to two frame intervals for
        // a newer picture, which leaves a loaded machine time to publish one.
        gst_harness_set_src_caps_str(harness, "image/jpeg,width=64,height=48,framerate=1/1");
        const std::vector<uchar> small(50, 'j');
        const std::vector<uchar> large(300, 'J');
        RecordingFrameExchange &pictures = canvas.recordingFrames;
        const auto publish = [&](const std::vector<uchar> &picture) {
            pictures.publish(picture.data(), int(picture.size()));
        };
        QVERIFY(pictures.open(64 * 48 * 4));
        const auto push = [&](GstClockTime pts) {
            GstBuffer *camera = gst_buffer_new_allocate(nullptr, 100, nullptr);
            gst_buffer_memset(camera, 0, 'c', 100);
            GST_BUFFER_PTS(camera) = pts;
            return gst_harness_push(harness, camera);
        };
        const auto pulled = [&](GstClockTime pts) {
            GstBuffer *out = gst_harness_try_pull(harness);
            std::vector<uchar> bytes(out ? gst_buffer_get_size(out) : 0);
            if (out) {
                gst_buffer_extract(out, 0, bytes.data(), bytes.size());
                if (GST_BUFFER_PTS(out) != pts) // the camera's time stamp is kept
                    bytes.clear();
                gst_buffer_unref(out);
            }
            return bytes;
        };

        // Nothing composed yet: the camera's frame is dropped.
        QCOMPARE(push(0), GST_FLOW_OK);
        QCOMPARE(gst_harness_buffers_in_queue(harness), 0u);

        publish(small);
        push(33 * GST_MSECOND);
        QVERIFY(pulled(33 * GST_MSECOND) == small);

        // A picture larger than the camera's frame still replaces it.
        publish(large);
        push(66 * GST_MSECOND);
        QVERIFY(pulled(66 * GST_MSECOND) == large);

        // A frame that would repeat the last picture waits for a newer one
        // while the camera's next frame is not due yet...
        std::thread canvasThread([&] {
            QThread::msleep(10);
            publish(small);
        });
        push(100 * GST_MSECOND);
        canvasThread.join();
        QVERIFY(pulled(100 * GST_MSECOND) == small);
        // ...and repeats it when none comes.
        push(133 * GST_MSECOND);
        QVERIFY(pulled(133 * GST_MSECOND) == small);

        gst_harness_teardown(harness);
    }
};

QTEST_MAIN(tst_GstTransformFilter)
#include "tst_GstTransformFilter.moc"
