#include "EffectToolWindow.h"

#include "EffectKind.h"
#include "ImageButton.h"
#include "ImageCanvas.h"
#include "MainWindow.h"
#include "OSDProcessor.h"

#include <QButtonGroup>

EffectToolWindow::EffectToolWindow(ImageButton *anchor, MainWindow *mainWindow)
    : ToolWindow(QImage(":/icons/Background/POP_BK_TOOL.png"), anchor, mainWindow,
                 tr("Color Effect")),
      mainWindow(mainWindow)
{
    QStringList pictures;
    for (const EffectKindInfo &kind : EffectKinds)
        pictures << QString("ICON_EFFECT_SUB_%1").arg(kind.name);
    buttons = addChoiceRow(pictures, QPoint(4, 18), 60);
    connect(buttons, &QButtonGroup::idClicked, this, &EffectToolWindow::effectChanged);
    modeChanged();
    connect(mainWindow, &MainWindow::modeChanged, this, &EffectToolWindow::modeChanged);
}

void EffectToolWindow::modeChanged()
{
    if (QAbstractButton *current = buttons->button(mainWindow->currentCanvas()->effect))
        current->setChecked(true);
}

void EffectToolWindow::effectChanged(int effect)
{
    ImageCanvas *canvas = mainWindow->currentCanvas();
    canvas->effect = effect;
    if (anchor)
        anchor->setImage(QString("ICON_EFFECT_%1").arg(EffectKinds[effect].name));
    mainWindow->osdFor(canvas)->showEffect();
}
