#include "CanvasTextBox.h"

#include <QTextCursor>

#include <algorithm>

CanvasTextBox::CanvasTextBox(QWidget *canvas) : QTextEdit(canvas)
{
    setStyleSheet("border: none;");
    setContextMenuPolicy(Qt::NoContextMenu);
    hide();
}

void CanvasTextBox::openAt(QPoint at)
{
    const QWidget *canvas = parentWidget();
    // Next to the right or bottom edge the box has no room; it opens empty-sized.
    move(at);
    resize(std::max(std::min(canvas->width() - at.x() - 5, 300), 0),
           std::max(std::min(canvas->height() - at.y() - 5, 300), 0));
    clear();
    show();
    setFocus();
}

void CanvasTextBox::setFormat(const QString &family, int size, const QColor &color)
{
    QTextCursor cursor = textCursor();
    QTextCharFormat format = cursor.charFormat();
    format.setFont(QFont(family, size, QFont::Normal, false));
    format.setForeground(QBrush(color));
    cursor.setCharFormat(format);
    setTextCursor(cursor);
}

bool CanvasTextBox::finish()
{
    if (isHidden())
        return false;
    // A hidden box would keep the keyboard focus, and with it every key the
    // window's commands should get: it goes back to the canvas.
    if (hasFocus())
        parentWidget()->setFocus(Qt::OtherFocusReason);
    hide();
    QTextCursor cursor = textCursor();
    cursor.setPosition(0);
    setTextCursor(cursor);
    return true;
}
