/*
 * Hands odd, damaged and unreadable pictures and films to the picture reader, the photograph and
 * film sources and the main window, and checks that they show what can be shown and refuse the
 * rest quietly. The pictures are written once at the start; the films are made when a data
 * function first asks for them. add() and record() note a checksum of a file, and cleanup()
 * compares the noted checksums after each test, so a changed file fails the test that changed it.
 * Files that a test deletes must therefore stay out of that record.
 */
#include "BadFiles.h"
#include "CountingCanvas.h"
#include "FilmFiles.h"
#include "FilmSource.h"
#include "HorizontalSlider.h"
#include "PhotographSource.h"
#include "PictureReader.h"
#include "TestHome.h"
#include "ThumbnailButton.h"
#include "ThumbnailLoader.h"
#include "ThumbnailWidget.h"
#include "WindowRig.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

using namespace BadFiles;

namespace {

// Whether a colour is near the expected one; an invalid expectation matches
// nothing.
bool near(QRgb seen, const QColor &expected)
{
    // Each channel may be off by up to 59, which leaves room for JPEG loss and smooth scaling,
    // while red and blue, 255 apart in two channels, cannot be taken for each other.
    return expected.isValid() && qAbs(qRed(seen) - expected.red()) < 60 &&
           qAbs(qGreen(seen) - expected.green()) < 60 && qAbs(qBlue(seen) - expected.blue()) < 60;
}

// A pixel a quarter of the way into the tile's picture (the left half of the
// fixtures), or the tile's centre when it shows no picture of that size.
QRgb tilePixel(ThumbnailButton *tile, QSize picture = {})
{
    const QSize box(ThumbnailButton::TileWidth, ThumbnailButton::TileHeight);
    // Repeats the fit of the picture into the tile to know where its edges lie. Very flat pictures
    // would round to no height: 1283x7 scaled to a width of 56 gives 56 * 7 / 1283, which is 0,
    // hence the lower limit of one pixel.
    const QSize fitted =
        picture.isValid() ? picture.scaled(box, Qt::KeepAspectRatio).expandedTo({1, 1}) : QSize();
    // The picture is taken to be centred in the tile: half the unused width, then a quarter of the
    // picture's own width, at its middle height.
    const QPoint at = picture.isValid()
                          ? QPoint((box.width() - fitted.width()) / 2 + fitted.width() / 4,
                                   (box.height() - fitted.height()) / 2 + fitted.height() / 2)
                          : QPoint(box.width() / 2, box.height() / 2);
    return tile->grab().toImage().pixel(at);
}

// An unreadable or deleted file gives an empty result, so it no longer matches a checksum noted
// while it could be read.
QByteArray checksum(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

// A folder of count hard links to one picture, p0000.jpg, p0001.jpg, ...:
// thousands of names for the disk space of one.
bool linkFolder(const QString &folder, const QString &original, int count)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < count; ++i) {
        // Padding to four digits makes the order of the names equal the order of the numbers,
        // which lets the tests expect p2500.jpg at index 2500. It holds for counts up to 10000.
        const QString name = QString("%1/p%2.jpg").arg(folder).arg(i, 4, 10, QChar('0'));
        // link() returns 0 on success; it also fails when the name already exists, so the folder
        // has to be a fresh one.
        if (::link(QFile::encodeName(original).constData(), QFile::encodeName(name).constData()))
            return false;
    }
    return true;
}

// The photograph source with its canvas and the thumbnail strip over it, as
// the main window builds them.
struct Photographs
{
    // The order of these members matters. The source takes the canvas, and the strip takes the
    // three before it. They are destroyed in reverse, so the strip leaves its parent canvas first;
    // were the canvas to go first, it would delete a child that is a member here.
    CountingCanvas canvas;
    PhotographSource source{&canvas};
    HorizontalSlider slider{QImage()};
    ThumbnailWidget strip{&source, &slider, &canvas};

    Photographs()
    {
        canvas.resize(700, 400);
        strip.setGeometry(0, 0, 700, 60);
    }
    // An empty canvas gives 0x0, the size of a null image.
    QSize shown() { return canvas.copyDisplayImage().size(); }
    ThumbnailLoader *loader() const { return strip.findChild<ThumbnailLoader *>(); }
};

enum class Outcome
{
    Plays,
    Refused
};

} // namespace

// Lets QTest carry Outcome in a data column. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Outcome)

class tst_BadInput : public QObject
{
    Q_OBJECT
    TestHome home;
    QTemporaryDir corpus;
    // Every file the tests hand to the program, with what it held.
    QMap<QString, QByteArray> checksums;

    QString pictures() const { return corpus.filePath("pictures"); }
    QString films() const { return corpus.filePath("films"); }

