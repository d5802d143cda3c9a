#include "HorizontalSlider.h"

#include <QMouseEvent>
#include <QPainter>

HorizontalSlider::HorizontalSlider(const SkinImage &handle, QWidget *parent)
    : QWidget(parent), trackImage(QString(":/icons/Background/FILM_SCROLL_BACKGROUND.png")),
      handleImage(handle)
{
}

void HorizontalSlider::setRange(int minimum, int maximum)
{
    this->minimum = minimum;
    this->maximum = maximum;
}

void HorizontalSlider::setHandleWidth(int width)
{
    handleWidth = width;
}

void HorizontalSlider::setValue(int value)
{
    this->value = value;
    repaint();
}

void HorizontalSlider::mousePressEvent(QMouseEvent *event)
{
    pointerAt(event->x());
}

void HorizontalSlider::mouseReleaseEvent(QMouseEvent *event)
{
    pointerAt(event->x());
}

// Only delivered while a button is held: mouse tracking stays off.
void HorizontalSlider::mouseMoveEvent(QMouseEvent *event)
{
    pointerAt(event->x());
}

void HorizontalSlider::pointerAt(int x)
{
    // An empty range (maximum < minimum) has no cells: the clamp below would
    // give minimum whatever the pointer, so skip the division by zero.
    const int cells = maximum - minimum + 1;
    int v = cells > 0 ? int((x - 6) / (double(width() - 12) / cells) + minimum) : minimum;
    v = qMax(qMin(v, maximum), minimum);
    value = v;
    emit valueChanged(v);
    repaint();
}

void HorizontalSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width(), h = height();
    trackImage.stretched(QSize(w, h)).draw(painter, QPoint(0, 0));
    // The handle's centre sits in the middle of the value's cell.
    const int cells = maximum - minimum + 1;
    double pos =
        cells > 0 ? double(w - 12) / cells * (value - minimum + 0.5) + 6 - handleWidth / 2 : 6;
    if (pos > w - handleWidth - 6)
        pos = w - handleWidth - 6;
    if (pos <= 6)
        pos = 6;
    handleImage.stretched(QSize(handleWidth, h - 4)).draw(painter, QPoint(int(pos), 0));
}
