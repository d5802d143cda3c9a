#pragma once

#include "ToolWindow.h"

class QComboBox;

// Held down, the record button offers time-lapse recordings: off, or one
// picture every 1 to 60 seconds. A choice is kept at once and applies from
// the next recording on.
class TimeLapseToolWindow : public ToolWindow
{
    Q_OBJECT
public:
    TimeLapseToolWindow(ImageButton *anchor, QWidget *parent);

private:
    QComboBox *intervalCombo;
};
