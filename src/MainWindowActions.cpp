// The side panel's drawing, mask and view commands and the logo button. They
// act on the canvas of the current mode and on its on-screen display.
#include "MainWindow.h"

#include "AboutToolWindow.h"
#include "ColorToolWindow.h"
#include "EffectToolWindow.h"
#include "FillBackgroundToolWindow.h"
#include "ImageButton.h"
#include "ImageCanvas.h"
#include "LiveSource.h"
#include "MaskToolWindow.h"
#include "OSDProcessor.h"
#include "SettingsToolWindow.h"
#include "TextToolWindow.h"

#include <QCoreApplication>

// Shared by the drawing tools' click handlers. The tool goes to the current canvas, then a popup
// belonging to another button is closed. With Line's window open, a click on Circle closes it,
// while a click on Line leaves it up.
void MainWindow::selectTool(int tool, ImageButton *button)
{
    activeCanvas->setTool(tool);
    // A popup that belongs to this very tool survives the click that ends its hold.
    if (popup && popup->anchorButton() != button)
        closePopup();
}

// First half of every tool hold: select the tool, mark its button and clear the way for a new
// window, which the caller then opens. The tool number indexes toolButtons, so it must have a
// button there.
void MainWindow::holdTool(int tool)
{
    activeCanvas->setTool(tool);
    // The window the hold opens may take the focus from the pressed button,
    // whose release then clicks nothing: the hold marks the tool itself.
    toolButtons[tool]->setChecked(true);
    // Unlike selectTool, this closes even a popup of the same button, because a fresh one is about
    // to take its place.
    closePopup();
}

// WidthRow passes widthLabel and two empty labels, LineRows the line's width and colour labels,
// and ShapeRows adds the fill label. The title arrives untranslated. Callers mark it with
// QT_TRANSLATE_NOOP under the same "QObject" context used for the lookup here; if the two
// differed, the translation would not be found.
void MainWindow::holdColorTool(int tool, const char *title, ToolRows rows)
{
    holdTool(tool);
    // The titles are shared by every window: translated in the generic context.
    openPopup(new ColorToolWindow(toolButtons[tool], this,
                                  QCoreApplication::translate("QObject", title),
                                  rows == WidthRow ? widthLabel : lineWidthLabel,
                                  rows == WidthRow ? QString() : lineColorLabel,
                                  rows == ShapeRows ? fillColorLabel : QString()));
}

// Only records the new window and closes nothing, so callers run closePopup first. Otherwise popup
// would lose track of a window still on screen.
void MainWindow::openPopup(ToolWindow *window)
{
    window->show();
    popup = window;
}

void MainWindow::line()
{
    selectTool(TOOL_LINE, toolButtons[TOOL_LINE]);
}

void MainWindow::lineHold()
{
    holdColorTool(TOOL_LINE, QT_TRANSLATE_NOOP("QObject", "Line"), LineRows);
}

void MainWindow::rectangle()
{
    selectTool(TOOL_RECTANGLE, toolButtons[TOOL_RECTANGLE]);
}

void MainWindow::rectangleHold()
{
    holdColorTool(TOOL_RECTANGLE, QT_TRANSLATE_NOOP("QObject", "Rectangle"), ShapeRows);
}

void MainWindow::freehand()
{
    selectTool(TOOL_FREEHAND, toolButtons[TOOL_FREEHAND]);
}

void MainWindow::freehandHold()
{
    holdColorTool(TOOL_FREEHAND, QT_TRANSLATE_NOOP("QObject", "Freehand"), LineRows);
}

void MainWindow::circle()
{
    selectTool(TOOL_CIRCLE, toolButtons[TOOL_CIRCLE]);
}

void MainWindow::circleHold()
{
    holdColorTool(TOOL_CIRCLE, QT_TRANSLATE_NOOP("QObject", "Circle"), ShapeRows);
}

void MainWindow::arrow()
{
    selectTool(TOOL_ARROW, toolButtons[TOOL_ARROW]);
}

// Takes ShapeRows, so an arrow gets a fill label as well, where a line does not.
void MainWindow::arrowHold()
{
    holdColorTool(TOOL_ARROW, QT_TRANSLATE_NOOP("QObject", "Arrow"), ShapeRows);
}

void MainWindow::triangle()
{
    selectTool(TOOL_TRIANGLE, toolButtons[TOOL_TRIANGLE]);
}

void MainWindow::triangleHold()
{
    holdColorTool(TOOL_TRIANGLE, QT_TRANSLATE_NOOP("QObject", "Triangle"), ShapeRows);
}

