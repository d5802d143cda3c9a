/*
 * Builds a column of buttons from a table of captions, descriptions and actions. A click hides the
 * window and then runs its action on the command, which must outlive the window. Whether the
 * single view can be chosen is read once, during construction.
 */
#include "SideBySideToolWindow.h"

#include "ImageButton.h"
#include "SideBySideCommand.h"

#include <functional>

SideBySideToolWindow::SideBySideToolWindow(ImageButton *anchor, QWidget *parent,
                                           SideBySideCommand &command)
    : ToolWindow(SkinImage(":/icons/Background/POP_BK_SIDE_BY_SIDE.png"), anchor, parent,
                 tr("Side by side"))
{
    // The table is local to the constructor, so each click handler below takes its own copy of the
    // action.
    const struct
    {
        QString caption;
        QString what;
        std::function<void()> action;
    } choices[] = {
        {tr("Frozen copy"), tr("The camera's picture beside a frozen copy of itself"),
         [&command] { command.frozenCopy(); }},
        {tr("Photograph…"), tr("The camera's picture beside a photograph"),
         [&command] { command.choosePhotograph(); }},
        {tr("Single view"), tr("The camera's picture alone"), [&command] { command.singleView(); }},
    };
    // With the step of 24 the three buttons stand at 22, 46 and 70.
    int y = 22;
    ImageButton *button = nullptr;
    for (const auto &choice : choices) {
        button = new ImageButton("POPUP_BUTTON_WIDE", this, QPoint(8, y));
        button->setText(choice.caption);
        button->setFont(QFont("Arial", 10));
        button->describe(choice.what);
        // The window goes first: the file dialog opens over the main window.
        connect(button, &ImageButton::clicked, this, [this, action = choice.action] {
            hide();
            action();
        });
        y += 24;
    }
    button->setEnabled(command.isOn()); // the single view is the last choice
}
