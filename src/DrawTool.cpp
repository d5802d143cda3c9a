#include "DrawTool.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {

void line(QPainter &painter, QPoint p0, QPoint p1)
{
    painter.drawLine(p0, p1);
}

// The box from p0 to p1, the corner at p1 excluded.
QRect box(QPoint p0, QPoint p1)
{
    return QRect(p0, p1 - QPoint(1, 1));
}

void rectangle(QPainter &painter, QPoint p0, QPoint p1)
{
    painter.drawRect(box(p0, p1));
}

void circle(QPainter &painter, QPoint p0, QPoint p1)
{
    painter.drawEllipse(box(p0, p1));
}

// A shaft a tenth of the length wide up to 80 % of the length, then a head a
// fifth of the length wide.
void arrow(QPainter &painter, QPoint start, QPoint end)
{
    const QPointF p0 = start;
    const QPointF p1 = end;
    const QPointF d = p1 - p0;
    const QPointF n = 0.05 * QPointF(-d.y(), d.x());
    const QPointF neck = p0 + 0.8 * d;
    painter.drawPolygon(
        QPolygonF({p0 + n, neck + n, neck + 2 * n, p1, neck - 2 * n, neck - n, p0 - n}),
        Qt::OddEvenFill);
}

// Equilateral, with a corner at p0 and the middle of the opposite side at p1.
void triangle(QPainter &painter, QPoint start, QPoint end)
{
    const QPointF p0 = start;
    const QPointF p1 = end;
    const QPointF d = p1 - p0;
    const double r3 = std::sqrt(3.0);
    const QPointF side(qRound(-d.y() / r3), qRound(d.x() / r3));
    painter.drawPolygon(QPolygonF({p0, p1 + side, p1 - side}), Qt::OddEvenFill);
}

// Indexed by DrawTool.
constexpr DrawToolInfo Tools[] = {
    {ToolAction::Pan, nullptr},     // TOOL_HAND
    {ToolAction::Stroke, line},     // TOOL_FREEHAND
    {ToolAction::Shape, line},      // TOOL_LINE
    {ToolAction::Shape, arrow},     // TOOL_ARROW
    {ToolAction::Shape, rectangle}, // TOOL_RECTANGLE
    {ToolAction::Shape, circle},    // TOOL_CIRCLE
    {ToolAction::Shape, triangle},  // TOOL_TRIANGLE
    {ToolAction::Erase, nullptr},   // TOOL_ERASE
    {ToolAction::Clip, nullptr},    // TOOL_CLIP
    {ToolAction::Text, nullptr},    // TOOL_TEXT
};
constexpr int ToolCount = int(sizeof(Tools) / sizeof(Tools[0]));
static_assert(ToolCount == TOOL_TEXT + 1, "one entry per tool");

constexpr DrawToolInfo NoTool = {ToolAction::None, nullptr};

} // namespace

const DrawToolInfo &drawToolInfo(int tool)
{
    return tool >= 0 && tool < ToolCount ? Tools[tool] : NoTool;
}
