/*
 * Feeds PictureReader files built in memory and checks the size and colours of what comes back.
 * The bytes come from the PictureFiles helpers, go to disk through write() and are read back as a
 * full picture, a thumbnail or both. The test pictures are red on the left and blue on the right,
 * so two pixels are enough to tell which way a result is turned, and a darker pair of shades tells
 * which source a thumbnail was made from.
 */
#include "PictureFiles.h"
#include "PictureReader.h"
#include "TestHome.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace PictureFiles;

class tst_PictureReader : public QObject
{
    Q_OBJECT
    TestHome home;
    // Lives as long as the test object, so rows that use the same name, such as turned.jpg, write
    // to the same path one after the other.
    QTemporaryDir dir;

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        // Failure ends the whole run, since a file that was never written would let the tests that
        // expect a null image pass for the wrong reason.
        if (!writeBytes(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void uprightByOrientation_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("redAt");
        QTest::addColumn<QPoint>("blueAt");
        // Stored 1280x720: red on the left, blue on the right.
        QTest::newRow("no turn") << 1 << QSize(1280, 720) << QPoint(10, 360) << QPoint(1270, 360);
        // Turning the stored picture clockwise moves its left edge to the top, so the red of x 10
        // is looked for at y 10.
        QTest::newRow("quarter turn clockwise")
            << 6 << QSize(720, 1280) << QPoint(360, 10) << QPoint(360, 1270);
        // Here the left edge goes to the bottom, so red is looked for 10 pixels above the lower
        // edge: 1280 - 10 = 1270.
        QTest::newRow("quarter turn anticlockwise")
            << 8 << QSize(720, 1280) << QPoint(360, 1270) << QPoint(360, 10);
    }
    void uprightByOrientation()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, size);
        QFETCH(QPoint, redAt);
        QFETCH(QPoint, blueAt);
        const QString path =
            write("turned.jpg", jpegWithExif(encode(halves(1280, 720, Qt::red, Qt::blue), "JPG"),
                                             quint16(orientation)));
        const QImage picture = PictureReader::readPicture(path);
        QCOMPARE(picture.size(), size);
        // Ranges rather than exact colours, because JPEG compression shifts the values a little.
        QVERIFY(qRed(picture.pixel(redAt)) > 200 && qBlue(picture.pixel(redAt)) < 60);
        QVERIFY(qBlue(picture.pixel(blueAt)) > 200 && qRed(picture.pixel(blueAt)) < 60);

