/*
 * Turns keys into the calls and clicks the window's buttons stand for. The constructor does all
 * the wiring through bind, which makes a QShortcut for each key and runs the action only when no
 * text field has the focus. Some actions call the panel, capture, bar or full screen object
 * directly; others go through press, so that a disabled button also disables its key. The actions
 * keep pointers and references to the objects passed in, so these must live as long as keys can
 * arrive.
 */
#include "Shortcuts.h"

#include "CaptureCommands.h"
#include "DrawTool.h"
#include "FilmBar.h"
#include "FullScreen.h"
#include "ImageButton.h"
#include "PanelActions.h"
#include "PhotographBar.h"

#include <QApplication>
#include <QLineEdit>
#include <QShortcut>
#include <QTextEdit>

namespace {

// With no focus widget both casts give null, so the keys act.
bool typingText()
{
    QWidget *focus = QApplication::focusWidget();
    return qobject_cast<QTextEdit *>(focus) || qobject_cast<QLineEdit *>(focus);
}

// The places of Film and Photograph among the mode buttons.
constexpr int FilmMode = 1;
// Both constants index modeButtons without a range check, so that list must keep its order and
// hold at least three buttons.
constexpr int PhotographMode = 2;

struct ToolKey
{
    int key;
    int tool;
};
// The letters of the drawing tools, as the README's key table lists them:
// P for pen, B for box, D for delta.
constexpr ToolKey ToolKeys[] = {
    {Qt::Key_P, TOOL_FREEHAND},  {Qt::Key_L, TOOL_LINE},   {Qt::Key_A, TOOL_ARROW},
    {Qt::Key_B, TOOL_RECTANGLE}, {Qt::Key_C, TOOL_CIRCLE}, {Qt::Key_D, TOOL_TRIANGLE},
    {Qt::Key_E, TOOL_ERASE},     {Qt::Key_X, TOOL_CLIP},   {Qt::Key_T, TOOL_TEXT},
    {Qt::Key_H, TOOL_HAND},
};

} // namespace

Shortcuts::Shortcuts(QWidget *window, const QVector<ImageButton *> &modeButtons,
                     PanelActions &panel, CaptureCommands &capture, FilmBar *filmBar,
                     PhotographBar *photographBar, FullScreen &fullScreen)
    : QObject(window), window(window)
{
    // The bars are hidden in full screen; the mode buttons still say the mode.
    const auto inMode = [modeButtons](int m) { return modeButtons[m]->isChecked(); };
    bind({Qt::Key_F11}, [&fullScreen] { fullScreen.toggle(); });
    // The open tool window first, then full screen.
    bind({Qt::Key_Escape}, [&panel, &fullScreen] {
        if (panel.hasPopup())
            panel.closePopup();
        else
            fullScreen.leave();
    });
    // "=" is "+" without Shift on many keyboards.
    bind({Qt::Key_Plus, Qt::Key_Equal, Qt::KeypadModifier | Qt::Key_Plus}, [&panel] {
        // Start and stop run together, so one press leaves no zoom running. A held key repeats the
        // pair.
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
    bind({Qt::Key_K}, [&panel] { panel.toggleSideBySide(); });
    for (const ToolKey &toolKey : ToolKeys) {
        // Looked up once, here, unlike the freeze button, which is asked for at each press. A null
        // button is harmless, since press checks for it.
        ImageButton *button = panel.toolButton(toolKey.tool);
        bind({toolKey.key}, [this, button] { press(button); });
    }
    bind({Qt::Key_M}, [this, &panel] { press(panel.maskToggle()); });
    bind({Qt::Key_V}, [&panel] { panel.nextEffect(); });
    bind({Qt::Key_G}, [&panel] { panel.nextBackground(); });
    bind({Qt::CTRL | Qt::Key_R}, [this, &panel] { press(panel.recordButton()); });
    bind({Qt::CTRL | Qt::Key_P}, [&capture] { capture.print(); });
    bind({Qt::CTRL | Qt::SHIFT | Qt::Key_P}, [&panel] { panel.makeLessonPdf(); });
    // In an open text box these keys are the box's own.
    bind({Qt::CTRL | Qt::Key_Z}, [&panel] { panel.undo(); });
    bind({Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}, [&panel] { panel.redo(); });
    for (int m = 0; m < modeButtons.size(); ++m) {
        ImageButton *button = modeButtons[m];
        // The digit keys have consecutive codes: m = 0 gives Ctrl+1 and m = 3 gives Ctrl+4. This
        // holds up to Ctrl+9.
        bind({int(Qt::CTRL | (Qt::Key_1 + m))}, [this, button] { press(button); });
    }
    // The mode is read at the press, not when the key is bound. In the other modes Space does
    // nothing here.
    bind({Qt::Key_Space}, [this, inMode, filmBar, photographBar] {
        if (inMode(FilmMode))
            filmBar->playOrPause();
        else if (inMode(PhotographMode))
            press(photographBar->slideShowButton());
    });
    bind({Qt::Key_Left}, [inMode, photographBar] {
        if (inMode(PhotographMode))
            photographBar->previous();
    });
    bind({Qt::Key_Right}, [inMode, photographBar] {
        if (inMode(PhotographMode))
            photographBar->next();
    });
}

// Each key gets its own shortcut holding a copy of the action. The window owns the shortcuts,
// while the connections end with this object. The focus is tested at each activation, since it
// changes after binding.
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
    if (button && button->isEnabled())
        button->click();
}