void MainWindow::erase()
{
    selectTool(TOOL_ERASE, toolButtons[TOOL_ERASE]);
}

// The eraser has a width but no colours, hence WidthRow.
void MainWindow::eraseHold()
{
    holdColorTool(TOOL_ERASE, QT_TRANSLATE_NOOP("QObject", "Eraser"), WidthRow);
}

void MainWindow::text()
{
    selectTool(TOOL_TEXT, toolButtons[TOOL_TEXT]);
}

// Calls holdTool directly because text has a window class of its own instead of the shared
// ColorToolWindow.
void MainWindow::textHold()
{
    holdTool(TOOL_TEXT);
    openPopup(new TextToolWindow(toolButtons[TOOL_TEXT], this));
}

void MainWindow::eraseAll()
{
    closePopup();
    activeCanvas->eraseAll();
}

// Closes without selectTool's test, which would spare a popup anchored at the clicked button.
void MainWindow::clip()
{
    closePopup();
    activeCanvas->setTool(TOOL_CLIP);
}

void MainWindow::hand()
{
    closePopup();
    activeCanvas->setTool(TOOL_HAND);
}

// A click changes nothing on the canvas; the background window is opened by the hold. The anchor
// test keeps that window open when the click follows its own hold.
void MainWindow::fillBackground()
{
    if (popup && popup->anchorButton() != fillButton)
        closePopup();
}

void MainWindow::fillBackgroundHold()
{
    closePopup();
    openPopup(
        new FillBackgroundToolWindow(fillButton, this, tr("Background Color"), fillColorLabel));
}

// Switches the mask off and on without losing its kind: unchecking stores the current mask in
// savedMask, and checking puts it back. The button must have flipped before this runs.
void MainWindow::mask()
{
    if (popup && popup->anchorButton() != maskButton)
        closePopup();
    if (maskButton->isChecked()) {
        activeCanvas->mask = savedMask;
    } else {
        // Save before clearing. In the other order MASK_NONE would be stored and the next check
        // would restore no mask.
        savedMask = activeCanvas->mask;
        activeCanvas->mask = MASK_NONE;
    }
}

void MainWindow::maskHold()
{
    closePopup();
    openPopup(new MaskToolWindow(maskButton, this));
}

void MainWindow::effectHold()
{
    closePopup();
    openPopup(new EffectToolWindow(effectButton, this));
}

void MainWindow::zoomInStart()
{
    closePopup();
    activeCanvas->zoomIn();
    osdFor(activeCanvas)->showZoomIn();
}

// The zoom step is made entirely in zoomInStart, so the release has nothing to end on the canvas.
void MainWindow::zoomInStop()
{
    closePopup();
}

void MainWindow::zoomOutStart()
{
    closePopup();
    activeCanvas->zoomOut();
    osdFor(activeCanvas)->showZoomOut();
}

void MainWindow::zoomOutStop()
{
    closePopup();
}

void MainWindow::zoomReset()
{
    closePopup();
    activeCanvas->zoomReset();
    // A reset has no display of its own here and borrows the one for zooming in.
    osdFor(activeCanvas)->showZoomIn();
}

// Goes to the camera whichever mode is shown. With no open device it returns before the display
// call, so no focus sign appears for a focus that was not requested.
void MainWindow::autoFocus()
{
    closePopup();
    if (!live->isOpened())
        return;
    live->autoFocus();
    osdFor(activeCanvas)->showAutoFocus();
}

void MainWindow::brightnessDown()
{
    closePopup();
    live->brightnessDown();
    osdFor(activeCanvas)->showBrightness();
}

void MainWindow::brightnessUp()
{
    closePopup();
    live->brightnessUp();
    osdFor(activeCanvas)->showBrightness();
}

void MainWindow::rotate()
{
    closePopup();
    activeCanvas->rotate();
    osdFor(activeCanvas)->showRotation();
}

// The button's checked state is the wanted state. record() also lifts a freeze, and resets this
// button along with the canvas to keep the two in step.
void MainWindow::freeze()
{
    closePopup();
    activeCanvas->setFreeze(freezeButton->isChecked());
    osdFor(activeCanvas)->loadFreezeIcon();
}

void MainWindow::settings()
{
    closePopup();
    openPopup(new SettingsToolWindow(settingsButton, this));
}

void MainWindow::About()
{
    closePopup();
    openPopup(new AboutToolWindow(logoButton, this, aboutBackground));
}
