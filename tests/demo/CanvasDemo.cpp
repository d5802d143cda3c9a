// One canvas showing a test picture with a chosen view, effect and mask, for
// looking at the composition on screen:
//   canvas-demo [turns] [zoom steps] [effect] [mask]
#include "ImageCanvas.h"

#include <QApplication>
#include <QPainter>

namespace {

// An asymmetric picture: a grid, a colour ramp and a label in one corner, so
// a turn, a zoom or a mirrored row order is obvious.
QImage testPicture()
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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto arg = [&](int i) { return args.size() > i ? args[i].toInt() : 0; };

    ImageCanvas canvas;
    canvas.resize(1024, 640);
    const QImage picture = testPicture();
    canvas.stillImageCaptured(picture);
    for (int i = 0; i < arg(1); ++i)
        canvas.rotate();
    for (int i = 0; i < arg(2); ++i)
        canvas.zoomIn();
    canvas.effect = arg(3);
    canvas.mask = arg(4);
    canvas.stillImageCaptured(picture);
    canvas.show();
    return app.exec();
}
