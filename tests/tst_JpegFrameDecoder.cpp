#include "GstPtr.h"
#include "JpegFrameDecoder.h"
#include "LogCapture.h"
#include "TestHome.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gst/gst.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Runs a launch line that ends in "appsink name=sink" and gives the bytes of
// its one frame; empty when none came.
QByteArray runToSink(const QString &launch)
{
    GError *error = nullptr;
    GstObjectPtr<GstElement> pipeline = adoptFloating(gst_parse_launch(qPrintable(launch), &error));
    if (error) {
        qWarning("%s", error->message);
        g_error_free(error);
        return {};
    }
    GstObjectPtr<GstElement> sink(gst_bin_get_by_name(GST_BIN(pipeline.get()), "sink"));
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    GstSample *sample = nullptr;
    g_signal_emit_by_name(sink.get(), "try-pull-sample", 30 * GST_SECOND, &sample);
    QByteArray bytes;
    if (sample) {
        GstBuffer *buffer = gst_sample_get_buffer(sample);
        bytes.resize(int(gst_buffer_get_size(buffer)));
        gst_buffer_extract(buffer, 0, bytes.data(), gsize(bytes.size()));
        gst_sample_unref(sample);
    }
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    return bytes;
}

// A picture with what a document camera sees: smooth shading, fine grain,
// and saturated coloured lines and text, whose sharp colour edges are where
// chroma upsampling shows most.
QImage photoLike(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(40, 90, 200));
    sky.setColorAt(0.5, QColor(240, 230, 200));
    sky.setColorAt(1, QColor(60, 140, 60));
    painter.fillRect(image.rect(), sky);
    unsigned seed = 12345;
    for (int y = height / 2; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width / 2; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int grain = int(seed >> 26) - 32;
            const QColor c(line[x]);
            line[x] = qRgb(qBound(0, c.red() + grain, 255), qBound(0, c.green() + grain, 255),
                           qBound(0, c.blue() + grain, 255));
        }
    }
    painter.setPen(QPen(Qt::red, 3));
    painter.drawLine(0, height / 3, width, height / 4);
    painter.setPen(QPen(Qt::blue, 1));
    painter.drawEllipse(QPoint(width * 3 / 4, height * 2 / 3), width / 6, height / 6);
    painter.setPen(Qt::black);
    painter.setFont(QFont("Liberation Sans", 14));
    painter.drawText(QRect(width / 2, height / 10, width / 2, height / 4), Qt::TextWordWrap,
                     "Photosynthesis: 6 CO2 + 6 H2O -> C6H12O6 + 6 O2");
    return image;
}

// How far apart the B, G and R bytes of two frames are.
struct Difference
{
    int largest = 0;
    double sharePercentOver8 = 0;
    double mean = 0;
};

Difference compare(const QByteArray &a, const uchar *b, size_t size)
{
    Difference d;
    qint64 sum = 0;
    qint64 count = 0;
    qint64 over8 = 0;
    for (size_t i = 0; i < size; ++i) {
        if (i % 4 == 3)
            continue;
        const int delta = std::abs(int(uchar(a[int(i)])) - int(b[i]));
        d.largest = std::max(d.largest, delta);
        sum += delta;
        over8 += delta > 8;
        ++count;
    }
    d.mean = count ? double(sum) / count : 0;
    d.sharePercentOver8 = count ? 100.0 * over8 / count : 0;
    return d;
}

} // namespace

