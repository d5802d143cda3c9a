/*
 * Paints one picture as the whole window and turns a left press in its top rows into a window
 * move. The press is first offered to the compositor; if that does not take it, the press, move
 * and release handlers carry the drag through dragOffset and dragging.
 */
#include "FramelessWindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

FramelessWindow::FramelessWindow(const SkinImage &background, bool tool, QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(tool ? Qt::Tool | Qt::FramelessWindowHint
                        : Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setBackground(background);
}

void FramelessWindow::setBackground(const SkinImage &picture)
{
    // The minimum goes first: resize() is bounded by it, so the larger minimum of an earlier
    // picture would keep the window too big.
    setMinimumSize(picture.size());
    resize(picture.size());
    setAttribute(Qt::WA_WState_WindowOpacitySet);
    // The picture's alpha channel shapes the visible window.
    setAttribute(Qt::WA_TranslucentBackground);
    background = picture;
    update();
}

static bool onWayland()
{
    return QGuiApplication::platformName().startsWith("wayland");
}

bool FramelessWindow::startSystemMove()
{
    // windowHandle() is null until the native window exists.
    return onWayland() && windowHandle() && windowHandle()->startSystemMove();
}

bool FramelessWindow::startSystemResize(Qt::Edges edges)
{
    return onWayland() && windowHandle() && windowHandle()->startSystemResize(edges);
}

bool FramelessWindow::placeable() const
{
    return !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

void FramelessWindow::mousePressEvent(QMouseEvent *event)
{
    if (!placeable() || event->y() > 25 || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // Once the compositor runs the move, dragging stays false and mouseMoveEvent leaves the window
    // alone.
    if (startSystemMove())
        return;
    // Pressing at (510, 320) with the frame at (500, 300) stores (10, 20); a pointer at (600, 400)
    // then puts the window at (590, 380).
    dragOffset = event->globalPos() - frameGeometry().topLeft();
    dragging = true;
}

void FramelessWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (!placeable() || !dragging || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    move(event->globalPos() - dragOffset);
    event->accept();
}

void FramelessWindow::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing another button keeps a left-button drag going.
    if (event->buttons() & Qt::LeftButton)
        return;
    dragging = false;
    event->accept();
}

void FramelessWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    background.draw(painter, QPoint(0, 0));
}
