#pragma once

// The table of every picture in the skin (resources/art/skin.table): read by
// the renderer that paints the bundle and by the test that checks it.
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

struct SkinLayer
{
    QString art; // file in the art folder, without ".svg"
    bool centred = true;
    int x = 0; // top-left corner when not centred
    int y = 0;
    double scale = 1;
};

struct SkinPicture
{
    QString folder; // "Button", "Normal", "Background", "Background_Sub", "OSD" or "Icon"
    QString name;
    QSize size;
    QString plate; // plate style with its open sides, e.g. "osd:left"
    QVector<SkinLayer> layers;
    QString section; // the "## <title>" line above it, for the contact sheet

    // Folders the picture is written to: Normal, Over and Click for a button.
    QStringList states() const;
    // Bundle paths below :/icons/, one per state ("Normal/ICON_LINE.png").
    QStringList files() const;
};

// Every picture is also painted for denser screens, from the same art, at
// each of these scales; Qt's own "@2x" naming tells the copies apart.
const int SkinDenseScales[] = {2};

// The bundle path of a picture's copy at scale: "Normal/ICON_LINE@2x.png".
QString skinFileAt(const QString &file, int scale);

// Reads the table; on a malformed line returns an empty list and sets error.
QVector<SkinPicture> readSkinTable(const QString &path, QString *error);
