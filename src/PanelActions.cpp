/*
 * Builds the side panel's buttons and carries out what they do, mostly on the session's current
 * canvas. A click or hold usually closes the open tool window, changes the canvas or camera, then
 * triggers the on-screen indicator, which reads the new value. One pointer tracks the open tool
 * window, so the old one is closed before another is opened. In the other direction,
 * showCanvasState sets the buttons from a canvas whenever the current canvas changes, and
 * enableFor sets which buttons the mode allows.
 */
#include "PanelActions.h"

#include "CaptureCommands.h"
#include "ColorToolWindow.h"
#include "DrawStyle.h"
#include "DrawTool.h"
#include "EffectKind.h"
#include "EffectToolWindow.h"
#include "FillBackgroundToolWindow.h"
#include "ImageButton.h"
#include "ImageCanvas.h"
#include "LessonPdfCommand.h"
#include "LiveSourceBase.h"
#include "MaskKind.h"
#include "MaskToolWindow.h"
#include "OSDProcessor.h"
#include "Panel.h"
#include "PrintToolWindow.h"
#include "Session.h"
#include "SettingsToolWindow.h"
#include "SideBySideCommand.h"
#include "SideBySideToolWindow.h"
#include "TextToolWindow.h"
#include "TimeLapseToolWindow.h"

#include <QButtonGroup>
#include <QCoreApplication>

PanelActions::PanelActions(QWidget *window, Panel *panel, Session &session, LiveSourceBase *live,
                           CaptureCommands &capture, LessonPdfCommand &lessonPdf, SideBySide &pair,
                           PhotographSource *photographs)
    : QObject(window), window(window), panel(panel), session(session), live(live), capture(capture),
      lessonPdf(lessonPdf), sideBySide(new SideBySideCommand(pair, session, photographs, window)),
      toolGroup(new QButtonGroup(this))
{
    widthLabel = tr("Width");
    lineWidthLabel = tr("Line Width");
    lineColorLabel = tr("Line Color");
    fillColorLabel = tr("Fill Color");

    // The order of these calls is the order of the groups on the panel. The stretch ends the grid,
    // and the connections below need the freeze button to exist.
    createDrawingGroup();
    createMaskGroup();
    createAdjustGroup();
    createRecordGroup();
    panel->addStretch();
    connect(&capture, &CaptureCommands::used, this, &PanelActions::closePopup);
    // setChecked does not emit clicked, so this only corrects the mark and does not run freeze()
    // again.
    connect(&capture, &CaptureCommands::unfrozen, freezer, [this] { freezer->setChecked(false); });
    // Each camera opened may be one without a brightness control, or one with.
    connect(live, &LiveSourceBase::devicePlugIn, this, &PanelActions::enableBrightness);
    // A mode or a side-by-side pane: the buttons show what the next click acts on.
    connect(&session, &Session::currentCanvasChanged, this,
            [this] { showCanvasState(this->session.currentCanvas()); });
}

// An empty action leaves that signal unconnected, for buttons that act on press and release or are
// wired elsewhere. The button is made without a parent; the panel's grid layout gives it one.
ImageButton *PanelActions::addButton(const char *icon, const QString &toolTip,
                                     const Action &clicked, const Action &held)
{
    auto *button = new ImageButton(icon, toolTip, QPoint());
    panel->addButton(button);
    if (clicked)
        connect(button, &ImageButton::clicked, this, clicked);
    if (held)
        connect(button, &ImageButton::hold, this, held);
    return button;
}

// The button group is exclusive, so checking one tool unchecks the previous one. The tool number
// is the index into toolButtons.
ImageButton *PanelActions::addTool(int tool, ImageButton *button)
{
    button->setCheckable(true);
    toolGroup->addButton(button);
    toolButtons[tool] = button;
    return button;
}

