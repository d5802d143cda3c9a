/*
 * Compares JpegEncoder with Qt's own JPEG writer on pictures of four coloured quarters. Each case
 * encodes a picture in one pixel format, decodes the result and holds its size and colours against
 * what QImage::save() gives for the same picture. It then encodes a smaller picture with the same
 * encoder to check that the output buffer is reused.
 */
#include "JpegEncoder.h"
#include "TestHome.h"

#include <QBuffer>
#include <QPainter>
#include <QTest>

namespace {

// Four differently coloured quarters, so a turned, mirrored or sheared
// picture shows.
QImage quarters(QSize size, QImage::Format format)
{
    QImage picture(size, QImage::Format_RGB32);
    const int w = size.width();
    const int h = size.height();
    QPainter painter(&picture);
    // The right and lower quarters take the odd pixel: a width of 1283 splits into 641 and 642, a
    // height of 7 into 3 and 4.
    painter.fillRect(0, 0, w / 2, h / 2, QColor(220, 30, 30));
    painter.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(30, 200, 40));
    painter.fillRect(0, h / 2, w / 2, h - h / 2, QColor(40, 60, 210));
    painter.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(240, 240, 240));
    painter.end();
    // Converted last, so the formats all start from the same painted picture.
    return picture.convertToFormat(format);
}

} // namespace

class tst_JpegEncoder : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    void encodesLikeTheImageWriter_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("1280x720 32-bit") << QSize(1280, 720) << QImage::Format_RGB32;
        QTest::newRow("1283x7 32-bit") << QSize(1283, 7) << QImage::Format_RGB32;
        // A row holds 1283 * 3 = 3849 bytes, which QImage pads to 3852. Reading rows as if they
        // were packed would shear the picture.
        QTest::newRow("1283x7 24-bit, padded rows") << QSize(1283, 7) << QImage::Format_RGB888;
        QTest::newRow("1280x720 premultiplied")
            << QSize(1280, 720) << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("1280x720 16-bit") << QSize(1280, 720) << QImage::Format_RGB16;
    }
    void encodesLikeTheImageWriter()
    {
        QFETCH(QSize, size);
        QFETCH(QImage::Format, format);
        const QImage picture = quarters(size, format);
        JpegEncoder encoder;
        QVERIFY(encoder.encode(picture));
        const QImage decoded = QImage::fromData(encoder.data(), encoder.size(), "JPG");
        QCOMPARE(decoded.size(), size);

        // The same picture and quality as the image writer's default gives:
        // the same colours where the quarters meet too, and about the same size.
        QByteArray written;
        QBuffer device(&written);
        device.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&device, "JPG"));
        const QImage expected = QImage::fromData(written, "JPG");
        // Samples the middle of each quarter. At a height of 7 these are rows 1 and 5, in the same
        // 8x8 blocks as the border at row 3, so mixing of colours there counts too.
        for (const QPoint &p : {QPoint(size.width() / 4, size.height() / 4),
                                QPoint(size.width() * 3 / 4, size.height() / 4),
                                QPoint(size.width() / 4, size.height() * 3 / 4),
                                QPoint(size.width() * 3 / 4, size.height() * 3 / 4)}) {
            const QRgb want = expected.pixel(p);
            const QRgb got = decoded.pixel(p);
            QVERIFY2(qAbs(qRed(got) - qRed(want)) <= 6 && qAbs(qGreen(got) - qGreen(want)) <= 6 &&
                         qAbs(qBlue(got) - qBlue(want)) <= 6,
                     qPrintable(QString("at %1,%2").arg(p.x()).arg(p.y())));
        }
        QVERIFY2(
            qAbs(encoder.size() - written.size()) <= written.size() / 10,
            qPrintable(QString("%1 against %2 bytes").arg(encoder.size()).arg(written.size())));

        // The buffer is kept: a smaller picture needs no new one.
        const uchar *first = encoder.data();
        // The pointer stays the same, so this call overwrites the earlier bytes; data() must be
        // used before the next encode().
        QVERIFY(encoder.encode(picture.copy(0, 0, size.width() / 2, size.height())));
        QCOMPARE(encoder.data(), first);
    }

    void nothingToEncode()
    {
        JpegEncoder encoder;
        QVERIFY(!encoder.encode(QImage()));
        QCOMPARE(encoder.size(), 0);
    }
};

// Painting rectangles into a QImage needs no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_JpegEncoder)
#include "tst_JpegEncoder.moc"