    // Notes a checksum only if the file was written, but returns the path either way. Adding a
    // path again replaces its earlier checksum.
    QString add(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        if (writeBytes(path, bytes))
            checksums.insert(path, checksum(path));
        return path;
    }
    // For files written by other means than add(). The file must be complete and readable by now,
    // as its present content becomes the reference.
    void record(const QString &path) { checksums.insert(path, checksum(path)); }
    // A new folder in the corpus for one test or row; it stays to the end so
    // that every file handed to the program is checked after each test.
    QString folder()
    {
        const QString path = corpus.filePath(QString("f%1").arg(++folders));
        QDir().mkpath(path);
        return path;
    }
    int folders = 0;

    // The pictures users keep, odd and broken; each row names its file in the
    // pictures folder and what a good viewer makes of it.
    struct Picture
    {
        // The name of the test row, also printed when a check on this picture fails.
        const char *row;
        QString name;
        QByteArray bytes;
        QSize size; // invalid: nothing can be shown
        QColor left, right;
    };
    static QList<Picture> pictureRows()
    {
        const QImage wide = halves(1280, 720, Qt::red, Qt::blue);
        // The 64-bit format makes the PNG encoder write 16 bits per channel;
        // fixturesAreWhatTheySay() confirms it.
        QImage deep = halves(300, 900, Qt::red, Qt::blue).convertToFormat(QImage::Format_RGBA64);
        QImage grey =
            halves(1280, 720, Qt::black, Qt::white).convertToFormat(QImage::Format_Grayscale8);
        // A width of 1283 fits no byte boundary: at one bit per pixel a row takes 160 bytes and 3
        // bits, so 161 bytes, which BMP pads to 164. A reader that miscounts the padding would
        // shift the rows.
        QImage mono = halves(1283, 7, Qt::black, Qt::white).convertToFormat(QImage::Format_Mono);
        const QByteArray png = encode(wide, "PNG");
        const QByteArray bmp = encode(halves(1283, 7, Qt::red, Qt::blue), "BMP");
        // An invalid colour means that the content is not compared, only the size. The tests ask
        // isValid() before calling near(), which would reject it.
        const QColor none;
        return {
            {"PNG named .jpg", "png-inside.jpg", png, {1280, 720}, Qt::red, Qt::blue},
            {"GIF named .bmp", "gif-inside.bmp", redBlueGif(), {20, 10}, Qt::red, Qt::blue},
            {"text named .png", "words.png", "Shopping list:\n- milk\n", {}, none, none},
            {"PNG cut in its picture data",
             "cut.png",
             png.left(png.size() * 6 / 10),
             {},
             none,
             none},
            // What the decoders salvage of these is shown, as other viewers do.
            {"GIF cut in its picture data", "cut.gif", redBlueGif().left(45), {20, 10}, none, none},
            {"BMP cut in its rows", "cut.bmp", bmp.left(bmp.size() / 2), {1283, 7}, none, none},
            {"BMP announcing 30000x30000", "bomb.bmp", bmpBomb(30000, 30000), {}, none, none},
            {"GIF announcing 65535x65535", "bomb.gif", gifBomb(65535, 65535), {}, none, none},
            {"CMYK JPEG", "cmyk.jpg", cmykJpeg(1280, 720), {1280, 720}, Qt::red, Qt::blue},
            {"progressive JPEG",
             "progressive.jpg",
             progressiveJpeg(wide),
             {1280, 720},
             Qt::red,
             Qt::blue},
            {"16-bit PNG", "deep.png", encode(deep, "PNG"), {300, 900}, Qt::red, Qt::blue},
            {"grey PNG", "grey.png", encode(grey, "PNG"), {1280, 720}, Qt::black, Qt::white},
            {"1-bit BMP 1283x7", "mono.bmp", encode(mono, "BMP"), {1283, 7}, Qt::black, Qt::white},
            // The EXIF block starts 12 bytes in; its preview's length is at 60.
            {"EXIF preview running past the file",
             "exif-length.jpg",
             jpegWithBrokenExif(wide, 60, 0xffffff00u, 4),
             {1280, 720},
             Qt::red,
             Qt::blue},
            {"EXIF directory of 65535 entries",
             "exif-count.jpg",
             jpegWithBrokenExif(wide, 20, 0xffffu, 4),
             {1280, 720},
             Qt::red,
             Qt::blue},
            // The decoder skips the segment past the end and finds no picture.
            {"EXIF segment longer than the file",
             "exif-segment.jpg",
             jpegWithBrokenExif(wide, 4, 0xffffu, 2),
             {},
             none,
             none},
            {"animated GIF", "animated.gif", animatedGif(), {20, 10}, Qt::red, Qt::blue},
        };
    }

    // Folder entries that are no pictures although named like ones.
    void addOddEntries(const QString &folder)
    {
        // These entries are made directly and not through add(): a checksum of the pipe or of the
        // endless device would never finish.
        QVERIFY(QDir(folder).mkdir("album.png"));
        QVERIFY(::mkfifo(QFile::encodeName(folder + "/pipe.jpg").constData(), 0644) == 0);
        QVERIFY(QFile::link(folder + "/gone-away.png", folder + "/dangling.jpg"));
        // Reading these would wait for a writer or never end.
        QVERIFY(QFile::link(folder + "/pipe.jpg", folder + "/pipe link.png"));
        QVERIFY(QFile::link("/dev/zero", folder + "/endless.gif"));
    }

