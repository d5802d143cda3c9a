// The side panel's drawing, mask and view commands and the logo button. They
// act on the canvas of the current mode and on its on-screen display.
#include "MainWindow.h"

#include "AboutToolWindow.h"
#include "ImageButton.h"
#include "ImageCanvas.h"
#include "LiveSource.h"
#include "OSDProcessor.h"
#include "SettingsToolWindow.h"
#include "ToolWindow.h"

void MainWindow::selectTool(int tool, ImageButton *button)
{
    activeCanvas->setTool(tool);
    // A popup that belongs to this very tool survives the click that ends its hold.
    if (popup && popup->anchorButton() != button)
        closePopup();
}

void MainWindow::holdTool(int tool)
{
    activeCanvas->setTool(tool);
    closePopup();
}

void MainWindow::line()
{
    selectTool(TOOL_LINE, toolButtons[TOOL_LINE]);
}

void MainWindow::lineHold()
{
    holdTool(TOOL_LINE);
}

void MainWindow::rectangle()
{
    selectTool(TOOL_RECTANGLE, toolButtons[TOOL_RECTANGLE]);
}

void MainWindow::rectangleHold()
{
    holdTool(TOOL_RECTANGLE);
}

void MainWindow::freehand()
{
    selectTool(TOOL_FREEHAND, toolButtons[TOOL_FREEHAND]);
}

void MainWindow::freehandHold()
{
    holdTool(TOOL_FREEHAND);
}

void MainWindow::circle()
{
    selectTool(TOOL_CIRCLE, toolButtons[TOOL_CIRCLE]);
}

void MainWindow::circleHold()
{
    holdTool(TOOL_CIRCLE);
}

void MainWindow::arrow()
{
    selectTool(TOOL_ARROW, toolButtons[TOOL_ARROW]);
}

void MainWindow::arrowHold()
{
    holdTool(TOOL_ARROW);
}

void MainWindow::triangle()
{
    selectTool(TOOL_TRIANGLE, toolButtons[TOOL_TRIANGLE]);
}

void MainWindow::triangleHold()
{
    holdTool(TOOL_TRIANGLE);
}

void MainWindow::erase()
{
    selectTool(TOOL_ERASE, toolButtons[TOOL_ERASE]);
}

void MainWindow::eraseHold()
{
    holdTool(TOOL_ERASE);
}

void MainWindow::text()
{
    selectTool(TOOL_TEXT, toolButtons[TOOL_TEXT]);
}

void MainWindow::textHold()
{
    holdTool(TOOL_TEXT);
}

void MainWindow::eraseAll()
{
    closePopup();
    activeCanvas->eraseAll();
}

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

void MainWindow::fillBackground()
{
    if (popup && popup->anchorButton() != fillButton)
        closePopup();
}

void MainWindow::fillBackgroundHold()
{
    closePopup();
}

void MainWindow::mask()
{
    if (popup && popup->anchorButton() != maskButton)
        closePopup();
    if (maskButton->isChecked()) {
        activeCanvas->mask = savedMask;
    } else {
        savedMask = activeCanvas->mask;
        activeCanvas->mask = MASK_NONE;
    }
}

void MainWindow::maskHold()
{
    closePopup();
}

void MainWindow::effectHold()
{
    closePopup();
}

void MainWindow::zoomInStart()
{
    closePopup();
    activeCanvas->zoomIn();
    osdFor(activeCanvas)->showZoomIn();
}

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
    osdFor(activeCanvas)->showZoomIn();
}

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

void MainWindow::freeze()
{
    closePopup();
    activeCanvas->setFreeze(freezeButton->isChecked());
    osdFor(activeCanvas)->loadFreezeIcon();
}

void MainWindow::settings()
{
    closePopup();
    popup = new SettingsToolWindow(settingsButton, this);
    popup->show();
}

void MainWindow::About()
{
    closePopup();
    popup = new AboutToolWindow(logoButton, this, aboutBackground);
    popup->show();
}
