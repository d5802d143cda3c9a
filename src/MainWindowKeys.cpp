// Keyboard shortcuts for presenting: each key does what its button does, and
// only while the main window is active and no text is being typed.
#include "MainWindow.h"

#include "FilmSource.h"
#include "ImageButton.h"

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

void MainWindow::createShortcuts()
{
    const auto bind = [this](std::initializer_list<int> keys,
                             const std::function<void()> &action) {
        for (int key : keys) {
            auto *shortcut = new QShortcut(key, this);
            connect(shortcut, &QShortcut::activated, this, [action] {
                if (!typingText())
                    action();
            });
        }
    };
    // A key stands for a click: a button the current mode hides or disables
    // does nothing.
    const auto press = [this](ImageButton *button) {
        if (button->isEnabled() && button->isVisibleTo(this))
            button->click();
    };
    bind({Qt::Key_F11}, [this] { setWindowState(windowState() ^ Qt::WindowFullScreen); });
    bind({Qt::Key_Escape}, [this] {
        if (isFullScreen())
            setWindowState(windowState() & ~Qt::WindowFullScreen);
    });
    // "=" is "+" without Shift on many keyboards.
    bind({Qt::Key_Plus, Qt::Key_Equal, Qt::KeypadModifier | Qt::Key_Plus}, [this] {
        zoomInStart();
        zoomInStop();
    });
    bind({Qt::Key_Minus, Qt::KeypadModifier | Qt::Key_Minus}, [this] {
        zoomOutStart();
        zoomOutStop();
    });
    bind({Qt::Key_0, Qt::KeypadModifier | Qt::Key_0}, [this] { zoomReset(); });
    bind({Qt::Key_R}, [this] { rotate(); });
    bind({Qt::Key_F}, [this, press] { press(freezeButton); });
    bind({Qt::Key_S}, [this, press] { press(snapshotButton); });
    bind({Qt::CTRL | Qt::Key_R}, [this, press] { press(recordButton); });
    bind({Qt::CTRL | Qt::Key_P}, [this] { print(); });
    for (int m = 0; m < ModeCount; ++m)
        bind({int(Qt::CTRL | (Qt::Key_1 + m))}, [this, press, m] { press(modeButtons[m]); });
    bind({Qt::Key_Space}, [this, press] {
        if (mode == Film)
            film->isPlaying() ? filmPause() : filmPlay();
        else if (mode == Photograph)
            press(slideShowButton);
    });
    bind({Qt::Key_Left}, [this] {
        if (mode == Photograph)
            photographPrevious();
    });
    bind({Qt::Key_Right}, [this] {
        if (mode == Photograph)
            photographNext();
    });
}
