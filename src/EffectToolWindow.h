#pragma once

#include "ToolWindow.h"

class Session;
class QButtonGroup;

// The colour effect of the current canvas, one of four; the button that
// opened the window takes the chosen effect's picture.
class EffectToolWindow : public ToolWindow
{
    Q_OBJECT
public:
    EffectToolWindow(ImageButton *anchor, QWidget *parent, Session &session);

private slots:
    void modeChanged();
    void effectChanged(int effect);

private:
    Session &session;
    QButtonGroup *buttons;
};
