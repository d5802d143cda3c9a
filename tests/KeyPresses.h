#pragma once

#include "ImageCanvas.h"
#include "ToolWindow.h"
#include "WindowRig.h"

#include <QTest>

// Keys sent to the main window as a presenter presses them. A suite takes
// these as a private base so its tests read as key presses.
struct KeyPresses
{
    static void key(QWidget *target, int combination)
    {
        QTest::keyClick(target, Qt::Key(combination & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(combination & Qt::KeyboardModifierMask));
    }
    static bool showActive(QWidget *window)
    {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }
    static ViewTransform view(WindowRig &rig) { return rig.window->currentCanvas()->viewState(); }
    // The tool window open now, if any.
    static ToolWindow *openToolWindow(WindowRig &rig)
    {
        for (ToolWindow *popup : rig.window->findChildren<ToolWindow *>())
            if (popup->isVisible() && popup->anchorButton())
                return popup;
        return nullptr;
    }
};
