// The ways a picture leaves the canvas: snapshot files written from inside the
// composition, clips to the clipboard and the print image. All of them are the
// composed frame, without the on-screen display.
#include "ImageCanvas.h"
#include "OSDProcessor.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QImageWriter>
#include <QPixmap>
#include <QSaveFile>

void ImageCanvas::setSnapshotPath(const QString &path)
{
    std::lock_guard<std::mutex> lock(canvasLock);
    snapshotPath = path;
}

void ImageCanvas::setSnapshotMode(int mode)
{
    std::lock_guard<std::mutex> lock(canvasLock);
    snapshotMode = mode;
}

void ImageCanvas::setSnapshotInterval(quint64 seconds)
{
    std::lock_guard<std::mutex> lock(canvasLock);
    snapshotInterval = seconds;
}

void ImageCanvas::setSnapshotEnd(quint64 seconds)
{
    std::lock_guard<std::mutex> lock(canvasLock);
    snapshotEnd = seconds;
}

void ImageCanvas::startSnapshot()
{
    std::lock_guard<std::mutex> lock(canvasLock);
    if (snapshotPath.isEmpty() || !QDir(snapshotPath).exists())
        return;
    snapshotActive = true;
    snapshotClock.restart();
    lastSnapshotSecond = 0;
}

void ImageCanvas::stopSnapshot()
{
    std::lock_guard<std::mutex> lock(canvasLock);
    snapshotActive = false;
}

bool ImageCanvas::isSnapshotActive()
{
    std::lock_guard<std::mutex> lock(canvasLock);
    return snapshotActive;
}

void ImageCanvas::writeSnapshot(const QImage &frame)
{
    if (!snapshotActive || frame.isNull())
        return;
    // A folder removed while armed: wait for it to come back.
    const QDir folder(snapshotPath);
    if (snapshotPath.isEmpty() || !folder.exists())
        return;
    const QString name =
        folder.filePath(QDateTime::currentDateTime().toString("yyyy-MM-dd_hh-mm-ss") + ".jpg");
    if (snapshotMode == 0) {
        snapshotActive = false;
    } else {
        const quint64 t = quint64(snapshotClock.elapsed()) / 1000;
        const bool take = t - lastSnapshotSecond >= snapshotInterval;
        if (take)
            lastSnapshotSecond = t;
        if (t >= snapshotEnd)
            snapshotActive = false;
        if (!take)
            return;
    }
    // Written beside the target and renamed over it, so that a failed write
    // (full disk, read-only folder) leaves the earlier file of this second
    // whole and never a truncated picture.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QImageWriter writer(&file, "jpg");
    writer.setQuality(100);
    if (!writer.write(frame) || !file.commit())
        return;
    if (osd) {
        // The composition may run on a source's thread; the display lives on the GUI thread.
        OSDProcessor *display = osd;
        QMetaObject::invokeMethod(display, [display] { display->flashSnapshot(); });
    }
}

void ImageCanvas::releaseClip()
{
    QImage clip;
    {
        std::lock_guard<std::mutex> lock(canvasLock);
        if (!clipRect.isValid())
            return;
        clip = displayImage.copy(clipRect);
        clipRect.setCoords(0, 0, -1, -1);
    }
    QApplication::clipboard()->setPixmap(QPixmap::fromImage(clip));
    emit clipDone();
}

QImage ImageCanvas::copyPrintImage()
{
    std::lock_guard<std::mutex> lock(canvasLock);
    return printImage.copy();
}

void ImageCanvas::setOSD(OSDProcessor *processor)
{
    osd = processor;
}
