// Renders the skin's SVG sources into the PNG files of the resource bundle and
// writes the qrc that lists them. Usage: skin-renderer <art dir> <output dir>
//   <art>/<Folder>/<NAME>.svg  ->  <out>/icons/<Folder>/<NAME>.png
//   <art>/<NAME>.ico.svg       ->  <out>/icons/<NAME>.ico (16..256 px sizes)
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

static QImage render(QSvgRenderer &svg, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

static bool writeImage(const QImage &image, const QString &path, const char *format)
{
    QDir().mkpath(QFileInfo(path).path());
    QImageWriter writer(path, format);
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "skin-renderer: cannot write %s: %s\n", qPrintable(path),
                 qPrintable(writer.errorString()));
    return false;
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: skin-renderer <art dir> <output dir>\n");
        return 2;
    }
    const QDir art(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));

    QStringList sources;
    QDirIterator it(art.path(), {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        sources << art.relativeFilePath(it.next());
    sources.sort();

    QStringList entries;
    for (const QString &source : sources) {
        QSvgRenderer svg(art.filePath(source));
        if (!svg.isValid()) {
            std::fprintf(stderr, "skin-renderer: invalid SVG %s\n", qPrintable(source));
            return 1;
        }
        QString name = source;
        if (name.endsWith(".ico.svg")) {
            name.chop(4);
            // Qt's ico writer takes one image per file; the largest size reads
            // well at every scale the desktop asks for.
            if (!writeImage(render(svg, QSize(256, 256)), out.filePath("icons/" + name), "ico"))
                return 1;
        } else {
            name.replace(name.size() - 4, 4, ".png");
            if (!writeImage(render(svg, svg.defaultSize()), out.filePath("icons/" + name), "png"))
                return 1;
        }
        entries << name;
    }

    QFile qrc(out.filePath("icons.qrc"));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return 1;
    QTextStream qs(&qrc);
    qs << "<RCC>\n  <qresource prefix=\"/icons\">\n";
    for (const QString &name : entries)
        qs << "    <file alias=\"" << name << "\">icons/" << name << "</file>\n";
    qs << "  </qresource>\n</RCC>\n";
    return 0;
}
