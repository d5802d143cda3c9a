/*
 * Turns a text table into a list of pictures and works out the file names each one is stored
 * under. readSkinTable takes one picture per line and hands each layer of the optional fifth field
 * to parseLayer. A single bad line rejects the whole table. The resulting pictures derive their
 * paths from folder and name on request, and skinFileAt adapts such a path to a denser scale.
 */
#include "SkinTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

QStringList SkinPicture::states() const
{
    if (folder == "Button")
        return {"Normal", "Over", "Click"};
    if (folder == "Icon")
        return {QString()};
    return {folder};
}

QStringList SkinPicture::files() const
{
    if (folder == "Icon")
        return {name + ".ico"};
    QStringList result;
    for (const QString &state : states())
        result << state + '/' + name + ".png";
    return result;
}

QString skinFileAt(const QString &file, int scale)
{
    const int dot = file.lastIndexOf('.');
    return scale == 1 ? file : file.left(dot) + QString("@%1x").arg(scale) + file.mid(dot);
}

static bool parseLayer(const QString &text, SkinLayer *layer)
{
    // Position must precede scale: "line@-4,10*1.5" gives art "line", x -4, y 10, scale 1.5.
    static const QRegularExpression pattern(
        R"(^([A-Za-z0-9_/-]+)(?:@(-?\d+),(-?\d+))?(?:\*(\d+(?:\.\d+)?))?$)");
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    layer->art = m.captured(1);
    // x and y match only as a pair, so an empty x means no position was given.
    layer->centred = m.captured(2).isEmpty();
    layer->x = m.captured(2).toInt();
    layer->y = m.captured(3).toInt();
    layer->scale = m.captured(4).isEmpty() ? 1.0 : m.captured(4).toDouble();
    return true;
}

QVector<SkinPicture> readSkinTable(const QString &path, QString *error)
{
    static const QStringList folders = {"Button",         "Normal", "Background",
                                        "Background_Sub", "OSD",    "Icon"};
    static const QRegularExpression sizePattern(R"(^(\d+)x(\d+)$)");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = "cannot read " + path;
        return {};
    }
    QVector<SkinPicture> pictures;
    QTextStream in(&file);
    QString section;
    for (int number = 1; !in.atEnd(); ++number) {
        const QString raw = in.readLine();
        // Taken from raw because the comment cut below empties heading lines, which are then
        // skipped.
        if (raw.startsWith("## "))
            section = raw.mid(3).simplified();
        const QString line = raw.section('#', 0, 0).simplified();
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(' ');
        // With under four fields the match stays empty, which fails the check below.
        const QRegularExpressionMatch size =
            fields.size() >= 4 ? sizePattern.match(fields[2]) : QRegularExpressionMatch();
        SkinPicture picture;
        bool ok = fields.size() <= 5 && size.hasMatch() && folders.contains(fields[0]);
        if (ok) {
            picture.folder = fields[0];
            picture.name = fields[1];
            picture.size = QSize(size.captured(1).toInt(), size.captured(2).toInt());
            picture.plate = fields[3];
            picture.section = section;
            const QStringList layers = fields.size() == 5 ? fields[4].split('+') : QStringList();
            for (const QString &text : layers) {
                SkinLayer layer;
                ok = ok && parseLayer(text, &layer);
                picture.layers << layer;
            }
        }
        if (!ok) {
            *error = QString("%1:%2: malformed line").arg(path).arg(number);
            // Earlier pictures are dropped too. A table without entries also returns an empty list
            // but leaves error untouched.
            return {};
        }
        pictures << picture;
    }
    return pictures;
}
