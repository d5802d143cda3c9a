#pragma once

#include <QImage>
#include <QPainter>

// An asymmetric 1280x720 picture: a grid, a colour ramp and a label in one
// corner, so a turn, a zoom or a mirrored row order is obvious.
inline QImage testPicture()
{
    QImage picture(1280, 720, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient ramp(0, 0, 1280, 720);
    ramp.setColorAt(0, QColor(30, 90, 200));
    ramp.setColorAt(0.5, QColor(240, 200, 40));
    ramp.setColorAt(1, QColor(200, 40, 60));
    painter.fillRect(picture.rect(), ramp);
    painter.setPen(QPen(Qt::white, 2));
    for (int x = 0; x < 1280; x += 80)
        painter.drawLine(x, 0, x, 719);
    for (int y = 0; y < 720; y += 80)
        painter.drawLine(0, y, 1279, y);
    painter.setFont(QFont("Liberation Sans", 64, QFont::Bold));
    painter.drawText(QRect(20, 20, 800, 120), Qt::AlignLeft | Qt::AlignTop, "TOP LEFT");
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPoint(1100, 560), 90, 90);
    return picture;
}
