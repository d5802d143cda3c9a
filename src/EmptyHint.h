#pragma once

#include <QAbstractButton>

// A short line over a canvas that has nothing to show yet, saying what to
// do; with an action it is a link that does it in one click. A widget over
// the canvas, it is never part of the picture that snapshots, prints and
// recordings take.
class EmptyHint : public QAbstractButton
{
    Q_OBJECT
public:
    EmptyHint(const QString &text, bool action, QWidget *canvas);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void place();

    bool action;
};
