#include "Plates.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>

namespace {

// The palette. The frame centre is (48, 48, 48); plates sit a step lighter,
// hover another step, and pressed or checked plates take the one accent.
const QColor kFace(0x3a, 0x3a, 0x3a), kFaceEdge(0x49, 0x49, 0x49);
const QColor kHover(0x4d, 0x4d, 0x4d), kHoverEdge(0x60, 0x60, 0x60);
const QColor kAccent(0x2b, 0x7c, 0xd0), kAccentEdge(0x5b, 0x9f, 0xe4);

struct Look
{
    QColor fill; // invalid: no plate in this state
    QColor edge; // invalid: no edge line
    double artOpacity;
};

struct Style
{
    const char *name;
    int insetX, insetY; // transparent margin around the plate
    int radius;
    Look looks[StateCount];
};

const Style kStyles[] = {
    // Buttons: side panel and popup pictures, bar and option buttons.
    {"tool", 2, 2, 5, {{kFace, kFaceEdge, 1}, {kHover, kHoverEdge, 1}, {kAccent, kAccentEdge, 1}}},
    {"face", 1, 1, 4, {{kFace, kFaceEdge, 1}, {kHover, kHoverEdge, 1}, {kAccent, kAccentEdge, 1}}},
    // Title bar and close buttons: only the symbol until the pointer comes.
    // Fill colours are 34 pixels wide but stand 33 apart: a wider margin
    // keeps a gap between their plates.
    {"chip", 2, 1, 4, {{kFace, kFaceEdge, 1}, {kHover, kHoverEdge, 1}, {kAccent, kAccentEdge, 1}}},
    {"ghost", 0, 0, 3, {{QColor(), QColor(), 0.72}, {kHover, QColor(), 1}, {kAccent, QColor(), 1}}},
    // Group titles of the side panel: a flat band.
    {"header",
     0,
     0,
     3,
     {{QColor(0x34, 0x34, 0x34), QColor(), 0.72},
      {QColor(0x40, 0x40, 0x40), QColor(), 1},
      {kAccent, QColor(), 1}}},
    // Popup push buttons carry black captions, so their plate is light.
    {"light",
     1,
     1,
     4,
     {{QColor(0xcc, 0xcc, 0xcc), QColor(0xdf, 0xdf, 0xdf), 1},
      {QColor(0xe6, 0xe6, 0xe6), QColor(0xf4, 0xf4, 0xf4), 1},
      {kAccent, kAccentEdge, 1}}},
    {"logo",
     0,
     0,
     0,
     {{QColor(), QColor(), 0.82}, {QColor(), QColor(), 1}, {QColor(), QColor(), 0.6}}},
    // Backgrounds: dark, translucent on-screen display plates; popups; bars;
    // the side panel.
    {"osd", 0, 0, 6, {{QColor(14, 14, 14, 190), QColor(255, 255, 255, 36), 1}}},
    {"popup", 0, 0, 6, {{QColor(0x2a, 0x2a, 0x2a), QColor(0x56, 0x56, 0x56), 1}}},
    {"bar", 0, 0, 8, {{QColor(0x25, 0x25, 0x25), QColor(0x42, 0x42, 0x42), 1}}},
    {"panel", 0, 0, 6, {{QColor(0x28, 0x28, 0x28), QColor(0x1e, 0x1e, 0x1e), 1}}},
    {"none", 0, 0, 0, {{QColor(), QColor(), 1}, {QColor(), QColor(), 1}, {QColor(), QColor(), 1}}},
};

QPainterPath rounded(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

SkinState stateOfFolder(const QString &folder)
{
    if (folder == "Over")
        return StateOver;
    if (folder == "Click")
        return StateClick;
    return StateNormal;
}

double paintPlate(QPainter &painter, QSize size, const QString &plate, SkinState state)
{
    const QStringList parts = plate.split(':');
    const Style *style = nullptr;
    for (const Style &candidate : kStyles)
        if (parts.first() == candidate.name)
            style = &candidate;
    if (!style)
        return -1;
    const Look &look = style->looks[state];
    if (!look.fill.isValid())
        return look.artOpacity;

    // An open side runs past the image, so its corners and edge line are cut
    // off and the piece joins its neighbour seamlessly.
    QRectF rect = QRectF(QPointF(0, 0), size)
                      .adjusted(style->insetX, style->insetY, -style->insetX, -style->insetY);
    const qreal beyond = style->radius + 2;
    for (const QString &side : parts.mid(1)) {
        if (side == "left")
            rect.setLeft(-beyond);
        else if (side == "right")
            rect.setRight(size.width() + beyond);
        else if (side == "top")
            rect.setTop(-beyond);
        else if (side == "bottom")
            rect.setBottom(size.height() + beyond);
        else
            return -1;
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath inner = rounded(rect.adjusted(1, 1, -1, -1), style->radius - 1);
    if (look.edge.isValid())
        painter.fillPath(rounded(rect, style->radius), look.edge);
    // Source, not over: a translucent fill must not add up with the edge.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillPath(look.edge.isValid() ? inner : rounded(rect, style->radius), look.fill);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (parts.first() == "popup") {
        // Title band behind the window title, over the drag strip.
        painter.setClipPath(inner);
        painter.fillRect(QRect(0, 0, size.width(), 18), QColor(0x35, 0x35, 0x35));
        painter.fillRect(QRect(0, 18, size.width(), 1), QColor(0x1f, 0x1f, 0x1f));
    }
    painter.restore();
    return look.artOpacity;
}
