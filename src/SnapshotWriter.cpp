#include "SnapshotWriter.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

bool SnapshotWriter::start()
{
    if (folder.isEmpty() || !QDir(folder).exists())
        return false;
    active = true;
    clock.restart();
    lastSecond = 0;
    return true;
}

SnapshotWriter::Result SnapshotWriter::offer(const QImage &frame)
{
    if (!active || frame.isNull())
        return {};
    // A folder removed while armed: wait for it to come back.
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    const QString name =
        dir.filePath(QDateTime::currentDateTime().toString("yyyy-MM-dd_hh-mm-ss") + ".jpg");
    if (!continuous) {
        active = false;
    } else {
        const quint64 t = quint64(clock.elapsed()) / 1000;
        const bool take = t - lastSecond >= interval;
        if (take)
            lastSecond = t;
        if (t >= end)
            active = false;
        if (!take)
            return {};
    }
    // Written beside the target and renamed over it, so that a failed write
    // (full disk, read-only folder) leaves the earlier file of this second
    // whole and never a truncated picture.
    QSaveFile file(name);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QImageWriter writer(&file, "jpg");
        writer.setQuality(100);
        written = writer.write(frame) && file.commit();
    }
    return {written ? Written : Failed, name};
}
