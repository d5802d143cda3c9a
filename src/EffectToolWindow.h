#pragma once

#include "ToolWindow.h"

class MainWindow;
class QButtonGroup;

// The colour effect of the current canvas, one of four; the button that
// opened the window takes the chosen effect's picture.
class EffectToolWindow : public ToolWindow
{
    Q_OBJECT
public:
    EffectToolWindow(ImageButton *anchor, MainWindow *mainWindow);

private slots:
    void modeChanged();
    void effectChanged(int effect);

private:
    MainWindow *mainWindow;
    QButtonGroup *buttons;
};
