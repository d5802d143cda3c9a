// Paints the skin: every picture of resources/art/skin.table, as plates with
// the SVG art of resources/art over them, into the PNG files of the resource
// bundle, the application icon (.ico with several sizes, and desktop PNGs),
// and the qrc that lists the bundle.
//
//   skin-renderer <table> <art dir> <output dir> <desktop icon name>
//       <out>/icons/<Folder>/<NAME>.png (and <NAME>@2x.png for dense screens),
//       <out>/icons/<NAME>.ico, <out>/icons.qrc,
//       <out>/desktop/hicolor/<N>x<N>/apps/<desktop icon name>.png (+ scalable .svg)
//   skin-renderer --contact-sheet <table> <icons dir> <sheet.png>
//
// The output depends on nothing but the inputs: same sources, same bytes.
#include "ContactSheet.h"
#include "Plates.h"
#include "SkinTable.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>
#include <iterator>
#include <map>
#include <memory>

namespace {

bool fail(const QString &message)
{
    std::fprintf(stderr, "skin-renderer: %s\n", qPrintable(message));
    return false;
}

class ArtCache
{
public:
    explicit ArtCache(const QDir &dir) : dir(dir) {}
    QSvgRenderer *get(const QString &art)
    {
        std::unique_ptr<QSvgRenderer> &svg = cache[art];
        if (!svg) {
            svg = std::make_unique<QSvgRenderer>(dir.filePath(art + ".svg"));
            if (!svg->isValid())
                svg.reset();
        }
        return svg.get();
    }
    QSet<QString> used() const
    {
        QSet<QString> names;
        for (const auto &entry : cache)
            names << entry.first + ".svg";
        return names;
    }

private:
    QDir dir;
    std::map<QString, std::unique_ptr<QSvgRenderer>> cache;
};

// One layer of art, drawn into its own image first so that overlapping strokes
// inside it do not add up when the layer is drawn with less than full opacity.
// The painter works in 1x coordinates; at a larger scale the art is rendered
// at that many pixels per unit, so it stays as sharp as the plate under it.
bool paintLayer(QPainter &painter, QSize size, const SkinLayer &layer, QSvgRenderer &svg,
                double opacity, int scale, const QString &where)
{
    const QSize art = svg.defaultSize() * layer.scale;
    const QPoint at =
        layer.centred ? QPoint((size.width() - art.width()) / 2, (size.height() - art.height()) / 2)
                      : QPoint(layer.x, layer.y);
    if (!QRect(QPoint(0, 0), size).contains(QRect(at, art)))
        return fail(QString("%1: %2 (%3x%4 at %5,%6) does not fit")
                        .arg(where, layer.art)
                        .arg(art.width())
                        .arg(art.height())
                        .arg(at.x())
                        .arg(at.y()));
    QImage image(art * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter layerPainter(&image);
    svg.render(&layerPainter, QRectF(QPointF(0, 0), art));
    layerPainter.end();
    painter.setOpacity(opacity);
    painter.drawImage(at, image);
    painter.setOpacity(1);
    return true;
}

// The picture at scale times its size, plate and art drawn in its 1x
// coordinates through a scaled painter: never a resampled 1x bitmap.
QImage renderPicture(const SkinPicture &picture, SkinState state, int scale, ArtCache &art,
                     bool *ok)
{
    QImage image(picture.size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (scale != 1)
        painter.scale(scale, scale);
    const QString where = picture.name;
    const double opacity = paintPlate(painter, picture.size, picture.plate, state);
    *ok = opacity >= 0 || fail(where + ": unknown plate " + picture.plate);
    for (const SkinLayer &layer : picture.layers) {
        QSvgRenderer *svg = *ok ? art.get(layer.art) : nullptr;
        *ok = *ok && (svg || fail(where + ": no valid art " + layer.art + ".svg"));
        *ok = *ok && paintLayer(painter, picture.size, layer, *svg, opacity, scale, where);
    }
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size())
        return true;
    return fail("cannot write " + path);
}

QByteArray encode(const QImage &image, const char *format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    return writer.write(image) ? buffer.data() : QByteArray();
}

QImage renderSquare(QSvgRenderer &svg, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// One 32-bit entry of an .ico: a bottom-up BGRA bitmap of twice the height
// (the colour rows, then the transparency mask). Qt's own writer takes one
// size per file and leaves the mask's row padding uninitialised.
QByteArray icoBitmap(const QImage &image)
{
    const int w = image.width(), h = image.height(), maskRow = (w + 31) / 32 * 4;
    QByteArray bytes(40 + w * h * 4 + maskRow * h, '\0');
    uchar *p = reinterpret_cast<uchar *>(bytes.data());
    qToLittleEndian<quint32>(40, p);
    qToLittleEndian<qint32>(w, p + 4);
    qToLittleEndian<qint32>(2 * h, p + 8);
    qToLittleEndian<quint16>(1, p + 12);
    qToLittleEndian<quint16>(32, p + 14);
    qToLittleEndian<quint32>(bytes.size() - 40, p + 20);
    uchar *colour = p + 40, *mask = colour + w * h * 4;
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(h - 1 - y));
        for (int x = 0; x < w; ++x) {
            qToLittleEndian<quint32>(row[x], colour + (y * w + x) * 4);
            if (qAlpha(row[x]) == 0)
                mask[y * maskRow + x / 8] |= uchar(0x80 >> (x % 8));
        }
    }
    return bytes;
}

QByteArray multiSizeIco(QSvgRenderer &svg)
{
    const int sides[] = {16, 24, 32, 48, 64, 128, 256};
    const int count = int(std::size(sides));
    QByteArray directory(6 + 16 * count, '\0'), data;
    uchar *p = reinterpret_cast<uchar *>(directory.data());
    qToLittleEndian<quint16>(1, p + 2);
    qToLittleEndian<quint16>(count, p + 4);
    for (int i = 0; i < count; ++i) {
        const QByteArray bitmap = icoBitmap(renderSquare(svg, sides[i]));
        uchar *entry = p + 6 + 16 * i;
        entry[0] = entry[1] = uchar(sides[i] & 0xff); // 256 is written as 0
        qToLittleEndian<quint16>(1, entry + 4);
        qToLittleEndian<quint16>(32, entry + 6);
        qToLittleEndian<quint32>(bitmap.size(), entry + 8);
        qToLittleEndian<quint32>(directory.size() + data.size(), entry + 12);
        data += bitmap;
    }
    return directory + data;
}

bool writeAppIcon(const SkinPicture &picture, ArtCache &art, const QDir &artDir, const QDir &out,
                  const QString &desktopName)
{
    if (picture.layers.size() != 1)
        return fail(picture.name + ": the icon takes exactly one piece of art");
    const QString source = picture.layers.first().art;
    QSvgRenderer *svg = art.get(source);
    if (!svg)
        return fail(picture.name + ": no valid art " + source + ".svg");
    const QByteArray ico = multiSizeIco(*svg);
    if (ico.isEmpty() || !writeFile(out.filePath("icons/" + picture.name + ".ico"), ico))
        return fail("cannot encode " + picture.name + ".ico");
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QString path =
            QString("desktop/hicolor/%1x%1/apps/%2.png").arg(side).arg(desktopName);
        if (!writeFile(out.filePath(path), encode(renderSquare(*svg, side), "png")))
            return false;
    }
    QFile scalable(artDir.filePath(source + ".svg"));
    if (!scalable.open(QIODevice::ReadOnly))
        return fail("cannot read " + scalable.fileName());
    return writeFile(out.filePath("desktop/hicolor/scalable/apps/" + desktopName + ".svg"),
                     scalable.readAll());
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 4 && args[0] == "--contact-sheet") {
        QString error;
        const QVector<SkinPicture> table = readSkinTable(args[1], &error);
        if (table.isEmpty())
            return fail(error), 1;
        return writeContactSheet(table, QDir(args[2]), args[3]) ? 0 : 1;
    }
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: skin-renderer <table> <art dir> <output dir> <desktop name>\n"
                             "       skin-renderer --contact-sheet <table> <icons dir> <png>\n");
        return 2;
    }
    QString error;
    const QVector<SkinPicture> table = readSkinTable(args[0], &error);
    if (table.isEmpty())
        return fail(error.isEmpty() ? "empty table" : error), 1;
    const QDir artDir(QFileInfo(args[1]).absoluteFilePath());
    const QDir out(args[2]);
    ArtCache art(artDir);

    QVector<int> scales = {1};
    for (int scale : SkinDenseScales)
        scales << scale;
    QStringList entries;
    QSet<QString> seen;
    for (const SkinPicture &picture : table) {
        for (const QString &file : picture.files())
            if (seen.contains(file))
                return fail("twice in the table: " + file), 1;
            else
                seen << file;
        if (picture.folder == "Icon") {
            if (!writeAppIcon(picture, art, artDir, out, args[3]))
                return 1;
            entries << picture.files();
            continue;
        }
        for (const QString &state : picture.states())
            for (int scale : scales) {
                bool ok = true;
                const QImage image = renderPicture(picture, stateOfFolder(state), scale, art, &ok);
                const QString file = skinFileAt(state + '/' + picture.name + ".png", scale);
                if (!ok || !writeFile(out.filePath("icons/" + file), encode(image, "png")))
                    return 1;
                entries << file;
            }
    }

    // Every piece of art is used, so the art folder holds no stale drawings.
    QDirIterator it(artDir.path(), {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
    const QSet<QString> used = art.used();
    while (it.hasNext()) {
        const QString file = artDir.relativeFilePath(it.next());
        if (!used.contains(file))
            return fail("art not in the table: " + file), 1;
    }

    entries.sort();
    QByteArray qrc = "<RCC>\n  <qresource prefix=\"/icons\">\n";
    for (const QString &name : entries)
        qrc += QString("    <file alias=\"%1\">icons/%1</file>\n").arg(name).toUtf8();
    qrc += "  </qresource>\n</RCC>\n";
    return writeFile(out.filePath("icons.qrc"), qrc) ? 0 : 1;
}