// The actions look the button up when they run, because it does not exist yet while they are being
// written. The title is kept as a bare pointer and translated at the hold, so it must be a string
// literal or live as long.
void PanelActions::addColorTool(int tool, const char *icon, const QString &toolTip,
                                const char *title, ToolRows rows)
{
    addTool(tool, addButton(
                      icon, toolTip, [this, tool] { selectTool(tool, toolButtons[tool]); },
                      [this, tool, title, rows] { holdColorTool(tool, title, rows); }));
}

void PanelActions::createDrawingGroup()
{
    // Sized before the first addTool, which writes by index: a tool number above TOOL_TEXT would
    // need a larger list.
    toolButtons.fill(nullptr, TOOL_TEXT + 1);
    panel->addGroup(tr("Annotate"));
    addColorTool(TOOL_LINE, "ICON_LINE", tr("Line"), QT_TRANSLATE_NOOP("QObject", "Line"),
                 LineRows);
    addColorTool(TOOL_RECTANGLE, "ICON_RETANGLE", tr("Rectangle"),
                 QT_TRANSLATE_NOOP("QObject", "Rectangle"), ShapeRows);
    addColorTool(TOOL_FREEHAND, "ICON_FREEHAND", tr("Freehand"),
                 QT_TRANSLATE_NOOP("QObject", "Freehand"), LineRows);
    // Only marks the button; no tool is set on a canvas here.
    toolButtons[TOOL_FREEHAND]->setChecked(true);
    addColorTool(TOOL_CIRCLE, "ICON_CIRCLE", tr("Circle"), QT_TRANSLATE_NOOP("QObject", "Circle"),
                 ShapeRows);
    addColorTool(TOOL_ARROW, "ICON_ARROW", tr("Arrow"), QT_TRANSLATE_NOOP("QObject", "Arrow"),
                 ShapeRows);
    addColorTool(TOOL_TRIANGLE, "ICON_TRIANGLE", tr("Triangle"),
                 QT_TRANSLATE_NOOP("QObject", "Triangle"), ShapeRows);
    addColorTool(TOOL_ERASE, "ICON_ERASE", tr("Eraser"), QT_TRANSLATE_NOOP("QObject", "Eraser"),
                 WidthRow);
    addTool(TOOL_TEXT,
            addButton(
                "ICON_TEXT", tr("Text"), [this] { selectTool(TOOL_TEXT, toolButtons[TOOL_TEXT]); },
                [this] { textHold(); }));
    // Not part of the tool group: erasing everything leaves the chosen tool marked and active.
    addButton("ICON_ERASE_ALL", tr("Erase all"), [this] {
        closePopup();
        session.currentCanvas()->eraseAll();
    });
    addTool(TOOL_CLIP, addButton("ICON_COPY", tr("Clip image"), [this] {
                closePopup();
                session.currentCanvas()->setTool(TOOL_CLIP);
            }));
    handButton = addTool(TOOL_HAND, addButton("ICON_HAND", tr("Hand"), [this] {
                             closePopup();
                             session.currentCanvas()->setTool(TOOL_HAND);
                         }));
    fillButton = addButton(
        "ICON_FILL", tr("Fill background"), [this] { fillBackground(); },
        [this] { fillBackgroundHold(); });
    toolGroup->addButton(fillButton);
    // Not checkable, so a click on it does not take the mark from the drawing tool in the same
    // group.
    fillButton->setCheckable(false);
    // Starts out hidden and disabled. enableFor changes only the enabled state; the panel's
    // showAllGroups makes an enabled button visible.
    fillButton->hide();
    fillButton->setEnabled(false);
}

void PanelActions::createMaskGroup()
{
    panel->addGroup(tr("Mask"));
    maskButton = addButton(
        "ICON_MASK_CIRCLE", tr("Mask"), [this] { mask(); }, [this] { maskHold(); });
    maskButton->setCheckable(true);
    // A click alone does nothing here; the effect is chosen in the window a hold opens, or stepped
    // by nextEffect.
    effectButton = addButton("ICON_EFFECT_COLOR", tr("Effect"), Action(), [this] { effectHold(); });
}