    // The films, made once: odd containers and codecs, cut and mislabelled files.
    struct Films
    {
        // makeFilms() fills these by position. They are strings alike, so a changed order here
        // would compile and silently swap the films.
        QString theora, h264, soundWmv, mpeg4, silentAvi, wmvCut, aviHead, noisyAvi, pngFilm,
            textWmv, pipe;
    };
    // Two data functions call this. The slow encodings are skipped when their file is already
    // there; the cut and noisy files are written again with the same bytes.
    Films makeFilms()
    {
        const QString f = films();
        QDir().mkpath(f);
        // Makes one film unless it exists and notes its checksum. A failed run only prints a
        // warning here; filmsOpenOrAreRefused() then stops at its check that the file exists.
        const auto ffmpeg = [&](const QString &name, const QStringList &arguments) {
            const QString path = f + "/" + name;
            if (!QFile::exists(path)) {
                QStringList all{"-v", "error", "-y"};
                all << arguments << path;
                if (QProcess::execute("ffmpeg", all) != 0)
                    qWarning("ffmpeg could not make %s", qPrintable(name));
                record(path);
            }
            return path;
        };
        // Two seconds at 10 pictures per second, so 20 pictures. The size has to equal
        // FilmFiles::Width by FilmFiles::Height, against which the shown picture is compared.
        const QStringList picture{"-f", "lavfi", "-i", "testsrc=s=320x180:r=10:d=2"};
        const QStringList tone{"-f", "lavfi", "-i", "sine=d=2"};
        // ffmpeg would choose the container by the suffix .avi; the explicit -f puts Matroska into
        // a file of that name. The MP4 film below does the same.
        const QString theora =
            ffmpeg("theora in matroska.avi",
                   picture + tone +
                       QStringList{"-c:v", "libtheora", "-c:a", "libvorbis", "-f", "matroska"});
        // The test picture is made in RGB. Without yuv420p the encoder could keep full colour
        // resolution, a form of H.264 that many decoders do not handle.
        const QString h264 =
            ffmpeg("h264 in mp4.avi", picture + tone +
                                          QStringList{"-c:v", "libx264", "-pix_fmt", "yuv420p",
                                                      "-c:a", "aac", "-f", "mp4"});
        const QString soundWmv = ffmpeg("sound only.wmv", tone + QStringList{"-c:a", "wmav2"});
        const QString mpeg4 = ffmpeg("Film über Brücken – 東京 01.avi",
                                     picture + QStringList{"-c:v", "mpeg4", "-an"});
        const QString silentAvi = f + "/pictures only.avi";
        if (!QFile::exists(silentAvi)) {
            FilmFiles::makeAvi(silentAvi, 2, true, false);
            record(silentAvi);
        }
        const QString wmv = f + "/film.wmv";
        const QString avi = f + "/film.avi";
        // Both are made under the one check for the WMV file. They only supply bytes for the
        // damaged copies below and are not opened by the tests, so no checksum is noted.
        if (!QFile::exists(wmv)) {
            FilmFiles::makeWmv(wmv, 2);
            FilmFiles::makeAvi(avi, 2);
        }
        const auto bytesOf = [](const QString &path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray aviBytes = bytesOf(avi);
        const QByteArray wmvBytes = bytesOf(wmv);
        const QString wmvCut = add(f + "/cut.wmv", wmvBytes.left(wmvBytes.size() / 2));
        // Keeps one part in 500, so a film of 1,000,000 bytes is left with its first 2000.
        const QString aviHead = add(f + "/cut in header.avi", aviBytes.left(aviBytes.size() / 500));
        // The middle fifth overwritten, as a failing disk or card leaves it.
        QByteArray noisy = aviBytes;
        // For 1000 bytes this overwrites 400 to 599. The values come from the index alone, so a
        // second call produces the same noise and the same checksum; unsigned arithmetic keeps a
        // large product well defined.
        for (int i = noisy.size() * 2 / 5; i < noisy.size() * 3 / 5; ++i)
            noisy[i] = char(quint32(i) * 7919u % 251u);
        const QString noisyAvi = add(f + "/noisy.avi", noisy);
        const QString pngFilm =
            add(f + "/picture.avi", encode(halves(320, 180, Qt::red, Qt::blue), "PNG"));
        const QString textWmv = add(f + "/notes.wmv", "<html><body>not a film</body></html>\n");
        const QString pipe = f + "/pipe.avi";
        // No record() for the pipe: opening it to read would wait for a writer, and cleanup()
        // would hang.
        if (!QFile::exists(pipe))
            ::mkfifo(QFile::encodeName(pipe).constData(), 0644);
        return {theora,  h264,     soundWmv, mpeg4,   silentAvi, wmvCut,
                aviHead, noisyAvi, pngFilm,  textWmv, pipe};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(corpus.isValid());
        for (const Picture &p : pictureRows()) {
            // An empty array means that the encoder or fixture maker failed. Stopping here names
            // the row, before the tests trip over an empty file.
            QVERIFY2(!p.bytes.isEmpty(), p.row);
            add(pictures() + "/" + p.name, p.bytes);
        }
        addOddEntries(pictures());
    }

    // QtTest runs this after every test and every data row. It reads each recorded file again,
    // including those of earlier tests, so they must still exist and be readable.
    void cleanup()
    {
        for (auto it = checksums.cbegin(); it != checksums.cend(); ++it)
            QVERIFY2(checksum(it.key()) == it.value(), qPrintable(it.key() + " changed"));
    }

    void fixturesAreWhatTheySay()
    {
        // An encoder may quietly write a more ordinary form than was asked for, and the picture
        // tests would then pass without having met the odd one. The header fields are therefore
        // read straight from the bytes.
        QFile deep(pictures() + "/deep.png");
        QVERIFY(deep.open(QIODevice::ReadOnly));
        // A PNG starts with 8 bytes of signature, 8 of chunk length and type, 4 of width and 4 of
        // height, so the bit depth is byte 24 and the colour type byte 25.
        QCOMPARE(int(deep.read(25).at(24)), 16); // bit depth
        QFile grey(pictures() + "/grey.png");
        QVERIFY(grey.open(QIODevice::ReadOnly));
        QCOMPARE(int(grey.read(26).at(25)), 0); // colour type: grey
        QFile mono(pictures() + "/mono.bmp");
        QVERIFY(mono.open(QIODevice::ReadOnly));
        // The BMP file header takes 14 bytes and the bit count stands 14 bytes into the next
        // header; this is its low byte.
        QCOMPARE(int(mono.read(29).at(28)), 1); // bits per pixel
        QFile progressive(pictures() + "/progressive.jpg");
        QVERIFY(progressive.open(QIODevice::ReadOnly));
        QVERIFY(progressive.readAll().contains("\xFF\xC2")); // progressive frame
        QFile cmyk(pictures() + "/cmyk.jpg");
        QVERIFY(cmyk.open(QIODevice::ReadOnly));
        const QByteArray jpeg = cmyk.readAll();
        QVERIFY(jpeg.contains("Adobe"));
        // After the two marker bytes come length (2), precision (1), height (2) and width (2),
        // which puts the component count at offset 9. Four components make it CMYK.
        QCOMPARE(int(jpeg.at(jpeg.indexOf("\xFF\xC0") + 9)), 4); // components
    }

    void picturesShowAsFarAsTheyCan_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("left");
        QTest::addColumn<QColor>("right");
        for (const Picture &p : pictureRows())
            QTest::newRow(p.row) << p.name << p.size << p.left << p.right;
    }
    void picturesShowAsFarAsTheyCan()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(QColor, left);
        QFETCH(QColor, right);
        const QString path = pictures() + "/" + name;

