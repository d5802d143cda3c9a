#pragma once

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

// What poppler's tools read in a PDF: its pages, the pictures in it, a page drawn.
namespace PdfProbe {

inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each page's size in points, from pdfinfo.
inline QVector<QSizeF> pageSizes(const QString &pdf)
{
    QVector<QSizeF> sizes;
    static const QRegularExpression line(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)");
    auto match = line.globalMatch(run("pdfinfo", {"-f", "1", "-l", "9999", pdf}));
    while (match.hasNext()) {
        const auto m = match.next();
        sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

// The pixel size of each picture embedded, in page order, from pdfimages.
inline QVector<QSize> imageSizes(const QString &pdf)
{
    QVector<QSize> sizes;
    const QStringList lines = run("pdfimages", {"-list", pdf}).split('\n');
    for (const QString &line : lines.mid(2)) {
        const QStringList f = line.simplified().split(' ');
        if (f.size() > 4 && f[2] == "image")
            sizes << QSize(f[3].toInt(), f[4].toInt());
    }
    return sizes;
}

// One page drawn by poppler at a low resolution.
inline QImage renderPage(const QString &pdf, int page, const QString &folder)
{
    const QString stem = QDir(folder).filePath("page");
    run("pdftoppm", {"-r", "20", "-png", "-singlefile", "-f", QString::number(page), "-l",
                     QString::number(page), pdf, stem});
    return QImage(stem + ".png");
}

} // namespace PdfProbe
