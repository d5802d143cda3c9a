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
    QTemporaryDir dir;

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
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
        QTest::newRow("quarter turn clockwise")
            << 6 << QSize(720, 1280) << QPoint(360, 10) << QPoint(360, 1270);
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
        QVERIFY(qRed(picture.pixel(redAt)) > 200 && qBlue(picture.pixel(redAt)) < 60);
        QVERIFY(qBlue(picture.pixel(blueAt)) > 200 && qRed(picture.pixel(blueAt)) < 60);

        // The thumbnail is turned the same way and fits the tile.
        const QImage small = PictureReader::readThumbnail(path, QSize(56, 50));
        QCOMPARE(small.size(), size.scaled(56, 50, Qt::KeepAspectRatio));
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
        QVERIFY(qRed(small.pixel(0, 0)) > 200);
        QVERIFY(qBlue(small.pixel(small.width() - 1, 0)) > 200);
    }

    // Thumbnails come from the preview cameras embed, where it is large enough
    // and shows the same picture; otherwise from the photograph itself. The
    // photograph is green so the source of the thumbnail shows.
    void thumbnailFromEmbeddedPreview_data()
    {
        QTest::addColumn<QByteArray>("preview");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("expected");
        QTest::addColumn<bool>("fromPreview");
        const QByteArray camera = encode(halves(160, 90, Qt::red, Qt::blue), "JPG");
        QTest::newRow("camera preview") << camera << 1 << QSize(56, 31) << true;
        QTest::newRow("camera preview, turned a quarter") << camera << 6 << QSize(28, 50) << true;
        QTest::newRow("preview smaller than the tile")
            << encode(halves(32, 18, Qt::red, Qt::blue), "JPG") << 1 << QSize(56, 31) << false;
        QTest::newRow("preview with bars (4:3 of a 16:9 picture)")
            << encode(halves(160, 120, Qt::red, Qt::blue), "JPG") << 1 << QSize(56, 31) << false;
        QTest::newRow("preview that is no JPEG")
            << QByteArray(600, 'x') << 1 << QSize(56, 31) << false;
        QTest::newRow("preview cut short") << camera.left(200) << 1 << QSize(56, 31) << false;
    }
    void thumbnailFromEmbeddedPreview()
    {
        QFETCH(QByteArray, preview);
        QFETCH(int, orientation);
        QFETCH(QSize, expected);
        QFETCH(bool, fromPreview);
        const QImage photograph = halves(1280, 720, Qt::green, Qt::green);
        const QString path = write(
            "camera.jpg", jpegWithExif(encode(photograph, "JPG"), quint16(orientation), preview));
        const QImage small = PictureReader::readThumbnail(path, QSize(56, 50));
        QCOMPARE(small.size(), expected);
        const QRgb first = small.pixel(0, 0);
        const QRgb last = small.pixel(small.width() - 1, small.height() - 1);
        if (fromPreview) {
            // Red on the stored left: after a quarter turn clockwise, on top.
            QVERIFY(qRed(first) > 200 && qGreen(first) < 60);
            QVERIFY(qBlue(last) > 200 && qGreen(last) < 60);
        } else {
            QVERIFY(qGreen(first) > 200 && qGreen(last) > 200);
        }
    }

    void unreadableFilesGiveNoPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray jpeg = encode(halves(1280, 720, Qt::red, Qt::blue), "JPG");
        QTest::newRow("zero-byte png") << "empty.png" << QByteArray();
        QTest::newRow("text file named jpg") << "notes.jpg" << QByteArray("just some words\n");
        QTest::newRow("JPEG cut after its header") << "cut.jpg" << jpeg.left(600);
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
        QVERIFY(PictureReader::readThumbnail(path, QSize(56, 50)).isNull());
        // A JPEG cut short still decodes its top part (grey below); that is
        // what users get from every viewer, so only the others must be null.
        if (!name.startsWith("cut"))
            QVERIFY(PictureReader::readPicture(path).isNull());
    }

    void missingFileGivesNoPicture()
    {
        QVERIFY(PictureReader::readPicture(dir.filePath("nothing.jpg")).isNull());
    }
};

QTEST_GUILESS_MAIN(tst_PictureReader)
#include "tst_PictureReader.moc"
