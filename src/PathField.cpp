#include "PathField.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
// The gap QLineEdit leaves between its frame and its text.
constexpr int TextMargin = 2;
} // namespace

PathField::PathField(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    connect(this, &QLineEdit::textChanged, this, &QLineEdit::setToolTip);
}

QString PathField::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, textArea().width());
}

QRect PathField::textArea() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .adjusted(TextMargin, 0, -TextMargin, 0);
}

// Drawn as the line edit draws itself, with the shortened text: the field
// is never edited, so there is no cursor or selection to keep.
void PathField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(textArea(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}
