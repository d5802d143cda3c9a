#include "ImageWidget.h"

#include <QPainter>

ImageWidget::ImageWidget(const QImage &image, QWidget *parent) : QWidget(parent), image(image)
{
    setFixedSize(image.size());
}

void ImageWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}
