#pragma once

#include <QPalette>

// The skin's colours for the widgets Qt draws itself: the file and print
// dialogs, message boxes, tooltips, the settings window's fields. The skinned
// widgets paint their own pictures and keep their look.
class SkinPalette
{
public:
    static QPalette palette();
    // The Fusion style (which follows the palette everywhere) with the skin's
    // palette, for the application and its tooltips.
    static void apply();
};
