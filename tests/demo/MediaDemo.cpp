// The Film and Photograph sources on one canvas each, for looking at them on
// screen:
//   media-demo film <file>             plays the film
//   media-demo photos <folder> <name>  shows the folder with its thumbnail strip
#include "FilmSource.h"
#include "HorizontalSlider.h"
#include "ImageCanvas.h"
#include "PhotographSource.h"
#include "ThumbnailWidget.h"

#include <QApplication>
#include <QDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        qWarning("usage: media-demo film <file> | photos <folder> <name>");
        return 2;
    }
    ImageCanvas canvas;
    canvas.resize(960, 600);
    canvas.show();
    if (args.at(1) == "film") {
        FilmSource film(&canvas);
        film.activate();
        if (!film.openFile(args.at(2)))
            return 1;
        return app.exec();
    }
    PhotographSource photos(&canvas);
    HorizontalSlider slider(QImage(":/icons/Background/PHOTO_SCROLL_BAR.png"), &canvas);
    ThumbnailWidget strip(&photos, &slider, &canvas);
    strip.setGeometry(0, canvas.height() - 67, canvas.width(), 60);
    slider.setGeometry(0, canvas.height() - 7, canvas.width(), 7);
    strip.show();
    slider.show();
    photos.resumeCapture();
    if (args.size() < 4 || !photos.openFolder(QDir(args.at(2)), args.at(3)))
        return 1;
    return app.exec();
}
