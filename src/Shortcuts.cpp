#include "Shortcuts.h"

#include "CaptureCommands.h"
#include "FilmBar.h"
#include "ImageButton.h"
#include "PanelActions.h"
#include "PhotographBar.h"

#include <QApplication>
#include <QLineEdit>
#include <QShortcut>
#include <QTextEdit>

namespace {

bool typingText()
{
    QWidget *focus = QApplication::focusWidget();
    return qobject_cast<QTextEdit *>(focus) || qobject_cast<QLineEdit *>(focus);
}

} // namespace

Shortcuts::Shortcuts(QWidget *window, const QVector<ImageButton *> &modeButtons,
                     PanelActions &panel, CaptureCommands &capture, FilmBar *filmBar,
                     PhotographBar *photographBar)
    : QObject(window), window(window)
{
    // A mode's bar is shown exactly while the mode is.
    const auto inMode = [window](QWidget *bar) { return bar->isVisibleTo(window); };
    bind({Qt::Key_F11},
         [window] { window->setWindowState(window->windowState() ^ Qt::WindowFullScreen); });
    bind({Qt::Key_Escape}, [window] {
        if (window->isFullScreen())
            window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
    });
    // "=" is "+" without Shift on many keyboards.
    bind({Qt::Key_Plus, Qt::Key_Equal, Qt::KeypadModifier | Qt::Key_Plus}, [&panel] {
        panel.zoomInStart();
        panel.zoomInStop();
    });
    bind({Qt::Key_Minus, Qt::KeypadModifier | Qt::Key_Minus}, [&panel] {
        panel.zoomOutStart();
        panel.zoomOutStop();
    });
    bind({Qt::Key_0, Qt::KeypadModifier | Qt::Key_0}, [&panel] { panel.zoomReset(); });
    bind({Qt::Key_R}, [&panel] { panel.rotate(); });
    bind({Qt::Key_F}, [this, &panel] { press(panel.freezeButton()); });
    bind({Qt::Key_S}, [this, &panel] { press(panel.snapshotButton()); });
    bind({Qt::CTRL | Qt::Key_R}, [this, &panel] { press(panel.recordButton()); });
    bind({Qt::CTRL | Qt::Key_P}, [&capture] { capture.print(); });
    for (int m = 0; m < modeButtons.size(); ++m) {
        ImageButton *button = modeButtons[m];
        bind({int(Qt::CTRL | (Qt::Key_1 + m))}, [this, button] { press(button); });
    }
    bind({Qt::Key_Space}, [this, inMode, filmBar, photographBar] {
        if (inMode(filmBar))
            filmBar->playOrPause();
        else if (inMode(photographBar))
            press(photographBar->slideShowButton());
    });
    bind({Qt::Key_Left}, [inMode, photographBar] {
        if (inMode(photographBar))
            photographBar->previous();
    });
    bind({Qt::Key_Right}, [inMode, photographBar] {
        if (inMode(photographBar))
            photographBar->next();
    });
}

void Shortcuts::bind(std::initializer_list<int> keys, const std::function<void()> &action)
{
    for (int key : keys) {
        auto *shortcut = new QShortcut(key, window);
        connect(shortcut, &QShortcut::activated, this, [action] {
            if (!typingText())
                action();
        });
    }
}

void Shortcuts::press(ImageButton *button) const
{
    if (button->isEnabled() && button->isVisibleTo(window))
        button->click();
}
