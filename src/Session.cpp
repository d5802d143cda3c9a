/*
 * Pairs canvases with their displays and announces changes of the current one.
 */
#include "Session.h"

Session::Session(QObject *parent) : QObject(parent) {}

void Session::addCanvas(ImageCanvas *canvas, OSDProcessor *osd)
{
    osdOf.insert(canvas, osd);
}

void Session::setCurrentCanvas(ImageCanvas *canvas)
{
    if (canvas == current)
        return;
    // Stored before the signal, so slots already see the new canvas.
    current = canvas;
    emit currentCanvasChanged();
}
