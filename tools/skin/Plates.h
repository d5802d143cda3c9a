#pragma once

// The painted faces under the skin's art: one palette and a few plate styles,
// so that every button, bar and popup shares one look.
#include <QSize>
#include <QString>

class QPainter;

enum SkinState
{
    StateNormal,
    StateOver,
    StateClick,
    StateCount
};

// The state a picture folder stands for: Over and Click by name, all else Normal.
SkinState stateOfFolder(const QString &folder);

// Paints the plate named by plate ("face", "osd:left", "none") for one
// state over the whole image and returns the opacity of the art drawn over
// it; returns a negative value for an unknown style.
double paintPlate(QPainter &painter, QSize size, const QString &plate, SkinState state);
