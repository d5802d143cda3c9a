/*
 * Keeps a picture and the hover state, and repaints whenever either changes.
 */
#include "ThumbnailButton.h"

#include <QPainter>

ThumbnailButton::ThumbnailButton(QWidget *parent) : QPushButton(parent)
{
    setFlat(true);
    setCheckable(true);
    setFixedSize(TileWidth, TileHeight);
}

void ThumbnailButton::setThumbnail(const QImage &image)
{
    // Even a null image counts as a thumbnail from here on, so hasThumbnail() tells whether one
    // was set, not whether it can be drawn.
    picture = image;
    hasPicture = true;
    update();
}

void ThumbnailButton::enterEvent(QEvent *)
{
    hover = true;
    update();
}

void ThumbnailButton::leaveEvent(QEvent *)
{
    hover = false;
    update();
}

void ThumbnailButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (hasPicture)
        painter.drawImage((width() - picture.width()) / 2, (height() - picture.height()) / 2,
                          picture);
    const QColor border = isDown() || isChecked() ? Qt::red : hover ? Qt::white : Qt::gray;
    painter.setPen(QPen(border, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The pen is 2 wide and centred on this outline, so it covers the two outermost pixels.
    painter.drawRect(QRect(QPoint(1, 1), QPoint(width() - 2, height() - 2)));
}
