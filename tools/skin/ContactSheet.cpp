/*
 * Builds the sheet in three passes, because the image height is known only after every tile has
 * been placed. The first pass loads the pictures and measures each tile, the second assigns
 * positions on shelves, and the third paints. Tiles and positions are parallel lists, so both must
 * keep table order. The measuring and painting passes repeat the same gap and height arithmetic
 * and have to change together.
 */
#include "ContactSheet.h"

#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>

#include <cstdio>

namespace {

const int kSheetWidth = 1640;
const int kMargin = 16;
const int kGap = 6;

struct Tile
{
    QString section; // non-empty on the first tile of a section
    QString label;
    QVector<QImage> images;
    QSize size; // of the whole tile with its label
};

QVector<QImage> loadStates(const SkinPicture &picture, const QDir &icons)
{
    QVector<QImage> images;
    for (const QString &file : picture.files()) {
        // An .ico holds one image per size.
        QImageReader reader(icons.filePath(file));
        // imageCount() can be 0 when a format doesn't report a count, so at least one read is
        // tried.
        for (int i = 0, count = qMax(1, reader.imageCount()); i < count; ++i) {
            reader.jumpToImage(i);
            images << reader.read();
        }
    }
    return images;
}

} // namespace

bool writeContactSheet(const QVector<SkinPicture> &table, const QDir &icons, const QString &path)
{
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    const QFontMetrics metrics(font);

    QVector<Tile> tiles;
    QString section;
    for (const SkinPicture &picture : table) {
        Tile tile;
        // Only a change from the previous row starts a section, so a name that returns later gets
        // a second heading.
        if (picture.section != section)
            section = tile.section = picture.section;
        tile.images = loadStates(picture, icons);
        if (tile.images.isEmpty()) {
            std::fprintf(stderr, "contact sheet: %s is missing\n", qPrintable(picture.name));
            return false;
        }
        tile.label = QString("%1  %2x%3")
                         .arg(picture.name)
                         .arg(picture.size.width())
                         .arg(picture.size.height());
        // Starting at minus one gap cancels the gap after the last image: two 32 pixel images give
        // -6 + 38 + 38 = 70.
        int width = -kGap, height = 0;
        for (const QImage &image : tile.images) {
            width += image.width() + kGap;
            height = qMax(height, image.height());
        }
        tile.size = QSize(qMax(width, metrics.horizontalAdvance(tile.label)),
                          height + metrics.height() + 2);
        tiles << tile;
    }

    // Shelf layout in table order.
    QVector<QPoint> places;
    int x = kMargin, y = kMargin, shelf = 0;
    QFont heading = font;
    heading.setPixelSize(15);
    heading.setBold(true);
    const int headingHeight = QFontMetrics(heading).height() + kGap;
    for (const Tile &tile : tiles) {
        // A section always starts a new shelf. Otherwise a tile wraps when it would pass x 1624,
        // as one 130 wide at 1500 does; the x > kMargin test lets an overwide tile stay on an
        // empty shelf.
        if (!tile.section.isEmpty() ||
            (x > kMargin && x + tile.size.width() > kSheetWidth - kMargin)) {
            x = kMargin;
            y += shelf + 2 * kGap + 4;
            shelf = 0;
        }
        // Moves the shelf down so the heading, drawn above the tile's position, has room.
        if (!tile.section.isEmpty())
            y += headingHeight;
        places << QPoint(x, y);
        x += tile.size.width() + 3 * kGap + 6;
        shelf = qMax(shelf, tile.size.height());
    }

    QImage sheet(kSheetWidth, y + shelf + kMargin, QImage::Format_ARGB32);
    sheet.fill(QColor(0x30, 0x30, 0x30));
    QPainter painter(&sheet);
    painter.setFont(font);
    for (int i = 0; i < tiles.size(); ++i) {
        if (!tiles[i].section.isEmpty()) {
            painter.setFont(heading);
            painter.setPen(QColor(0xe0, 0xe0, 0xe0));
            painter.drawText(places[i] - QPoint(0, kGap + 4), tiles[i].section);
            painter.setFont(font);
        }
        QPoint at = places[i];
        int height = 0;
        for (const QImage &image : tiles[i].images) {
            painter.setPen(QColor(0x44, 0x44, 0x44));
            // The outline lies just outside the picture: for a 32 pixel width it runs at columns
            // -1 and 32, so no picture pixel is covered.
            painter.drawRect(QRect(at, image.size()).adjusted(-1, -1, 0, 0));
            painter.drawImage(at, image);
            at.rx() += image.width() + kGap;
            height = qMax(height, image.height());
        }
        painter.setPen(QColor(0xa0, 0xa0, 0xa0));
        painter.drawText(places[i] + QPoint(0, height + metrics.ascent() + 3), tiles[i].label);
    }
    painter.end();
    // The folder must exist before saving; if it can't be created, save() returns false.
    QDir().mkpath(QFileInfo(path).path());
    return sheet.save(path, "png");
}
