/*
 * Writes lesson PDFs into temporary folders and reads each one back from disk, so that a check
 * rests on the file itself and not just on the returned result. Pictures are drawn and saved as
 * JPEG, their paths go to the writer, and the PDF is then measured by page size, embedded picture
 * size and rendered colour. Fault tests prepare a folder or a size limit first and then look for
 * leftovers. Each test makes its own temporary folder, so no state passes from one to the next.
 */
#include "FileSizeLimit.h"
#include "LessonPdfWriter.h"
#include "PdfProbe.h"
#include "PictureFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// A picture that compresses badly, so that a PDF of it needs megabytes.
QImage noise(int width, int height)
{
    // The seed comes from the size alone, so a size gives the same picture on each run: 800 x 600
    // seeds with 800 * 7919 + 600 = 6335800.
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(width * 7919 + height);
    // Each pixel takes 32 random bits, and the OR sets the top byte to 0xff, which RGB32 expects
    // there.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    return image;
}

// Returns the path so that a call can stand directly in a list of pictures. A failed save gives a
// null string instead.
QString savePicture(const QString &path, const QImage &image)
{
    return image.save(path, "jpg", 95) ? path : QString();
}

// JPEG and page rendering both shift colours a little, so each channel may be off by up to 39. A
// pixel of (230, 12, 8) differs from Qt::red by 25, 12 and 8 and passes; a difference of 40 in one
// channel fails.
bool near(QRgb pixel, QColor colour)
{
    const QColor c(pixel);
    return qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40 &&
           qAbs(c.blue() - colour.blue()) < 40;
}

// Hidden and system files are listed too, so that a temporary file left behind under a dotted name
// would show. Subfolders are not listed.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The optional _N part is for a second whose plain name is taken: 2026-12-15_10-00-00.pdf and
// 2026-12-15_10-00-00_2.pdf both match. Digits are matched by count alone, so a month 13 would
// pass as well.
const QRegularExpression SnapshotName(R"(^\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(_\d+)?\.pdf$)");

} // namespace

class tst_LessonPdfWriter : public QObject
{
    Q_OBJECT

private slots:
    void onePagePerPictureAtFullResolution_data()
    {
        // Qt Test runs the slot of the same name without _data once for each row added here. Sizes
        // are in points of 1/72 inch: 210 mm / 25.4 * 72 = 595.276.
        QTest::addColumn<int>("paper");
        QTest::addColumn<QSizeF>("portraitPoints");
        QTest::newRow("A4") << int(QPageSize::A4) << QSizeF(595.276, 841.89);
        QTest::newRow("Letter") << int(QPageSize::Letter) << QSizeF(612, 792);
    }
    void onePagePerPictureAtFullResolution()
    {
        QFETCH(int, paper);
        QFETCH(QSizeF, portraitPoints);
        QTemporaryDir home;
        QDir(home.path()).mkdir("pictures");
        QDir(home.path()).mkdir("out");
        const QString pictures = home.filePath("pictures");
        // Wide, tall and a full camera picture; red left, blue right, so a
        // turn or a mirror shows on the rendered page.
        const QVector<QSize> sizes = {{1283, 720}, {600, 1001}, {3264, 2448}};
        QStringList paths;
        // Page i + 1 has to show picture i, since the loops below use one index for both; the
        // order of this list is therefore part of the test.
        for (int i = 0; i < sizes.size(); ++i)
            paths << savePicture(
                QDir(pictures).filePath(QString("p%1.jpg").arg(i)),
                PictureFiles::halves(sizes[i].width(), sizes[i].height(), Qt::red, Qt::blue));

        const LessonPdfWriter::Result result =
            LessonPdfWriter::write(paths, home.filePath("out"), QPageSize::PageSizeId(paper));
        QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
        QCOMPARE(result.pages, 3);
        QVERIFY(result.unreadable.isEmpty());
        QCOMPARE(QFileInfo(result.file).absolutePath(),
                 QFileInfo(home.filePath("out")).absoluteFilePath());
        QVERIFY(SnapshotName.match(QFileInfo(result.file).fileName()).hasMatch());
        // The PDF is the folder's one file, so nothing temporary may stay beside it.
        QCOMPARE(filesIn(home.filePath("out")), QStringList{QFileInfo(result.file).fileName()});

        // Each page is the paper, turned the picture's way.
        const QVector<QSizeF> pages = PdfProbe::pageSizes(result.file);
        QCOMPARE(pages.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // On A4 the 1283 x 720 picture expects a page of 841.89 x 595.276, while 600 x 1001
            // keeps the portrait size.
            const QSizeF expected =
                sizes[i].width() > sizes[i].height() ? portraitPoints.transposed() : portraitPoints;
            QVERIFY2(qAbs(pages[i].width() - expected.width()) < 1 &&
                         qAbs(pages[i].height() - expected.height()) < 1,
                     qPrintable(QString("page %1 is %2 x %3")
                                    .arg(i + 1)
                                    .arg(pages[i].width())
                                    .arg(pages[i].height())));
        }
        // Every pixel of every picture is in the file.
        QCOMPARE(PdfProbe::imageSizes(result.file), sizes);

        // Fitted and centred, upright: red on the left, blue on the right,
        // paper beside the picture where the shapes differ.
        for (int i = 0; i < 3; ++i) {
            // Pages are counted from 1 here, the pictures from 0.
            const QImage page = PdfProbe::renderPage(result.file, i + 1, home.path());
            QVERIFY(!page.isNull());
            const int y = page.height() / 2;
            // Works out where the picture must lie at whatever resolution the page was rendered.
            // On a page of 842 x 595 pixels, 1283 x 720 fits as 842 x 472, which puts top at (595
            // - 472) / 2 = 61 and left at 0.
            const QSize fitted = sizes[i].scaled(page.size(), Qt::KeepAspectRatio);
            const int left = (page.width() - fitted.width()) / 2;
            // A quarter and three quarters of the width lie well away from both the red and blue
            // seam and the picture's edges, where colours blend.
            QVERIFY2(near(page.pixel(left + fitted.width() / 4, y), Qt::red),
                     qPrintable(QString::number(i)));
            QVERIFY(near(page.pixel(left + fitted.width() * 3 / 4, y), Qt::blue));
            const int top = (page.height() - fitted.height()) / 2;
            // A strip of 3 pixels or less is too thin to sample without touching the blended edge.
            // The 4:3 picture has its strips at the sides on A4 (1.414 is wider than 1.333), but
            // above and below on Letter (1.294).
            if (top > 3)
                QVERIFY(near(page.pixel(page.width() / 2, top / 2), Qt::white));
            if (left > 3)
                QVERIFY(near(page.pixel(left / 2, y), Qt::white));
        }
    }