        const QImage picture = PictureReader::readPicture(path);
        // A default QSize is -1x-1, while a null image reports 0x0, so the expectation is
        // translated.
        QCOMPARE(picture.size(), size.isValid() ? size : QSize(0, 0));
        if (left.isValid()) {
            const int middle = size.height() / 2;
            // Samples close to both edges at middle height: for 1280x720 the points (2, 360) and
            // (1277, 360). A picture cut short or mirrored would show the wrong colour at one of
            // them.
            QVERIFY(near(picture.pixel(2, middle), left));
            QVERIFY(near(picture.pixel(size.width() - 3, middle), right));
        }
        const QImage small = PictureReader::readThumbnail(path, QSize(56, 50));
        QCOMPARE(small.isNull(), !size.isValid());
        if (size.isValid()) {
            // The thumbnail must lie within the box and fill it in one direction. 1280x720 becomes
            // 56 wide and about 31 high; the 20x10 GIF has to be enlarged to meet this.
            QVERIFY(small.width() <= 56 && small.height() <= 50);
            QVERIFY(small.width() == 56 || small.height() == 50);
            QVERIFY(!left.isValid() || near(small.pixel(0, small.height() / 2), left));
        }

        // Shown by the photograph source: the picture, or an empty canvas.
        Photographs p;
        // Opening succeeds for a broken picture too, since the file is listed in the folder; only
        // the canvas stays empty.
        QVERIFY(p.source.openFolder(QDir(pictures()), name));
        QCOMPARE(p.shown(), size.isValid() ? size : QSize(0, 0));
    }

    void stripAndSlideShowGoThroughEverything()
    {
        Photographs p;
        const QList<Picture> rows = pictureRows();
        QVERIFY(p.source.openFolder(QDir(pictures()), rows.first().name));
        // The directory, the pipes, the device and the dangling link are no pictures.
        QCOMPARE(p.source.count(), rows.size());
        const auto &tiles = p.strip.tileList();
        // The strip loads from the tiles it shows outwards: the last tile may
        // have its picture before others have theirs.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(tiles.begin(), tiles.end(),
                                             [](auto *tile) { return tile->hasThumbnail(); }),
                                 20000);
        for (const Picture &row : rows) {
            // The folder's order differs from the table's, so the tile is found by its path.
            const int index = p.source.filePaths().indexOf(pictures() + "/" + row.name);
            // A broken picture's tile must report a thumbnail as well: that shows the loader has
            // dealt with it. Such a tile is black at its centre.
            QVERIFY2(tiles.at(index)->hasThumbnail(), row.row);
            if (!row.size.isValid())
                QVERIFY2(tilePixel(tiles.at(index)) == qRgb(0, 0, 0), row.row);
            else if (row.left.isValid())
                QVERIFY2(near(tilePixel(tiles.at(index), row.size), row.left), row.row);
        }

        // Round the folder twice, then by hand past both ends.
        QSignalSpy changed(&p.source, &PhotographSource::photographChanged);
        p.source.setInterval(5);
        p.source.play();
        // With 17 pictures this waits for 34 changes, so the show has to pass the broken ones and
        // wrap at the end.
        QTRY_VERIFY_WITH_TIMEOUT(changed.count() >= 2 * rows.size(), 20000);
        p.source.stop();
        QVERIFY(!p.source.slideShowRunning());
        // Stepping by hand stops at both ends, unlike the slide show, which starts over.
        p.source.selectPhotograph(0);
        p.source.previous();
        QCOMPARE(p.source.currentIndex(), 0);
        p.source.selectPhotograph(rows.size() - 1);
        p.source.next();
        QCOMPARE(p.source.currentIndex(), rows.size() - 1);
    }

    void namesWithSpacesAndOtherScripts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("spaces inside and around") << "  Klassenfoto  Sommer 2026 .jpg";
        QTest::newRow("accents") << "Schülerausflug – Brücke.png";
        QTest::newRow("Japanese") << "黒板の写真.jpg";
        QTest::newRow("emoji outside the basic plane") << "📷 Tafel 😀.bmp";
        QTest::newRow("quotes, ampersand, semicolon") << "it's \"A\" & B; (1).gif";
        QTest::newRow("newline in the name") << "two\nlines.png";
        QTest::newRow("leading dash and hash") << "-#1 % $HOME.jpg";
    }
    void namesWithSpacesAndOtherScripts()
    {
        QFETCH(QString, name);
        const QDir dir(folder());
        const QString suffix = QFileInfo(name).suffix().toUpper();
        // Qt has no GIF encoder, so that row uses ready-made bytes; the other formats are encoded
        // by the name of their suffix.
        const QByteArray bytes = suffix == "GIF" ? redBlueGif()
                                                 : encode(halves(1280, 720, Qt::red, Qt::blue),
                                                          suffix.toLatin1().constData());
        add(dir.filePath(name), bytes);
        // A second, plainly named file: a count of 2 shows that the odd name neither dropped out
        // nor hid its neighbour.
        add(dir.filePath("zz plain.png"), encode(halves(64, 48, Qt::green, Qt::green), "PNG"));
        Photographs p;
        QVERIFY(p.source.openFolder(dir, name));
        QCOMPARE(p.source.count(), 2);
        // The index is looked up because the place of a name in another script depends on the
        // sorting.
        const int index = p.source.filePaths().indexOf(dir.filePath(name));
        QCOMPARE(p.source.currentIndex(), index);
        const QSize size = suffix == "GIF" ? QSize(20, 10) : QSize(1280, 720);
        QCOMPARE(p.shown(), size);
        ThumbnailButton *tile = p.strip.tileList().at(index);
        QTRY_VERIFY(tile->hasThumbnail());
        QVERIFY(near(tilePixel(tile, size), Qt::red));
    }

    // A name written in an old eight-bit encoding (Latin-1 "Schüler.png" from
    // an old camera card) is no valid UTF-8: Qt cannot name that file, so the
    // folder is shown without it, and it is left as it was.
    void nameNotInTheSystemEncoding()
    {
        const QDir dir(folder());
        add(dir.filePath("a-plain.png"), encode(halves(64, 48, Qt::green, Qt::green), "PNG"));
        // The single byte 0xFC cannot occur in UTF-8. A QString path would be encoded as UTF-8 on
        // the way to the disk, so the file is written with fopen() from raw bytes. For the same
        // reason it has no entry in the checksums, and its size is checked at the end.
        const QByteArray raw = QFile::encodeName(dir.path()) + "/Sch\xfcler.png";
        const QByteArray png = encode(halves(1280, 720, Qt::red, Qt::blue), "PNG");
        FILE *file = std::fopen(raw.constData(), "wb");
        QVERIFY(file);
        QCOMPARE(std::fwrite(png.constData(), 1, size_t(png.size()), file), size_t(png.size()));
        std::fclose(file);
        Photographs p;
        QVERIFY(p.source.openFolder(dir, "a-plain.png"));
        QCOMPARE(p.source.count(), 1);
        // With one picture listed, the step has nowhere to go and the plain picture stays.
        p.source.next();
        QCOMPARE(p.shown(), QSize(64, 48));
        // The loader must have finished before the file's size says anything about what the strip
        // did to it.
        QTRY_VERIFY(!p.loader()->isRunning());
        struct stat info = {};
        QCOMPARE(::stat(raw.constData(), &info), 0);
        QCOMPARE(qint64(info.st_size), qint64(png.size()));
    }

    void thousandsOfPicturesInOneFolder()
    {
        const QDir dir(folder());
        const QString original =
            add(dir.filePath("original.jpg"), encode(halves(160, 90, Qt::red, Qt::blue), "JPG"));
        const int count = 5000;
        // The links share one file on disk, so the original's checksum covers their content as
        // well.
        QVERIFY(linkFolder(dir.filePath("many"), original, count));
        Photographs p;
        QVERIFY(p.source.openFolder(QDir(dir.filePath("many")), "p2500.jpg"));
        QCOMPARE(p.source.count(), count);
        QCOMPARE(p.source.currentIndex(), 2500);
        QCOMPARE(p.shown(), QSize(160, 90));
        const auto &tiles = p.strip.tileList();
        QCOMPARE(tiles.size(), count);
        // Opening in the middle must bring the chosen tile into the visible part of the strip.
        QVERIFY(tiles.at(2500)->isVisibleTo(&p.strip));
        QTRY_VERIFY_WITH_TIMEOUT(tiles.last()->hasThumbnail(), 120000);
        QVERIFY(near(tilePixel(tiles.last(), {160, 90}), Qt::red));

        // The slide show wraps from the last of them to the first.
        p.source.selectPhotograph(count - 1);
        // The spy is created after the selection, so that change is not counted and the first
        // entry is the show's own step from 4999 to 0.
        QSignalSpy changed(&p.source, &PhotographSource::photographChanged);
        p.source.setInterval(1);
        p.source.play();
        QTRY_VERIFY(changed.count() >= 2);
        p.source.stop();
        QCOMPARE(changed.at(0).at(0).toInt(), 0);
        QCOMPARE(changed.at(1).at(0).toInt(), 1);
    }

    void folderRemovedWhileTheStripLoads()
    {
        const QDir dir(folder());
        // The original lies beside the folder that gets deleted. Removing the links leaves it in
        // place, and cleanup() still finds it unchanged.
        const QString original =
            add(dir.filePath("original.jpg"), encode(halves(1280, 720, Qt::red, Qt::blue), "JPG"));
        QVERIFY(linkFolder(dir.filePath("many"), original, 5000));
        Photographs p;
        QVERIFY(p.source.openFolder(QDir(dir.filePath("many")), "p0000.jpg"));
        const auto &tiles = p.strip.tileList();
        // Waits for one finished tile, so the folder vanishes only after loading has begun.
        QTRY_VERIFY(tiles.first()->hasThumbnail());
        QVERIFY(QDir(dir.filePath("many")).removeRecursively());
        // The pass runs on over the vanished files and ends.
        QTRY_VERIFY_WITH_TIMEOUT(!p.loader()->isRunning(), 60000);
        // Tiles whose files are gone are still marked as done and stay black, while the first
        // keeps the picture it had loaded.
        QTRY_VERIFY(tiles.last()->hasThumbnail());
        QVERIFY(near(tilePixel(tiles.first(), {1280, 720}), Qt::red));
        QCOMPARE(tilePixel(tiles.last()), qRgb(0, 0, 0));
        // Choosing a vanished picture shows nothing.
        p.strip.tileList().at(4000)->click();
        QCOMPARE(p.source.currentIndex(), 4000);
        QCOMPARE(p.shown(), QSize(0, 0));
        p.source.next();
        QCOMPARE(p.shown(), QSize(0, 0));
    }

    void folderRemovedDuringASlideShow()
    {
        const QDir dir(folder());
        // Written with writeBytes() and not add(), because these files are deleted below and
        // cleanup() would report them as changed.
        for (int i = 0; i < 4; ++i)
            writeBytes(dir.filePath(QString("p%1.png").arg(i)),
                       encode(halves(100 + 10 * i, 60, Qt::red, Qt::blue), "PNG"));
        Photographs p;
        QVERIFY(p.source.openFolder(dir, "p0.png"));
        QSignalSpy changed(&p.source, &PhotographSource::photographChanged);
        p.source.setInterval(10);
        p.source.play();
        QTRY_VERIFY(changed.count() >= 2);
        QVERIFY(QDir(dir.path()).removeRecursively());
        const int seen = changed.count();
        // Four pictures and eight more changes make two rounds. The show keeps its timing and its
        // list although no file can be read.
        QTRY_VERIFY(changed.count() >= seen + 8); // twice round the vanished folder
        QVERIFY(p.source.slideShowRunning());
        QCOMPARE(p.shown(), QSize(0, 0));
        // The spy has to exist before stop(), which must announce the end exactly once.
        QSignalSpy done(&p.source, &PhotographSource::playDone);
        p.source.stop();
        QCOMPARE(done.count(), 1);
        // Leaving and entering the mode keeps the list it had.
        p.source.pauseCapture();
        p.source.resumeCapture();
        QCOMPARE(p.source.count(), 4);
    }

    void filmsOpenOrAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("audioSink");
        QTest::addColumn<Outcome>("outcome");
        // Whether hasSound() should be true. It is false for the H.264 film despite its AAC track,
        // because the sink chosen for that row cannot start.
        QTest::addColumn<bool>("sound");
        const Films films = makeFilms();
        const QByteArray any = "autoaudiosink";
        const QByteArray none = "pulsesink"; // fails at once without a sound server
        QTest::newRow("Theora and Vorbis in Matroska named .avi")
            << films.theora << any << Outcome::Plays << true;
        QTest::newRow("H.264 and AAC in MP4 named .avi, no sound device")
            << films.h264 << none << Outcome::Plays << false;
        QTest::newRow("MPEG-4 without sound, accented and Japanese name")
            << films.mpeg4 << any << Outcome::Plays << false;
        QTest::newRow("MJPEG AVI without a sound stream")
            << films.silentAvi << any << Outcome::Plays << false;
        QTest::newRow("WMV cut in half") << films.wmvCut << any << Outcome::Plays << true;
        QTest::newRow("AVI with noise in its middle fifth")
            << films.noisyAvi << any << Outcome::Plays << true;
        QTest::newRow("AVI cut inside its header")
            << films.aviHead << any << Outcome::Refused << false;
        QTest::newRow("sound-only WMV") << films.soundWmv << any << Outcome::Refused << false;
        // Decoded as a film of one picture, like any viewer of films would.
        QTest::newRow("PNG picture named .avi") << films.pngFilm << any << Outcome::Plays << false;
        QTest::newRow("HTML named .wmv") << films.textWmv << any << Outcome::Refused << false;
    }
    void filmsOpenOrAreRefused()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, audioSink);
        QFETCH(Outcome, outcome);
        QFETCH(bool, sound);
        QVERIFY(QFile::exists(path));
        CountingCanvas canvas;
        // Takes a pointer into audioSink, which is declared earlier and so outlives the source.
        FilmSource source(&canvas, nullptr, audioSink.constData());
        const bool opened = source.openFile(path);
        QCOMPARE(opened, outcome == Outcome::Plays);
        QCOMPARE(source.isOpened(), opened);
        if (!opened) {
            // The controls of a source with nothing open do nothing.
            source.play();
            source.setPosition(50);
            source.forward();
            QVERIFY(!source.isStarted());
            QCOMPARE(source.position(), 0);
            return;
        }
        QCOMPARE(source.hasSound(), sound);
        // Opening alone, without play(), must bring a picture to the canvas. It may arrive later,
        // hence the waiting comparison.
        QTRY_COMPARE(canvas.copyDisplayImage().size(), QSize(FilmFiles::Width, FilmFiles::Height));
        source.setPosition(50);
        source.play();
        // The end shows as isStarted() turning false, after which the position must be back at 0.
        QTRY_VERIFY_WITH_TIMEOUT(!source.isStarted(), 15000); // played to its end
        QCOMPARE(source.position(), 0);
        // Played again from the start after the end.
        source.play();
        QVERIFY(source.isStarted());
        // A film that reports no duration is spared this check, as its position need not advance.
        if (source.duration() > 0)
            QTRY_VERIFY(source.position() > 0);
        // Jumps close to the end so that the second run finishes soon.
        source.setPosition(90);
        QTRY_VERIFY_WITH_TIMEOUT(!source.isStarted(), 15000);
    }

    // The window's open commands add a check of their own (a chosen film
    // must be a plain file) and tell the user nothing of a bad file.
    void windowOpensBadFilmsQuietly_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("opens");
        const Films films = makeFilms();
        QTest::newRow("HTML named .wmv") << films.textWmv << false;
        QTest::newRow("named pipe called .avi") << films.pipe << false;
        QTest::newRow("Theora in Matroska named .avi") << films.theora << true;
    }
    void windowOpensBadFilmsQuietly()
    {
        QFETCH(QString, path);
        QFETCH(bool, opens);
        WindowRig rig;
        rig.window->show();
        rig.modeButton("Film")->click();
        QString box;
        QVERIFY(chooseInFileDialog(path, [&] {
            box = closeMessageBoxOf([&] { rig.imageButton("ICON_FILM_OPEN")->click(); });
        }));
        // An empty text is expected in every row: neither a refused film nor one that opens may
        // bring up a message.
        QCOMPARE(box, QString());
        QCOMPARE(rig.window->filmSource()->isOpened(), opens);
        // Play is pressed even when nothing was opened; it must then leave the source stopped.
        rig.imageButton("ICON_FILM_PLAY")->click();
        QCOMPARE(rig.window->filmSource()->isStarted(), opens);
    }

    void windowOpensBadPicturesQuietly_data()
    {
        // position: where the picture is in the folder's list, 0 when not listed.
        QTest::addColumn<QString>("name");
        // Counted from 1 in the sorted folder: animated.gif, bomb.bmp, bomb.gif, cmyk.jpg puts the
        // third at 3 and the fourth at 4. A new fixture that sorts before them shifts these
        // numbers.
        QTest::addColumn<int>("position");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("GIF announcing 65535x65535") << "bomb.gif" << 3 << QSize(0, 0);
        QTest::newRow("CMYK JPEG") << "cmyk.jpg" << 4 << QSize(1280, 720);
        QTest::newRow("named pipe called .jpg") << "pipe.jpg" << 0 << QSize();
    }
    void windowOpensBadPicturesQuietly()
    {
        QFETCH(QString, name);
        QFETCH(int, position);
        QFETCH(QSize, shown);
        // Place and total, such as "3/17" for bomb.gif with the 17 pictures of the table, or "0/0"
        // when no folder was opened.
        const QString counter =
            position ? QString("%1/%2").arg(position).arg(pictureRows().size()) : "0/0";
        WindowRig rig;
        rig.window->show();
        rig.modeButton("Photograph")->click();
        ImageCanvas *canvas = rig.window->canvasOf(MainWindow::Photograph);
        // Remembered for the row with an invalid size: a refused file must leave the canvas as it
        // was, whereas a listed but broken picture empties it to 0x0.
        const QSize before = canvas->copyDisplayImage().size();
        QString box;
        QVERIFY(chooseInFileDialog(pictures() + "/" + name, [&] {
            box = closeMessageBoxOf([&] { rig.imageButton("ICON_PHOTO_OPEN")->click(); });
        }));
        QCOMPARE(box, QString());
        QCOMPARE(rig.child<QLabel>("counterLabel")->text(), counter);
        QCOMPARE(canvas->copyDisplayImage().size(), shown.isValid() ? shown : before);
    }

    // Files the user may not read: left out of the folder's list, shown as
    // nothing when they become unreadable after listing, refused as films.
    void unreadableFiles()
    {
        const QDir dir(folder());
        const QString locked =
            add(dir.filePath("b-locked.png"), encode(halves(1283, 7, Qt::red, Qt::blue), "PNG"));
        const QString later =
            add(dir.filePath("c-later.png"), encode(halves(120, 60, Qt::red, Qt::blue), "PNG"));
        add(dir.filePath("a-open.png"), encode(halves(100, 60, Qt::red, Qt::blue), "PNG"));
        const QString film = dir.filePath("locked.avi");
        QVERIFY(FilmFiles::makeAvi(film, 1));
        record(film);
        // The checksums were noted above, while the files could still be read. c-later.png is not
        // locked yet, so that it enters the folder's list.
        for (const QString &path : {locked, film})
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0) == 0);
        // Restores the permissions on every way out, a failed check included, because cleanup()
        // has to read these files again.
        const auto unlock = qScopeGuard([&] {
            for (const QString &path : {locked, later, film})
                ::chmod(QFile::encodeName(path).constData(), 0644);
        });
        if (::access(QFile::encodeName(locked).constData(), R_OK) == 0) {
            // Root reads whatever the permissions say: run this test again as
            // an ordinary user, where they mean something.
            const QString setpriv = QStandardPaths::findExecutable("setpriv");
            if (::geteuid() != 0 || setpriv.isEmpty())
                QSKIP("permissions do not stop this user from reading files");
            QProcess again;
            again.setProcessChannelMode(QProcess::MergedChannels);
            // Starts this same program as nobody, limited to this one test. There the access check
            // above fails and the real checks below run. If the file were still readable, the
            // second run would skip, not start a third.
            again.start(setpriv, {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--",
                                  QCoreApplication::applicationFilePath(), "unreadableFiles"});
            QVERIFY(again.waitForFinished(120000));
            const QByteArray output = again.readAll();
            QVERIFY2(again.exitStatus() == QProcess::NormalExit && again.exitCode() == 0,
                     output.constData());
            // A skipped test also ends with exit code 0, so the PASS line is needed to know that
            // the checks ran.
            QVERIFY2(output.contains("PASS   : tst_BadInput::unreadableFiles()"),
                     output.constData());
            return;
        }

        Photographs p;
        // The locked picture is not in the list, so a folder cannot be opened at it.
        QVERIFY(!p.source.openFolder(dir, "b-locked.png"));
        QVERIFY(p.source.openFolder(dir, "a-open.png"));
        QCOMPARE(p.source.count(), 2); // the locked picture is left out
        QVERIFY(::chmod(QFile::encodeName(later).constData(), 0) == 0);
        p.source.next();
        // The list is a-open.png and c-later.png, so index 1 is the picture locked after listing:
        // it keeps its place but shows nothing.
        QCOMPARE(p.source.currentIndex(), 1);
        QCOMPARE(p.shown(), QSize(0, 0));
        // The unreadable picture's tile must also be finished, so the loader does not hang on it.
        QTRY_VERIFY(p.strip.tileList().last()->hasThumbnail());

        CountingCanvas canvas;
        FilmSource source(&canvas);
        QVERIFY(!source.openFile(film));
        QVERIFY(!source.isOpened());
    }
};

QTEST_MAIN(tst_BadInput)
#include "tst_BadInput.moc"
