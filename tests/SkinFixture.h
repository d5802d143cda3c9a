#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QResource>
#include <QTemporaryDir>
#include <QTextStream>

// Stand-in pictures for the skin, registered under ":/icons/..." for the names
// the linked bundle does not hold (yet). A name the bundle holds is never
// shadowed, so tests read the real art wherever it exists and must take their
// expectations from the pictures actually loaded.
class SkinFixture
{
public:
    // path: relative to ":/icons/", e.g. "Normal/KIT_TEST_ALL.png".
    void add(const QString &path, const QImage &picture) { pictures.insert(path, picture); }

    bool registerMissing()
    {
        QFile qrc(dir.filePath("fixture.qrc"));
        if (!qrc.open(QIODevice::WriteOnly))
            return false;
        QTextStream out(&qrc);
        out << "<RCC><qresource prefix=\"/icons\">\n";
        int missing = 0;
        for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
            if (QFile::exists(":/icons/" + it.key()))
                continue;
            const QString file = dir.filePath("icons/" + it.key());
            QDir().mkpath(QFileInfo(file).path());
            if (!it.value().save(file, "PNG"))
                return false;
            out << "<file alias=\"" << it.key() << "\">icons/" << it.key() << "</file>\n";
            ++missing;
        }
        out << "</qresource></RCC>\n";
        qrc.close();
        if (missing == 0)
            return true;
        const QString rcc = dir.filePath("fixture.rcc");
        if (QProcess::execute(RCC_EXECUTABLE, {"-binary", qrc.fileName(), "-o", rcc}) != 0)
            return false;
        return QResource::registerResource(rcc);
    }

    // A solid picture with a differently coloured top-left pixel, so that a
    // flipped or misplaced copy shows.
    static QImage solid(int width, int height, QRgb color)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(color);
        image.setPixel(0, 0, qRgb(qRed(color) ^ 0x80, qGreen(color) ^ 0x80, qBlue(color)));
        return image;
    }

private:
    QTemporaryDir dir;
    QMap<QString, QImage> pictures;
};

// Number of opaque pixels of `piece` that differ from `shot` when the piece
// is placed at `at` (pixels outside `shot` count as differences).
inline int mismatches(const QImage &shot, const QImage &piece, QPoint at)
{
    const QImage a = shot.convertToFormat(QImage::Format_ARGB32);
    const QImage b = piece.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const QRgb want = b.pixel(x, y);
            if (qAlpha(want) != 255)
                continue;
            const QPoint p = at + QPoint(x, y);
            if (!a.rect().contains(p) || a.pixel(p) != want)
                ++count;
        }
    return count;
}
