#include "MaskToolWindow.h"

#include "ImageButton.h"
#include "ImageCanvas.h"
#include "MaskKind.h"
#include "OSDProcessor.h"
#include "Session.h"

#include <QButtonGroup>

// Button i stands for the mask kind i + 1: there is no button for "no mask".
MaskToolWindow::MaskToolWindow(ImageButton *anchor, QWidget *parent, Session &session)
    : ToolWindow(SkinImage(":/icons/Background/POP_BK_TOOL.png"), anchor, parent, tr("Effect")),
      session(session)
{
    QStringList pictures;
    QStringList names;
    for (int kind = MASK_CIRCLE; kind < MaskKindCount; ++kind) {
        pictures << QString("ICON_MASK_SUB_%1").arg(MaskKinds[kind].name);
        names << tr(MaskKinds[kind].label);
    }
    buttons = addChoiceRow(pictures, names, QPoint(4, 18), 60);
    connect(buttons, &QButtonGroup::idClicked, this, &MaskToolWindow::maskChanged);
    modeChanged();
    connect(&session, &Session::currentCanvasChanged, this, &MaskToolWindow::modeChanged);
    // The mask button's click (the end of the long press that opened this
    // window, too) switches the mask on or off after the main window has seen
    // it: mark the shape that comes back on.
    if (anchor)
        connect(anchor, &ImageButton::clicked, this, &MaskToolWindow::modeChanged);
}

// With the mask off nothing matches, and the last choice stays marked.
void MaskToolWindow::modeChanged()
{
    if (QAbstractButton *current = buttons->button(session.currentCanvas()->mask - 1))
        current->setChecked(true);
}

void MaskToolWindow::maskChanged(int index)
{
    ImageCanvas *canvas = session.currentCanvas();
    canvas->mask = index + MASK_CIRCLE;
    if (anchor) {
        anchor->setChecked(true);
        anchor->setImage(QString("ICON_MASK_%1").arg(MaskKinds[canvas->mask].name));
    }
    session.osdFor(canvas)->showMask();
}