void PanelActions::createAdjustGroup()
{
    panel->addGroup(tr("Adjust"));
    auto *zoomOut = addButton("ICON_ZOOM_OUT", tr("Zoom out"), Action());
    // Zooming acts on the press, so the picture responds before the button is let go.
    connect(zoomOut, &ImageButton::pressed, this, &PanelActions::zoomOutStart);
    connect(zoomOut, &ImageButton::released, this, &PanelActions::zoomOutStop);
    auto *zoomIn = addButton("ICON_ZOOM_IN", tr("Zoom in"), Action());
    connect(zoomIn, &ImageButton::pressed, this, &PanelActions::zoomInStart);
    connect(zoomIn, &ImageButton::released, this, &PanelActions::zoomInStop);
    addButton("ICON_ZOOM_RESET", tr("Reset zoom"), [this] { zoomReset(); });
    autoFocusButton = addButton("ICON_AUTOFOCUS", tr("Auto focus"), [this] { autoFocus(); });
    brightnessDownButton =
        addButton("ICON_BRIGHTNESS_REDUCE", tr("Brightness down"), [this] { brightnessDown(); });
    brightnessUpButton =
        addButton("ICON_BRIGHTNESS_INCREASE", tr("Brightness up"), [this] { brightnessUp(); });
    addButton("ICON_ROTATE", tr("Rotate"), [this] { rotate(); });
    freezer = addButton(
        "ICON_FREEZE", tr("Freeze"), [this] { freeze(); },
        [this] {
            closePopup();
            openPopup(new SideBySideToolWindow(freezer, window, *sideBySide));
        });
    // A checkable button flips before it emits clicked, so freeze() reads the state the user has
    // just asked for.
    freezer->setCheckable(true);
    // Held for its side-by-side window, it does not freeze as well.
    freezer->setHoldInsteadOfClick(true);
}

void PanelActions::createRecordGroup()
{
    panel->addGroup(tr("Record"));
    recorder = addButton("ICON_RECORDING", tr("Record video"), Action(), [this] {
        closePopup();
        openPopup(new TimeLapseToolWindow(recorder, window));
    });
    // Held for its time-lapse window, it does not start a recording as well.
    recorder->setHoldInsteadOfClick(true);
    // No click action was given above: the capture commands receive the button itself.
    capture.addRecordButton(recorder);
    snapshooter =
        addButton("ICON_CAPTURE", tr("Take snapshot"), [this] { capture.snapshot(snapshooter); });
    settingsButton = addButton("ICON_SETTING", tr("Settings"), [this] { settings(); });
    printer = addButton(
        "ICON_PRINT", tr("Print"), [this] { capture.print(); },
        [this] {
            closePopup();
            openPopup(new PrintToolWindow(printer, window, capture, lessonPdf));
        });
    // Held for its window, it does not print as well.
    printer->setHoldInsteadOfClick(true);
}

void PanelActions::makeLessonPdf()
{
    lessonPdf.make();
}

void PanelActions::toggleSideBySide()
{
    // Uses the mode last given to enableFor; outside live mode the call has no effect and leaves
    // an open tool window alone.
    if (!liveMode)
        return;
    closePopup();
    sideBySide->toggle();
}

// Changes what is enabled, not what is visible. Fill background belongs to the whiteboard, the
// camera's buttons to live mode, and the hand to the other modes.
void PanelActions::enableFor(bool liveMode, bool whiteboard)
{
    fillButton->setEnabled(whiteboard);
    // The parameter hides the member of the same name, and enableBrightness below reads the
    // member, so it has to be stored first.
    this->liveMode = liveMode;
    for (ImageButton *camera : {autoFocusButton, freezer, recorder, settingsButton})
        camera->setEnabled(liveMode);
    enableBrightness();
    snapshooter->setEnabled(true);
    handButton->setEnabled(!liveMode);
}

// Runs on a mode change and again when the camera reports a device. In live mode the buttons are
// off only for an open camera without brightness control; with no camera open they stay enabled.
void PanelActions::enableBrightness()
{
    const bool brightness = !live->isOpened() || live->hasBrightness();
    for (ImageButton *button : {brightnessDownButton, brightnessUpButton})
        button->setEnabled(liveMode && brightness);
}

