#include "ColorToolWindow.h"

#include "DrawStyle.h"
#include "ImageButton.h"
#include "ImageCanvas.h"
#include "Session.h"

#include <QButtonGroup>
#include <QLabel>

#include <algorithm>
#include <iterator>

namespace {
constexpr int NoFill = ChoiceCount; // the fill row's last button
constexpr int RowX = 152;
constexpr int Step = 33;

// The fill row comes only with the colour row.
SkinImage backgroundFor(const QString &colorLabel, const QString &fillLabel)
{
    const int rows = colorLabel.isEmpty() ? 1 : fillLabel.isEmpty() ? 2 : 3;
    return SkinImage(QString(":/icons/Background/POP_BK_COLOR_%1LINE.png").arg(rows));
}
} // namespace

ColorToolWindow::ColorToolWindow(ImageButton *anchor, QWidget *parent, Session &session,
                                 const QString &title, const QString &widthLabel,
                                 const QString &colorLabel, const QString &fillLabel)
    // With its background known before it is placed, a window opened low on
    // the screen is lifted at once.
    : ToolWindow(backgroundFor(colorLabel, fillLabel), anchor, parent, title), session(session),
      canvas(session.currentCanvas()), hasColorRow(!colorLabel.isEmpty()),
      hasFillRow(hasColorRow && !fillLabel.isEmpty())
{
    setStyleSheet(RowLabelStyle); // the title keeps its own

    (new QLabel(widthLabel, this))->move(8, 22);
    QStringList widths;
    QStringList widthNames;
    for (int i = 1; i <= ChoiceCount; ++i) {
        widths << QString("ICON_LINE_WIDTH_%1").arg(i);
        widthNames << tr("%1 px").arg(LineWidths[i - 1]);
    }
    widthButtons = addChoiceRow(widths, inRow(widthLabel, widthNames), QPoint(RowX, 20), Step);
    connect(widthButtons, &QButtonGroup::idClicked, this, &ColorToolWindow::lineWidthChanged);

    if (hasColorRow) {
        (new QLabel(colorLabel, this))->move(8, 45);
        colorButtons =
            addChoiceRow(colorPictures("ICON_LINE_COLOR_", PenColors),
                         inRow(colorLabel, colorLabels(PenColors)), QPoint(RowX, 43), Step);
        connect(colorButtons, &QButtonGroup::idClicked, this, &ColorToolWindow::colorChanged);
    }
    if (hasFillRow) {
        (new QLabel(fillLabel, this))->move(8, 68);
        fillButtons = addChoiceRow(
            colorPictures("ICON_FILL_COLOR_", PenColors) << "ICON_FILL_COLOR_NONE",
            inRow(fillLabel, colorLabels(PenColors) << tr("No fill")), QPoint(RowX, 67), Step);
        // "No fill" stands in front of the colours.
        fillButtons->button(NoFill)->move(119, 67);
        connect(fillButtons, &QButtonGroup::idClicked, this, &ColorToolWindow::fillColorChanged);
    }

    modeChanged();
    connect(&session, &Session::currentCanvasChanged, this, &ColorToolWindow::modeChanged);
}

// Marks the canvas's values; a value outside the choices marks the first.
// Nothing is written back to the canvas.
void ColorToolWindow::modeChanged()
{
    canvas = session.currentCanvas();
    const int *width = std::find(std::begin(LineWidths), std::end(LineWidths), canvas->lineWidth);
    const int widthIndex = width == std::end(LineWidths) ? 0 : int(width - LineWidths);
    widthButtons->button(widthIndex)->setChecked(true);
    if (hasColorRow)
        colorButtons->button(std::max(0, colorIndex(PenColors, canvas->penColor)))
            ->setChecked(true);
    if (hasFillRow) {
        const int fill =
            canvas->fillEnabled ? std::max(0, colorIndex(PenColors, canvas->fillColor)) : NoFill;
        fillButtons->button(fill)->setChecked(true);
    }
}

void ColorToolWindow::lineWidthChanged(int index)
{
    canvas->lineWidth = LineWidths[index];
}

void ColorToolWindow::colorChanged(int index)
{
    canvas->penColor = QColor::fromRgba(PenColors[index].rgb);
}

// "No fill" keeps the fill colour for the next time filling is chosen.
void ColorToolWindow::fillColorChanged(int index)
{
    canvas->fillEnabled = index != NoFill;
    if (index != NoFill)
        canvas->fillColor = QColor::fromRgba(PenColors[index].rgb);
}
