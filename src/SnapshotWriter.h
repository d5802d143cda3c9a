#pragma once

#include <QElapsedTimer>
#include <QString>

class QImage;

// Writes snapshots of composed frames as JPEG files named after the second
// they were taken, once or every few seconds until an end. Not thread-safe:
// the canvas offers it frames and sets it up under its own lock.
class SnapshotWriter
{
public:
    enum Outcome
    {
        NotTaken, // not armed, the folder is gone, or not yet time for the next
        Written,
        Failed // the file could not be written; an earlier one of that name is kept
    };
    struct Result
    {
        Outcome outcome = NotTaken;
        QString file;
    };

    void setPath(const QString &path) { folder = path; }
    // 0: the next frame offered, once; otherwise continuous.
    void setMode(int mode) { continuous = mode != 0; }
    void setInterval(quint64 seconds) { interval = seconds; }
    void setEnd(quint64 seconds) { end = seconds; }
    // Arms the writer; false, and nothing armed, without an existing folder.
    bool start();
    void stop() { active = false; }
    bool isActive() const { return active; }

    // A composed frame: written when it is time for a snapshot.
    Result offer(const QImage &frame);

private:
    bool active = false;
    bool continuous = false;
    QString folder;
    quint64 interval = 0;
    quint64 end = 0;
    quint64 lastSecond = 0;
    QElapsedTimer clock;
};
