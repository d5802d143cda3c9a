#pragma once

#include "ToolWindow.h"

class SideBySideCommand;

// Opened by holding the freeze button: the camera's picture beside a frozen
// copy of itself or beside a photograph, or alone again.
class SideBySideToolWindow : public ToolWindow
{
    Q_OBJECT
public:
    SideBySideToolWindow(ImageButton *anchor, QWidget *parent, SideBySideCommand &command);
};
