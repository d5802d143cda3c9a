#pragma once

#include <QColor>
#include <QRgb>
#include <QStringList>

// The choices the drawing tool windows offer. The name forms picture names
// ("ICON_LINE_COLOR_%1", "ICON_FILL_COLOR_%1").
struct NamedColor
{
    const char *name;
    QRgb rgb;
};
constexpr int ChoiceCount = 4;

// Pens, fills and text.
constexpr NamedColor PenColors[ChoiceCount] = {
    {"BLACK", 0xff000000},
    {"RED", 0xffff0000},
    {"YELLOW", 0xffffff00},
    {"SKY", 0xff0000ff},
};
// Plain whiteboard pages.
constexpr NamedColor BoardColors[ChoiceCount] = {
    {"WHITE", 0xffffffff},
    {"BLACK", 0xff000000},
    {"YELLOW", 0xffffff00},
    {"SKY", 0xff0000ff},
};
// Line and eraser widths, in picture pixels.
constexpr int LineWidths[ChoiceCount] = {3, 6, 9, 12};

// The entry of table equal to color, or -1. The entries are distinct, so the
// first equal entry is also the last.
inline int colorIndex(const NamedColor (&table)[ChoiceCount], const QColor &color)
{
    if (!color.isValid())
        return -1;
    for (int i = 0; i < ChoiceCount; ++i) {
        if (color.rgba() == table[i].rgb)
            return i;
    }
    return -1;
}

// The pictures of a row of colour buttons: prefix + name, in table order.
inline QStringList colorPictures(const char *prefix, const NamedColor (&table)[ChoiceCount])
{
    QStringList names;
    for (const NamedColor &color : table)
        names << prefix + QString(color.name);
    return names;
}
