/*
 * Passes text colour, family and size from its controls to the session's current canvas, and marks
 * that canvas's values in the controls when the current canvas changes. The lists of families and
 * sizes are kept in the same order as the combo boxes, so an index found in one selects the entry
 * in the other.
 */
#include "TextToolWindow.h"

#include "DrawStyle.h"
#include "ImageButton.h"
#include "ImageCanvas.h"
#include "Session.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>

namespace {
constexpr int ComboHeight = 22;
}

TextToolWindow::TextToolWindow(ImageButton *anchor, QWidget *parent, Session &session)
    : ToolWindow(SkinImage(":/icons/Background/POP_BK_COLOR_2LINE.png"), anchor, parent,
                 tr("Text")),
      session(session), canvas(session.currentCanvas()), fontCombo(new QComboBox(this)),
      sizeCombo(new QComboBox(this))
{
    auto *colorLabel = new QLabel(tr("Color"), this);
    colorLabel->setStyleSheet(RowLabelStyle);
    colorLabel->move(8, 45);
    colorButtons =
        addChoiceRow(colorPictures("ICON_LINE_COLOR_", PenColors),
                     inRow(colorLabel->text(), colorLabels(PenColors)), QPoint(130, 43), 33);
    // idClicked and the activated signals below come from the user's choices, so marking a value
    // in modeChanged() does not send it back through them.
    connect(colorButtons, &QButtonGroup::idClicked, this, &TextToolWindow::colorChanged);

    const QFontDatabase fonts;
    fontFamilies = fonts.families();
    fontCombo->addItems(fontFamilies);
    fontCombo->move(10, 20);
    // Both boxes stay clear of the colour row below them.
    fontCombo->setFixedSize(150, ComboHeight);
    connect(fontCombo, QOverload<int>::of(&QComboBox::activated), this,
            &TextToolWindow::fontFaceChanged);

    sizeCombo->setEditable(true);
    fontSizes = QFontDatabase::standardSizes();
    for (int size : fontSizes)
        sizeCombo->addItem(QString::number(size));
    sizeCombo->move(165, 20);
    sizeCombo->setFixedSize(70, ComboHeight);
    connect(sizeCombo, QOverload<int>::of(&QComboBox::activated), this,
            &TextToolWindow::fontSizeChanged);
    // Typing does not emit activated until it is confirmed, so this signal is what follows each
    // keystroke.
    connect(sizeCombo, &QComboBox::editTextChanged, this, &TextToolWindow::fontSizeChanged);

    connect(&session, &Session::currentCanvasChanged, this, &TextToolWindow::modeChanged);
    // Runs last because it needs the filled lists and the colour buttons.
    modeChanged();
}

// Marks the canvas's colour, family and size where the window offers them.
// Marking the size rewrites the size field, which hands the same size back.
void TextToolWindow::modeChanged()
{
    // Replaced before anything is marked, because the size field's signal writes to `canvas`
    // straight away.
    canvas = session.currentCanvas();
    if (QAbstractButton *color = colorButtons->button(colorIndex(PenColors, canvas->textColor)))
        color->setChecked(true);
    const int family = fontFamilies.indexOf(canvas->textFontFamily);
    if (family >= 0)
        fontCombo->setCurrentIndex(family);
    const int size = fontSizes.indexOf(canvas->textFontSize);
    // A size missing from the list leaves the field as it was.
    if (size >= 0)
        sizeCombo->setCurrentIndex(size);
}

void TextToolWindow::colorChanged(int index)
{
    // The button ids count from 0 in the order of PenColors, so the id is also the index into it.
    canvas->setTextColor(QColor::fromRgba(PenColors[index].rgb));
}

void TextToolWindow::fontFaceChanged()
{
    canvas->setTextFontFamily(fontCombo->currentText());
}

// Follows the field as it is typed; text that is no size in points is left alone.
void TextToolWindow::fontSizeChanged()
{
    bool ok = false;
    const int size = sizeCombo->currentText().toInt(&ok);
    // Typing "12" sets size 1 and then 12; an empty field, "abc" or "0" changes nothing.
    if (ok && size > 0)
        canvas->setTextFontSize(size);
}
