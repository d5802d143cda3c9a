#pragma once

#include "ToolWindow.h"

class ImageCanvas;
class Session;
class QButtonGroup;

// The colour of the whiteboard page: a choice turns the current canvas into
// a plain page of that colour.
class FillBackgroundToolWindow : public ToolWindow
{
    Q_OBJECT
public:
    // An empty row label leaves a window with its title and close button only.
    FillBackgroundToolWindow(ImageButton *anchor, QWidget *parent, Session &session,
                             const QString &title, const QString &rowLabel);

private slots:
    void modeChanged();
    void colorChanged(int index);

private:
    Session &session;
    ImageCanvas *canvas;
    bool hasColorRow;
    QButtonGroup *colorButtons = nullptr;
};