// Sets marks and pictures without emitting clicked, so showing a canvas's state does not change
// it.
void PanelActions::showCanvasState(ImageCanvas *canvas)
{
    if (canvas->tool >= 0 && canvas->tool < toolButtons.size())
        toolButtons[canvas->tool]->setChecked(true);
    // Mask 3 shows the LEFT picture. With the mask off, or a number outside the table, the button
    // falls back to the circle, which also keeps the table index in range.
    const int kind =
        canvas->mask >= MASK_CIRCLE && canvas->mask < MaskKindCount ? canvas->mask : MASK_CIRCLE;
    maskButton->setChecked(canvas->mask != MASK_NONE);
    maskButton->setImage(QString("ICON_MASK_%1").arg(MaskKinds[kind].name));
    if (canvas->effect >= 0 && canvas->effect < EffectKindCount)
        effectButton->setImage(QString("ICON_EFFECT_%1").arg(EffectKinds[canvas->effect].name));
    // Beside the camera's pane, the pane of the still picture shows the camera's freeze.
    freezer->setChecked((canvas == session.right() ? session.left() : canvas)->isFrozen());
}

// Just replaces the pointer: callers run closePopup first, or the earlier window would stay open
// with nothing here left to close it.
void PanelActions::openPopup(ToolWindow *popupWindow)
{
    popupWindow->show();
    popup = popupWindow;
}

bool PanelActions::hasPopup() const
{
    // A closed tool window is only hidden until its owner deletes it.
    return popup && popup->isVisible();
}

// Deletes the window at once, so it must not be used after this call. With none open it does
// nothing.
void PanelActions::closePopup()
{
    delete popup;
    popup = nullptr;
}

// Serves a plain click and also the click that ends a hold. In the second case the open window is
// anchored to this same button and has to stay for the user to choose in.
void PanelActions::selectTool(int tool, ImageButton *button)
{
    session.currentCanvas()->setTool(tool);
    // A popup that belongs to this very tool survives the click that ends its hold.
    if (popup && popup->anchorButton() != button)
        closePopup();
}

void PanelActions::holdTool(int tool)
{
    session.currentCanvas()->setTool(tool);
    // The window the hold opens may take the focus from the pressed button,
    // whose release then clicks nothing: the hold marks the tool itself.
    toolButtons[tool]->setChecked(true);
    // Clears the way for the window the caller opens next.
    closePopup();
}

// The rows decide which labels are passed: the eraser gets "Width" alone, a line its width and
// colour, a rectangle those two and the fill colour.
void PanelActions::holdColorTool(int tool, const char *title, ToolRows rows)
{
    holdTool(tool);
    // The titles are shared by every window: translated in the generic context.
    openPopup(new ColorToolWindow(toolButtons[tool], window, session,
                                  QCoreApplication::translate("QObject", title),
                                  rows == WidthRow ? widthLabel : lineWidthLabel,
                                  rows == WidthRow ? QString() : lineColorLabel,
                                  rows == ShapeRows ? fillColorLabel : QString()));
}

void PanelActions::textHold()
{
    holdTool(TOOL_TEXT);
    openPopup(new TextToolWindow(toolButtons[TOOL_TEXT], window, session));
}

// A click paints nothing; it only closes a window that belongs to another button. The colour comes
// from the window a hold opens or from nextBackground.
void PanelActions::fillBackground()
{
    if (popup && popup->anchorButton() != fillButton)
        closePopup();
}

void PanelActions::fillBackgroundHold()
{
    closePopup();
    openPopup(new FillBackgroundToolWindow(fillButton, window, session, tr("Background Color"),
                                           fillColorLabel));
}

// Switches the mask off and back on with the same shape: with mask 3 on, a click saves 3 and sets
// 0, and the next click restores 3. The button has already flipped, so checked means "switch on".
// This slot was connected before any mask window's, so such a window sees the new mask when the
// same click reaches it.
void PanelActions::mask()
{
    if (popup && popup->anchorButton() != maskButton)
        closePopup();
    ImageCanvas *canvas = session.currentCanvas();
    if (maskButton->isChecked()) {
        canvas->mask = session.savedMask();
    } else {
        session.setSavedMask(canvas->mask);
        canvas->mask = MASK_NONE;
    }
}

