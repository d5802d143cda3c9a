/*
 * Shows the effects as a row of buttons whose ids serve as the effect numbers. A click goes to
 * effectChanged, which writes the canvas, the anchor's picture and the on-screen display; a change
 * of current canvas goes to modeChanged, which only moves the check mark.
 */
#include "EffectToolWindow.h"

#include "EffectKind.h"
#include "ImageButton.h"
#include "ImageCanvas.h"
#include "OSDProcessor.h"
#include "Session.h"

#include <QButtonGroup>
#include <QCoreApplication>

EffectToolWindow::EffectToolWindow(ImageButton *anchor, QWidget *parent, Session &session)
    : ToolWindow(SkinImage(":/icons/Background/POP_BK_TOOL.png"), anchor, parent,
                 tr("Color Effect")),
      session(session)
{
    QStringList pictures;
    QStringList names;
    for (const EffectKindInfo &kind : EffectKinds) {
        pictures << QString("ICON_EFFECT_SUB_%1").arg(kind.name);
        names << QCoreApplication::translate("OSDProcessor", kind.label);
    }
    buttons = addChoiceRow(pictures, names, QPoint(4, 18), 60);
    connect(buttons, &QButtonGroup::idClicked, this, &EffectToolWindow::effectChanged);
    modeChanged();
    connect(&session, &Session::currentCanvasChanged, this, &EffectToolWindow::modeChanged);
}

void EffectToolWindow::modeChanged()
{
    // Checking a button from code emits no idClicked, so following the canvas does not run
    // effectChanged and set the effect again.
    if (QAbstractButton *current = buttons->button(session.currentCanvas()->effect))
        current->setChecked(true);
}

void EffectToolWindow::effectChanged(int effect)
{
    ImageCanvas *canvas = session.currentCanvas();
    canvas->effect = effect;
    if (anchor)
        anchor->setImage(QString("ICON_EFFECT_%1").arg(EffectKinds[effect].name));
    session.osdFor(canvas)->showEffect();
}
