// One canvas showing a test picture with a chosen view, effect and mask, for
// looking at the composition on screen:
//   canvas-demo [turns] [zoom steps] [effect] [mask]
#include "ImageCanvas.h"
#include "TestPicture.h"

#include <QApplication>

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