void PanelActions::maskHold()
{
    closePopup();
    openPopup(new MaskToolWindow(maskButton, window, session));
}

void PanelActions::effectHold()
{
    closePopup();
    openPopup(new EffectToolWindow(effectButton, window, session));
}

// The order matters: the indicator builds its text when triggered, so the canvas has to be zoomed
// before. Each press makes one zoomIn call.
void PanelActions::zoomInStart()
{
    closePopup();
    session.currentCanvas()->zoomIn();
    session.osd()->showZoomIn();
}

// The zoom was finished at the press; the release only makes sure no tool window is open.
void PanelActions::zoomInStop()
{
    closePopup();
}

void PanelActions::zoomOutStart()
{
    closePopup();
    session.currentCanvas()->zoomOut();
    session.osd()->showZoomOut();
}

void PanelActions::zoomOutStop()
{
    closePopup();
}

void PanelActions::zoomReset()
{
    closePopup();
    session.currentCanvas()->zoomReset();
    // Reset borrows the zoom-in indicator; its text is read after the reset and so gives the new
    // zoom.
    session.osd()->showZoomIn();
}

void PanelActions::autoFocus()
{
    closePopup();
    // Without an open camera the tool window still closes, but no indicator claims that focusing
    // took place.
    if (!live->isOpened())
        return;
    live->autoFocus();
    session.osd()->showAutoFocus();
}

// The bar reads the level at each paint, so it also shows a change that arrives after the trigger.
void PanelActions::brightnessDown()
{
    closePopup();
    live->brightnessDown();
    session.osd()->showBrightness();
}

void PanelActions::brightnessUp()
{
    closePopup();
    live->brightnessUp();
    session.osd()->showBrightness();
}

// Turned first, because the indicator stores the angle as text when it is triggered.
void PanelActions::rotate()
{
    closePopup();
    session.currentCanvas()->rotate();
    session.osd()->showRotation();
}

// Unlike the panel's buttons, undo and redo leave an open tool window in place.
void PanelActions::undo()
{
    session.currentCanvas()->undo();
}

void PanelActions::redo()
{
    session.currentCanvas()->redo();
}

// Acts on the camera's canvas and not the current one, which may be the still picture beside it.
// The icon is loaded on unfreezing too, which shows nothing, as it is painted only while the
// canvas is frozen.
void PanelActions::freeze()
{
    closePopup();
    ImageCanvas *camera = session.cameraCanvas();
    camera->setFreeze(freezer->isChecked());
    session.osdFor(camera)->loadFreezeIcon();
}

void PanelActions::settings()
{
    closePopup();
    openPopup(new SettingsToolWindow(settingsButton, window, capture));
}

// Steps through the effects and wraps from the last to number 0. The effect is stored before the
// indicator is triggered, since showEffect reads it from the canvas.
void PanelActions::nextEffect()
{
    closePopup();
    ImageCanvas *canvas = session.currentCanvas();
    canvas->effect = (canvas->effect + 1) % EffectKindCount;
    effectButton->setImage(QString("ICON_EFFECT_%1").arg(EffectKinds[canvas->effect].name));
    session.osd()->showEffect();
}

void PanelActions::nextBackground()
{
    // Enabled stands for "whiteboard" here, as set by enableFor; elsewhere the call changes
    // nothing.
    if (!fillButton->isEnabled())
        return;
    closePopup();
    ImageCanvas *canvas = session.currentCanvas();
    // A colour the window does not offer goes on with the first.
    const int next = (colorIndex(BoardColors, canvas->backgroundColor) + 1) % ChoiceCount;
    // The modulo above brings the last offered colour back to the first.
    canvas->fillBackground(QColor::fromRgba(BoardColors[next].rgb));
}
