#pragma once

#include <QTextEdit>

// The text tool's box over a canvas: typed into in place, then drawn into the
// drawings by the canvas.
class CanvasTextBox : public QTextEdit
{
    Q_OBJECT
public:
    explicit CanvasTextBox(QWidget *canvas);

    bool isOpen() const { return !isHidden(); }
    // Opens an empty box at a point of the canvas, as large as the room to
    // the canvas's right and bottom edges allows, up to 300 x 300.
    void openAt(QPoint at);
    // The format of what is typed from now on.
    void setFormat(const QString &family, int size, const QColor &color);
    // Hides the box; true when it was open: its document holds the text.
    bool finish();
};