class tst_JpegFrameDecoder : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    void initTestCase() { gst_init(nullptr, nullptr); }

    // The decoder against the preview's former path (jpegdec, then
    // videoconvert to BGRx) on the same frames. With the same IDCT they
    // differ by the converters' YUV to RGB rounding, a few levels; and in
    // 4:2:2 frames, where jpegdec dropped every other chroma row and the
    // decoder keeps them, along horizontal colour edges. The tolerance: the
    // largest difference of a B, G or R byte, the share of bytes more than 8
    // levels apart, and the mean difference.
    void pictureMatchesTheConverterPath_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("chroma");
        QTest::addColumn<int>("largest");
        QTest::addColumn<double>("sharePercentOver8");
        QTest::addColumn<double>("mean");
        // The simulated camera: its test pattern through jpegenc.
        const QString pattern = "videotestsrc num-buffers=1 ! video/x-raw,width=1280,height=720";
        const QString photo = "filesrc location=%1 ! pngdec";
        QTest::newRow("camera pattern, 4:2:0") << pattern << "I420" << 4 << 0.0 << 0.5;
        QTest::newRow("camera pattern, 4:2:2") << pattern << "Y42B" << 255 << 0.1 << 0.5;
        QTest::newRow("photo-like, 4:2:0") << photo << "I420" << 4 << 0.0 << 1.5;
        QTest::newRow("photo-like, 4:2:2") << photo << "Y42B" << 255 << 1.0 << 1.5;
    }
    void pictureMatchesTheConverterPath()
    {
        QFETCH(QString, source);
        QFETCH(QString, chroma);
        QFETCH(int, largest);
        QFETCH(double, sharePercentOver8);
        QFETCH(double, mean);
        const QString png = home.path() + "/photo.png";
        QVERIFY(photoLike(1280, 720).save(png));
        const QByteArray jpeg = runToSink((source.contains("%1") ? source.arg(png) : source) +
                                          " ! videoconvert ! video/x-raw,format=" + chroma +
                                          " ! jpegenc ! appsink name=sink");
        QVERIFY(!jpeg.isEmpty());
        const QString file = home.path() + "/frame.jpg";
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(jpeg) == jpeg.size());
        out.close();
        const QByteArray converted =
            runToSink("filesrc location=" + file +
                      " ! jpegdec ! videoconvert ! video/x-raw,format=BGRx ! appsink name=sink");
        QCOMPARE(converted.size(), 1280 * 720 * 4);

        JpegFrameDecoder decoder;
        const auto *bytes = reinterpret_cast<const uchar *>(jpeg.constData());
        int width = 0;
        int height = 0;
        QVERIFY(decoder.readSize(bytes, size_t(jpeg.size()), &width, &height));
        QCOMPARE(QSize(width, height), QSize(1280, 720));
        std::vector<uchar> decoded(size_t(width) * height * 4, 0);
        QVERIFY(decoder.decode(bytes, size_t(jpeg.size()), decoded.data(), width, height));
        const Difference d = compare(converted, decoded.data(), decoded.size());
        qInfo("largest %d, %.4f %% over 8, mean %.3f", d.largest, d.sharePercentOver8, d.mean);
        QVERIFY(d.largest <= largest);
        QVERIFY(d.sharePercentOver8 <= sharePercentOver8);
        QVERIFY(d.mean <= mean);
        // Opaque, so that the canvas can show the frame where it was decoded.
        bool opaque = true;
        for (size_t i = 3; i < decoded.size(); i += 4)
            opaque = opaque && decoded[i] == 255;
        QVERIFY(opaque);
    }

    // A frame cut short on the wire, or no JPEG at all, is refused with a
    // debug line; padding after a whole frame is not a fault.
    void damagedFrames_data()
    {
        QTest::addColumn<int>("keep");  // bytes kept of the frame; negative: from its end
        QTest::addColumn<int>("zeros"); // appended
        QTest::addColumn<bool>("decoded");
        QTest::newRow("whole") << 0 << 0 << true;
        QTest::newRow("padded with zeros") << 0 << 64 << true;
        QTest::newRow("cut in half") << 1 << 0 << false;
        QTest::newRow("end marker missing") << -2 << 0 << false;
        QTest::newRow("cut in half, then padded") << 1 << 64 << false;
    }
    void damagedFrames()
    {
        QFETCH(int, keep);
        QFETCH(int, zeros);
        QFETCH(bool, decoded);
        const QByteArray whole =
            runToSink("videotestsrc num-buffers=1 ! video/x-raw,width=320,height=240 ! jpegenc ! "
                      "appsink name=sink");
        QVERIFY(!whole.isEmpty());
        QByteArray jpeg = whole;
        if (keep == 1)
            jpeg.truncate(jpeg.size() / 2);
        else if (keep < 0)
            jpeg.chop(-keep);
        jpeg.append(QByteArray(zeros, '\0'));
        JpegFrameDecoder decoder;
        const auto *bytes = reinterpret_cast<const uchar *>(jpeg.constData());
        int width = 0;
        int height = 0;
        QVERIFY(decoder.readSize(bytes, size_t(jpeg.size()), &width, &height));
        std::vector<uchar> bgrx(size_t(width) * height * 4);
        LogCapture log;
        QCOMPARE(decoder.decode(bytes, size_t(jpeg.size()), bgrx.data(), width, height), decoded);
        QCOMPARE(log.linesStartingWith("camera frame of").size(), decoded ? 0 : 1);

        // A header the decoder cannot read does not spoil the frames after it.
        const QByteArray text = "not a picture";
        QVERIFY(!decoder.readSize(reinterpret_cast<const uchar *>(text.constData()),
                                  size_t(text.size()), &width, &height));
        const auto *wholeBytes = reinterpret_cast<const uchar *>(whole.constData());
        QVERIFY(decoder.readSize(wholeBytes, size_t(whole.size()), &width, &height));
        QVERIFY(decoder.decode(wholeBytes, size_t(whole.size()), bgrx.data(), width, height));
    }
};

QTEST_MAIN(tst_JpegFrameDecoder)
#include "tst_JpegFrameDecoder.moc"