    void neverReplacesAFile()
    {
        QTemporaryDir home;
        const QString picture =
            savePicture(home.filePath("a.jpg"), PictureFiles::halves(320, 200, Qt::red, Qt::blue));
        QDir(home.path()).mkdir("out");
        const QDir out(home.filePath("out"));
        // The names of this second and the next few are taken already.
        const QDateTime now = QDateTime::currentDateTime();
        QStringList taken;
        // Three seconds are blocked because the clock may move on before the writer picks its
        // name; one name alone could be missed.
        for (int s = 0; s < 3; ++s) {
            const QString name = now.addSecs(s).toString("yyyy-MM-dd_hh-mm-ss") + ".pdf";
            QFile file(out.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a PDF");
            taken << name;
        }
        const LessonPdfWriter::Result first =
            LessonPdfWriter::write({picture}, out.path(), QPageSize::A4);
        // Both calls may fall into the same second, so the second must also keep clear of the
        // first one's PDF.
        const LessonPdfWriter::Result second =
            LessonPdfWriter::write({picture}, out.path(), QPageSize::A4);
        QVERIFY(first.error.isEmpty() && second.error.isEmpty());
        QVERIFY(first.file != second.file);
        // Comparing the content, not just the presence, shows a file that was overwritten in
        // place.
        for (const QString &name : taken) {
            QFile file(out.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("not a PDF"));
        }
        for (const LessonPdfWriter::Result &r : {first, second}) {
            QVERIFY(SnapshotName.match(QFileInfo(r.file).fileName()).hasMatch());
            QCOMPARE(PdfProbe::pageSizes(r.file).size(), 1);
        }
    }

    void unreadablePicturesAreLeftOut()
    {
        QTemporaryDir home;
        const QString good = savePicture(home.filePath("good.jpg"),
                                         PictureFiles::halves(320, 200, Qt::red, Qt::blue));
        const QString broken = home.filePath("broken.jpg");
        // The first four bytes are those of a JPEG, so the file looks like a picture until it is
        // decoded. The space after \xe0 also ends the escape, which would otherwise take in the
        // hex digit c.
        QVERIFY(PictureFiles::writeBytes(broken, QByteArray("\xff\xd8\xff\xe0 cut off", 12)));
        QDir(home.path()).mkdir("out");
        const QString out = home.filePath("out");

        // The broken picture comes first, so the good one must still become page 1.
        const LessonPdfWriter::Result some =
            LessonPdfWriter::write({broken, good}, out, QPageSize::A4);
        QVERIFY(some.error.isEmpty());
        QCOMPARE(some.pages, 1);
        QCOMPARE(some.unreadable, QStringList{broken});
        QCOMPARE(PdfProbe::imageSizes(some.file), QVector<QSize>{QSize(320, 200)});

        // Nothing readable: no PDF at all.
        QFile::remove(some.file);
        // The PDF of the first call was removed above, so an empty folder afterwards speaks for
        // this call alone.
        const LessonPdfWriter::Result none = LessonPdfWriter::write({broken}, out, QPageSize::A4);
        QVERIFY(!none.error.isEmpty());
        QCOMPARE(none.pages, 0);
        QVERIFY(filesIn(out).isEmpty());
    }

    // Where the PDF cannot be written, it says why and leaves no file.
    void faultsLeaveNoFile_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("full disk") << "full disk";
        // Has no branch in the test: the folder is simply never made.
        QTest::newRow("folder gone") << "folder gone";
        QTest::newRow("folder is a file") << "folder is a file";
        QTest::newRow("folder not writable") << "folder not writable";
    }
    void faultsLeaveNoFile()
    {
        QFETCH(QString, fault);
        QTemporaryDir home;
        // Noise hardly compresses, so its PDF outgrows the 65536 bytes allowed in the full disk
        // row.
        const QString picture = savePicture(home.filePath("noise.jpg"), noise(800, 600));
        const QString out = home.filePath("out");
        qint64 limit = -1;
        if (fault == "full disk") {
            QDir().mkdir(out);
            limit = 64 * 1024;
        } else if (fault == "folder is a file") {
            QVERIFY(PictureFiles::writeBytes(out, "x"));
        } else if (fault == "folder not writable") {
            // Root is not held back by folder permissions, so the write would succeed. QSKIP
            // leaves this row and the others still run.
            if (geteuid() == 0)
                QSKIP("root writes into any folder");
            QDir().mkdir(out);
            // Read and execute stay on, so the folder can still be listed by the check below while
            // new files are refused.
            QFile::setPermissions(out, QFile::ReadOwner | QFile::ExeOwner);
        }
        // Declared outside the block so that the result outlives the limit, which is in place for
        // the write alone.
        LessonPdfWriter::Result result;
        {
            FileSizeLimit full(limit);
            result = LessonPdfWriter::write({picture}, out, QPageSize::A4);
        }
        QVERIFY(!result.error.isEmpty());
        if (QFileInfo(out).isDir())
            QCOMPARE(filesIn(out), QStringList());
        // Deleting entries inside a folder needs write access to it, so the owner gets it back
        // before the temporary folder is cleaned up.
        QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void picturesOfTheDay()
    {
        QTemporaryDir home;
        const QDate day(2026, 12, 15);
        // Out of order on purpose, with the last second of the day before and the first of the day
        // after as the closest misses.
        const QStringList names = {"2026-12-15_10-00-00_2.jpg", "2026-12-15_09-30-00.jpg",
                                   "2026-12-14_23-59-59.jpg",   "2026-12-15_10-00-00.jpg",
                                   "2026-12-15_11-00-00.pdf",   "notes.jpg",
                                   "2026-12-16_00-00-00.jpg"};
        for (const QString &name : names)
            QVERIFY(PictureFiles::writeBytes(home.filePath(name), "x"));
        // A folder whose name fits the pattern must not be taken for a picture.
        QDir(home.path()).mkdir("2026-12-15_12-00-00.jpg");
        const QStringList expected = {home.filePath("2026-12-15_09-30-00.jpg"),
                                      home.filePath("2026-12-15_10-00-00.jpg"),
                                      home.filePath("2026-12-15_10-00-00_2.jpg")};
        QCOMPARE(LessonPdfWriter::picturesOfDay(home.path(), day), expected);
        // QDir takes an empty path as the current directory; the result must be empty instead.
        QVERIFY(LessonPdfWriter::picturesOfDay(QString(), day).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_LessonPdfWriter)
#include "tst_LessonPdfWriter.moc"