        // The thumbnail is turned the same way and fits the tile.
        const QImage small = PictureReader::readThumbnail(path, QSize(56, 50));
        // 1280x720 gives 56x31 (56 * 720 / 1280 = 31.5, cut to 31), and the turned 720x1280 gives
        // 28x50.
        QCOMPARE(small.size(), size.scaled(56, 50, Qt::KeepAspectRatio));
        // Carries the point over by integer division: (10, 360) in 1280x720 becomes (0, 15) in
        // 56x31.
        const QPoint smallRed(redAt.x() * small.width() / size.width(),
                              redAt.y() * small.height() / size.height());
        QVERIFY(qRed(small.pixel(smallRed)) > 200);
    }

    void thumbnailFitsTheBox_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("expected");
        const auto picture = [](int w, int h, const char *format) {
            return encode(halves(w, h, Qt::red, Qt::blue), format);
        };
        QTest::newRow("wide JPEG 1280x720")
            << "wide.jpg" << picture(1280, 720, "JPG") << QSize(56, 31);
        QTest::newRow("tall PNG 300x900")
            << "tall.png" << picture(300, 900, "PNG") << QSize(16, 50);
        // 7 * 56 / 1283 is below 1, so plain integer scaling would give a height of 0 and an empty
        // image.
        QTest::newRow("sliver BMP 1283x7 keeps one row")
            << "sliver.bmp" << picture(1283, 7, "BMP") << QSize(56, 1);
        QTest::newRow("small GIF 20x10 grows to fit")
            << "small.gif" << redBlueGif() << QSize(56, 28);
    }
    void thumbnailFitsTheBox()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, expected);
        const QImage small = PictureReader::readThumbnail(write(name, bytes), QSize(56, 50));
        QCOMPARE(small.size(), expected);
        // Row 0 is used because it exists even in the sliver, whose thumbnail has no other row.
        QVERIFY(qRed(small.pixel(0, 0)) > 200);
        QVERIFY(qBlue(small.pixel(small.width() - 1, 0)) > 200);
    }

    // Thumbnails come from the preview cameras embed, where it is large enough
    // and still shows the picture; otherwise from the photograph itself. The
    // camera's preview is a shade darker than the photograph, so the source of
    // the thumbnail shows.
    void thumbnailFromEmbeddedPreview_data()
    {
        QTest::addColumn<QImage>("photograph");
        QTest::addColumn<QByteArray>("preview");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("expected");
        QTest::addColumn<QColor>("first"); // top-left of the thumbnail
        QTest::addColumn<QColor>("last");  // bottom-right
        // 200 lies 55 below the full 255, more than twice the tolerance of 25 the test allows, so
        // one seen colour cannot match both sources.
        const QColor darkRed(200, 0, 0);
        const QColor darkBlue(0, 0, 200);
        const QImage taken = halves(1280, 720, Qt::red, Qt::blue);
        // 160x90 has the photograph's 16:9 shape and is larger than the 56x50 tile, so neither its
        // size nor its shape speaks against using it.
        const QByteArray camera = encode(halves(160, 90, darkRed, darkBlue), "JPG");
        QTest::newRow("camera preview")
            << taken << camera << 1 << QSize(56, 31) << darkRed << darkBlue;
        QTest::newRow("camera preview, turned a quarter")
            << taken << camera << 6 << QSize(28, 50) << darkRed << darkBlue;
        // 32x18 would have to be enlarged to fill 56x31, so the photograph's bright colours are
        // expected.
        QTest::newRow("preview smaller than the tile")
            << taken << encode(halves(32, 18, darkRed, darkBlue), "JPG") << 1 << QSize(56, 31)
            << QColor(Qt::red) << QColor(Qt::blue);
        QTest::newRow("preview with bars (4:3 of a 16:9 picture)")
            << taken << encode(halves(160, 120, darkRed, darkBlue), "JPG") << 1 << QSize(56, 31)
            << QColor(Qt::red) << QColor(Qt::blue);
        QTest::newRow("preview that is no JPEG")
            << taken << QByteArray(600, 'x') << 1 << QSize(56, 31) << QColor(Qt::red)
            << QColor(Qt::blue);
        QTest::newRow("preview cut short") << taken << camera.left(200) << 1 << QSize(56, 31)
                                           << QColor(Qt::red) << QColor(Qt::blue);
        // Edited in an image editor that kept the camera's preview.
        QImage negated = taken;
        // The old preview still has the right size and shape; only its colours disagree, red where
        // the photograph now has cyan.
        negated.invertPixels();
        QTest::newRow("photograph negated, old preview")
            << negated << camera << 1 << QSize(56, 31) << QColor(Qt::cyan) << QColor(Qt::yellow);
        // Mirroring both ways makes a half turn, which swaps the halves but keeps the shape.
        QTest::newRow("photograph turned half, old preview")
            << taken.mirrored(true, true) << camera << 1 << QSize(56, 31) << QColor(Qt::blue)
            << QColor(Qt::red);
        // The photograph is now 720x1280 with red on top, while the preview is still wide.
        QTest::newRow("photograph turned a quarter, old preview")
            << taken.transformed(QTransform().rotate(90)) << camera << 1 << QSize(28, 50)
            << QColor(Qt::red) << QColor(Qt::blue);
    }
    void thumbnailFromEmbeddedPreview()
    {
        QFETCH(QImage, photograph);
        QFETCH(QByteArray, preview);
        QFETCH(int, orientation);
        QFETCH(QSize, expected);
        QFETCH(QColor, first);
        QFETCH(QColor, last);
        const QString path = write(
            "camera.jpg", jpegWithExif(encode(photograph, "JPG"), quint16(orientation), preview));
        const QImage small = PictureReader::readThumbnail(path, QSize(56, 50));
        QCOMPARE(small.size(), expected);
        // Within JPEG noise, and well apart from the other source's shade.
        const auto near = [](QColor seen, QColor wanted) {
            return qAbs(seen.red() - wanted.red()) < 25 &&
                   qAbs(seen.green() - wanted.green()) < 25 &&
                   qAbs(seen.blue() - wanted.blue()) < 25;
        };
        const QColor seenFirst = small.pixelColor(0, 0);
        const QColor seenLast = small.pixelColor(small.width() - 1, small.height() - 1);
        QVERIFY2(near(seenFirst, first), qPrintable(seenFirst.name()));
        QVERIFY2(near(seenLast, last), qPrintable(seenLast.name()));
    }

    void unreadableFilesGiveNoPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray jpeg = encode(halves(1280, 720, Qt::red, Qt::blue), "JPG");
        QTest::newRow("zero-byte png") << "empty.png" << QByteArray();
        QTest::newRow("text file named jpg") << "notes.jpg" << QByteArray("just some words\n");
        // The file name has to start with "cut", because the test goes by that prefix to leave out
        // its readPicture() check.
        QTest::newRow("JPEG cut after its header") << "cut.jpg" << jpeg.left(600);
        // Decoded at four bytes a pixel this would take 10 GB, and the 20000x20000 row 1.6 GB.
        QTest::newRow("PNG announcing 50000x50000") << "bomb.png" << pngBomb(50000, 50000);
        QTest::newRow("PNG announcing 20000x20000 (400 MP)")
            << "bomb400.png" << pngBomb(20000, 20000);
        QTest::newRow("JPEG announcing 60000x60000") << "bomb.jpg" << jpegBomb(60000, 60000);
    }
    void unreadableFilesGiveNoPicture()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = write(name, bytes);
        // Unlike the full picture, the thumbnail has to be null for the cut JPEG too.
        QVERIFY(PictureReader::readThumbnail(path, QSize(56, 50)).isNull());
        // A JPEG cut short still decodes its top part (grey below); that is
        // what users get from every viewer, so only the others must be null.
        if (!name.startsWith("cut"))
            QVERIFY(PictureReader::readPicture(path).isNull());
    }

    void missingFileGivesNoPicture()
    {
        // filePath() only joins the names and creates nothing, so no file stands at this path.
        QVERIFY(PictureReader::readPicture(dir.filePath("nothing.jpg")).isNull());
    }
};

// QImage works without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(tst_PictureReader)
#include "tst_PictureReader.moc"
