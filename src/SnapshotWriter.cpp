#include "SnapshotWriter.h"

#include "WholeWriteDevice.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

namespace {
// Enough for any number of presses within one second.
constexpr int MaxSuffix = 1000;

} // namespace

// Made with O_EXCL, so that no other file, ours or anyone's, is ever replaced.
QString SnapshotWriter::reserveName(const QDir &dir, const QString &extension, QString *error)
{
    const QString stem = QDateTime::currentDateTime().toString("yyyy-MM-dd_hh-mm-ss");
    for (int n = 1;; ++n) {
        const QString name = dir.filePath(
            n == 1 ? stem + extension : QString("%1_%2%3").arg(stem).arg(n).arg(extension));
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        if (n == MaxSuffix || !QFileInfo::exists(name)) {
            *error = file.errorString();
            return name;
        }
    }
}

bool SnapshotWriter::start()
{
    if (folder.isEmpty() || !QDir(folder).exists())
        return false;
    active = true;
    clock.restart();
    lastSecond = 0;
    takenYet = false;
    return true;
}

SnapshotWriter::Result SnapshotWriter::write(const QImage &frame)
{
    if (frame.isNull() || folder.isEmpty())
        return {};
    Result result;
    result.file = reserveName(QDir(folder), ".jpg", &result.error);
    if (!result.error.isEmpty()) {
        result.outcome = Failed;
        return result;
    }
    // Encoded first, so that a file error is told as such; then written beside
    // the reserved name and renamed over it, so that a failed write (full disk,
    // folder gone) never leaves a truncated picture. Unbuffered, since
    // QSaveFile's commit does not see a failed flush of a buffer.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(100);
    QSaveFile file(result.file);
    if (!writer.write(frame))
        result.error = writer.errorString();
    else if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
             WholeWriteDevice::writeAll(file, jpeg.constData(), jpeg.size()) && file.commit())
        result.outcome = Written;
    else
        result.error = file.errorString();
    if (result.outcome != Written) {
        result.outcome = Failed;
        file.cancelWriting();
        QFile::remove(result.file);
    }
    return result;
}

SnapshotWriter::Result SnapshotWriter::offer(const QImage &frame)
{
    if (!active || frame.isNull())
        return {};
    const quint64 t = quint64(clock.elapsed()) / 1000;
    // An interval of 0 takes a picture every second of the clock, not every frame.
    const bool take = t - lastSecond >= interval && (!takenYet || t != lastSecond);
    if (take) {
        lastSecond = t;
        takenYet = true;
    }
    if (t >= end)
        active = false;
    if (!take)
        return {};
    const Result result = write(frame);
    // One message for a series that cannot go on, not one for every frame.
    if (result.outcome == Failed)
        active = false;
    return result;
}
