#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QRgb>
#include <QStringList>

// The choices the drawing tool windows offer. The name forms picture names
// ("ICON_LINE_COLOR_%1", "ICON_FILL_COLOR_%1"); the label names the colour to
// the user, translated in the context "DrawStyle".
struct NamedColor
{
    const char *name;
    QRgb rgb;
    const char *label;
};
constexpr int ChoiceCount = 4;

// Pens, fills and text.
constexpr NamedColor PenColors[ChoiceCount] = {
    {"BLACK", 0xff000000, QT_TRANSLATE_NOOP("DrawStyle", "Black")},
    {"RED", 0xffff0000, QT_TRANSLATE_NOOP("DrawStyle", "Red")},
    {"YELLOW", 0xffffff00, QT_TRANSLATE_NOOP("DrawStyle", "Yellow")},
    {"SKY", 0xff0000ff, QT_TRANSLATE_NOOP("DrawStyle", "Blue")},
};
// Plain whiteboard pages.
constexpr NamedColor BoardColors[ChoiceCount] = {
    {"WHITE", 0xffffffff, QT_TRANSLATE_NOOP("DrawStyle", "White")},
    {"BLACK", 0xff000000, QT_TRANSLATE_NOOP("DrawStyle", "Black")},
    {"YELLOW", 0xffffff00, QT_TRANSLATE_NOOP("DrawStyle", "Yellow")},
    {"SKY", 0xff0000ff, QT_TRANSLATE_NOOP("DrawStyle", "Blue")},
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

// The translated labels of a row of colour buttons, in table order.
inline QStringList colorLabels(const NamedColor (&table)[ChoiceCount])
{
    QStringList labels;
    for (const NamedColor &color : table)
        labels << QCoreApplication::translate("DrawStyle", color.label);
    return labels;
}

// The pictures of a row of colour buttons: prefix + name, in table order.
inline QStringList colorPictures(const char *prefix, const NamedColor (&table)[ChoiceCount])
{
    QStringList names;
    for (const NamedColor &color : table)
        names << prefix + QString(color.name);
    return names;
}
