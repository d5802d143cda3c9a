#include "LessonPdfWriter.h"

#include "PictureReader.h"
#include "SnapshotWriter.h"
#include "WholeWriteDevice.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {
// Only the painter's coordinates: the pictures keep their own pixels.
constexpr int LayoutDotsPerInch = 1200;
} // namespace

QStringList LessonPdfWriter::picturesOfDay(const QString &folder, const QDate &day)
{
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    QStringList paths;
    // Snapshot names begin with their date and time, so the name order is the order taken.
    for (const QString &name :
         dir.entryList({day.toString("yyyy-MM-dd") + "_*.jpg"}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

LessonPdfWriter::Result LessonPdfWriter::write(const QStringList &pictures, const QString &folder,
                                               QPageSize::PageSizeId paper)
{
    Result result;
    result.file = SnapshotWriter::reserveName(QDir(folder), ".pdf", &result.error);
    if (!result.error.isEmpty())
        return result;
    // Written beside the reserved name and renamed over it, unbuffered so that
    // the commit sees a failed write (a full disk, a size limit).
    QSaveFile file(result.file);
    WholeWriteDevice output(&file);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
        output.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        QPdfWriter pdf(&output);
        pdf.setTitle(QFileInfo(result.file).completeBaseName());
        pdf.setCreator(QCoreApplication::applicationName());
        pdf.setResolution(LayoutDotsPerInch);
        QPageLayout layout(QPageSize(paper), QPageLayout::Portrait, QMarginsF());
        QPainter painter;
        for (const QString &path : pictures) {
            // The rest would only be read in vain.
            if (output.hasFailed())
                break;
            const QImage image = PictureReader::readPicture(path);
            if (image.isNull()) {
                result.unreadable << path;
                continue;
            }
            layout.setOrientation(image.width() > image.height() ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait);
            // A new layout applies from the next page on.
            pdf.setPageLayout(layout);
            if (result.pages == 0)
                painter.begin(&pdf);
            else
                pdf.newPage();
            const QSize page(pdf.width(), pdf.height());
            const QSize fitted = image.size().scaled(page, Qt::KeepAspectRatio);
            painter.drawImage(QRect(QPoint((page.width() - fitted.width()) / 2,
                                           (page.height() - fitted.height()) / 2),
                                    fitted),
                              image);
            ++result.pages;
        }
        if (painter.isActive())
            painter.end();
    }
    if (result.pages > 0 && file.commit())
        return result;
    result.error =
        result.pages == 0 ? tr("none of the pictures could be read") : file.errorString();
    file.cancelWriting();
    QFile::remove(result.file);
    return result;
}
