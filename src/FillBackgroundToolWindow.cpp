#include "FillBackgroundToolWindow.h"

#include "DrawStyle.h"
#include "ImageButton.h"
#include "ImageCanvas.h"
#include "Session.h"

#include <QButtonGroup>
#include <QLabel>

#include <algorithm>

FillBackgroundToolWindow::FillBackgroundToolWindow(ImageButton *anchor, QWidget *parent,
                                                   Session &session, const QString &title,
                                                   const QString &rowLabel)
    // With its background known before it is placed, a window opened low on
    // the screen is lifted at once.
    : ToolWindow(SkinImage(":/icons/Background/POP_BK_COLOR_1LINE.png"), anchor, parent, title),
      session(session), canvas(session.currentCanvas()), hasColorRow(!rowLabel.isEmpty())
{
    setStyleSheet(RowLabelStyle); // the title keeps its own
    if (hasColorRow) {
        (new QLabel(rowLabel, this))->move(8, 22);
        colorButtons = addChoiceRow(colorPictures("ICON_FILL_COLOR_", BoardColors),
                                    inRow(rowLabel, colorLabels(BoardColors)), QPoint(130, 20), 33);
        connect(colorButtons, &QButtonGroup::idClicked, this,
                &FillBackgroundToolWindow::colorChanged);
        modeChanged();
    }
    connect(&session, &Session::currentCanvasChanged, this, &FillBackgroundToolWindow::modeChanged);
}

// Marks the page colour; a colour the window does not offer marks the first.
void FillBackgroundToolWindow::modeChanged()
{
    canvas = session.currentCanvas();
    if (hasColorRow)
        colorButtons->button(std::max(0, colorIndex(BoardColors, canvas->backgroundColor)))
            ->setChecked(true);
}

void FillBackgroundToolWindow::colorChanged(int index)
{
    canvas->fillBackground(QColor::fromRgba(BoardColors[index].rgb));
}
