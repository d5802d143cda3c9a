/*
 * Draws a window frame from skin pictures and turns mouse movement near its borders into resizing.
 * A resize stretches the edge strips, places the buttons and then calls layoutContents(); painting
 * only draws the prepared strips. Mouse moves record which border zone the pointer is in, and a
 * press acts on that record, so moves have to arrive before the press. Where startSystemResize()
 * declines, the `resizing` flag makes later moves change the geometry until the release.
 */
#include "StyleWindow.h"

#include "ImageButton.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {
SkinImage skin(const char *name)
{
    return SkinImage(QString(":/icons/Background_Sub/%1.png").arg(name));
}

SkinImage stretched(const SkinImage &source, int width, int height)
{
    return source.stretched(QSize(width, height));
}

// Only the colour of the top-left pixel counts; a missing picture gives black.
QRgb colourOf(const SkinImage &picture)
{
    return picture.isNull() ? qRgb(0, 0, 0) : picture.base().pixel(0, 0);
}

// The outermost pixels on each side form the grip. With a length of 800, positions up to 5 are
// Near, 6 to 794 are Middle and 795 onwards are Far.
StyleWindow::ResizeZone zoneOf(int at, int length)
{
    if (at <= 5)
        return StyleWindow::Near;
    return at + 5 < length ? StyleWindow::Middle : StyleWindow::Far;
}
} // namespace

StyleWindow::StyleWindow()
    : FramelessWindow(SkinImage(), false, nullptr), topRight(skin("VIDEO_FRAME_TOP_RIGHT")),
      bottomLeft(skin("VIDEO_FRAME_BOT_LEFT")), bottomRight(skin("VIDEO_FRAME_BOT_RIGHT")),
      topSource(skin("VIDEO_FRAME_TOP_MID")), bottomSource(skin("VIDEO_FRAME_BOT_MID")),
      leftSource(skin("VIDEO_FRAME_MID_LEFT")), rightSource(skin("VIDEO_FRAME_MID_RIGHT")),
      minimizeButton(new ImageButton("WINDOWS_MIN", this, QPoint())),
      maximizeButton(new ImageButton("WINDOWS_MAX", this, QPoint())),
      closeButton(new ImageButton("WINDOWS_CLOSE", this, QPoint())),
      centreColor(colourOf(skin("VIDEO_FRAME_MID_MID")))
{
    // Without tracking, moves arrive only while a button is held, and neither the cursor nor the
    // zones would be up to date before a press.
    setMouseTracking(true);
    minimizeButton->describe(tr("Minimize"));
    maximizeButton->describe(tr("Maximize"));
    closeButton->describe(tr("Close"));
    connect(minimizeButton, &ImageButton::clicked, this, &StyleWindow::minimize);
    connect(maximizeButton, &ImageButton::clicked, this, &StyleWindow::maximize);
    connect(closeButton, &ImageButton::clicked, this, &StyleWindow::close);
}

void StyleWindow::minimize()
{
    // Flips only the minimized flag, so a maximized window keeps its maximized flag while it is
    // minimized.
    setWindowState(windowState() ^ Qt::WindowMinimized);
}

void StyleWindow::maximize()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void StyleWindow::resizeEvent(QResizeEvent *event)
{
    // The strips are stretched here, once per size, never while painting.
    const int w = width(), h = height();
    // Each strip fills what its two corners leave free, so it depends on the window size and on
    // the corner pictures, while its thickness stays that of the source.
    top = stretched(topSource, w - topLeft.width() - topRight.width(), topSource.height());
    bottom = stretched(bottomSource, w - bottomLeft.width() - bottomRight.width(),
                       bottomSource.height());
    left = stretched(leftSource, leftSource.width(), h - topLeft.height() - bottomLeft.height());
    right =
        stretched(rightSource, rightSource.width(), h - topRight.height() - bottomRight.height());
    minimizeButton->move(w - 79, 4);
    maximizeButton->move(w - 59, 4);
    closeButton->move(w - 38, 4);
    FramelessWindow::resizeEvent(event);
    // Comes last, so subclasses lay out against the new strips and button positions.
    layoutContents();
}

void StyleWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    topLeft.draw(painter, QPoint(0, 0));
    top.draw(painter, QPoint(topLeft.width(), 0));
    topRight.draw(painter, QPoint(topLeft.width() + top.width(), 0));
    left.draw(painter, QPoint(0, topLeft.height()));
    right.draw(painter, QPoint(width() - right.width(), topRight.height()));
    bottomLeft.draw(painter, QPoint(0, topLeft.height() + left.height()));
    bottom.draw(painter, QPoint(bottomLeft.width(), topLeft.height() + left.height()));
    bottomRight.draw(
        painter, QPoint(bottomLeft.width() + bottom.width(), topRight.height() + right.height()));
    // A QRect built from two points includes both, hence the -1. At width 800 with a right strip
    // of 8, the fill ends at column 791 and the strip starts at 792.
    painter.fillRect(QRect(QPoint(left.width(), top.height()),
                           QPoint(width() - 1 - right.width(), height() - 1 - bottom.height())),
                     QColor(centreColor));
}

void StyleWindow::mouseMoveEvent(QMouseEvent *event)
{
    // During a resize the zones stay as they were at the press; working them out again here could
    // change the dragged edge midway.
    if (resizing) {
        resizeTo(event->pos());
        return;
    }
    horizontalZone = zoneOf(event->x(), width());
    verticalZone = zoneOf(event->y(), height());
    Qt::CursorShape shape = Qt::ArrowCursor;
    // Equal zones mean the top-left or bottom-right corner, which share one diagonal; unequal ones
    // mean the other two corners.
    if (horizontalZone != Middle && verticalZone != Middle)
        shape = horizontalZone == verticalZone ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    else if (horizontalZone != Middle)
        shape = Qt::SizeHorCursor;
    else if (verticalZone != Middle)
        shape = Qt::SizeVerCursor;
    setCursor(shape);
    FramelessWindow::mouseMoveEvent(event);
}

void StyleWindow::mousePressEvent(QMouseEvent *event)
{
    // Presses away from the border, with another button or in full screen are left to the base
    // class.
    if ((horizontalZone == Middle && verticalZone == Middle) || event->button() != Qt::LeftButton ||
        isFullScreen()) {
        FramelessWindow::mousePressEvent(event);
        return;
    }
    Qt::Edges edges;
    if (horizontalZone != Middle)
        edges |= horizontalZone == Near ? Qt::LeftEdge : Qt::RightEdge;
    if (verticalZone != Middle)
        edges |= verticalZone == Near ? Qt::TopEdge : Qt::BottomEdge;
    // The manual resize is only the fallback for when the system does not take over the drag.
    if (!startSystemResize(edges))
        resizing = true;
}

// `mouse` is relative to the window before this step; the edges of the zone
// the resize started in follow it, within the minimum and maximum size.
void StyleWindow::resizeTo(QPoint mouse)
{
    int x = this->x(), y = this->y(), w = width(), h = height();
    if (horizontalZone == Near) {
        // Moving the near edge shifts the origin and changes the width by the same amount, so the
        // far edge stays put. With width 400, minimum 300 and the mouse at 150, d is 100: x grows
        // by 100 and the width becomes 300. A negative d widens the window.
        const int d = qMin(mouse.x(), w - minimumWidth());
        x += d;
        w -= d;
    } else if (horizontalZone == Far) {
        w = qMin(mouse.x(), maximumWidth());
    }
    if (verticalZone == Near) {
        const int d = qMin(mouse.y(), h - minimumHeight());
        y += d;
        h -= d;
    } else if (verticalZone == Far) {
        h = qMin(mouse.y(), maximumHeight());
    }
    move(x, y);
    resize(w, h);
    // Keeps the active flag and drops the others, so a maximized window becomes a normal one once
    // its edge is dragged.
    setWindowState(windowState() & Qt::WindowActive);
}

void StyleWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (!resizing) {
        FramelessWindow::mouseReleaseEvent(event);
        return;
    }
    // Cleared first, so the call below works out the zones and cursor for the new size instead of
    // resizing once more.
    resizing = false;
    mouseMoveEvent(event);
}

void StyleWindow::leaveEvent(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    FramelessWindow::leaveEvent(event);
}

void StyleWindow::showEvent(QShowEvent *event)
{
    // Repaint the skin once the window is really on screen.
    QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    FramelessWindow::showEvent(event);
}
