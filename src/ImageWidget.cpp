/*
 * Every paint draws the picture whole, whatever part of the widget needs repainting.
 */
#include "ImageWidget.h"

#include <QPainter>

ImageWidget::ImageWidget(const SkinImage &image, QWidget *parent) : QWidget(parent), image(image)
{
    setFixedSize(image.size());
}

void ImageWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    image.draw(painter, QPoint(0, 0));
}
