#pragma once

#include "ToolWindow.h"

class Session;
class QButtonGroup;

// The mask shape of the current canvas, one of four; choosing one switches
// the mask on, and the button that opened the window shows the shape.
class MaskToolWindow : public ToolWindow
{
    Q_OBJECT
public:
    MaskToolWindow(ImageButton *anchor, QWidget *parent, Session &session);

private slots:
    void modeChanged();
    void maskChanged(int index);

private:
    Session &session;
    QButtonGroup *buttons;
};
