#pragma once

#include "ToolWindow.h"

class MainWindow;
class QButtonGroup;

// The mask shape of the current canvas, one of four; choosing one switches
// the mask on, and the button that opened the window shows the shape.
class MaskToolWindow : public ToolWindow
{
    Q_OBJECT
public:
    MaskToolWindow(ImageButton *anchor, MainWindow *mainWindow);

private slots:
    void modeChanged();
    void maskChanged(int index);

private:
    MainWindow *mainWindow;
    QButtonGroup *buttons;
};
