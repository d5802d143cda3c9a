#pragma once

#include <QElapsedTimer>
#include <QString>

class QDir;
class QImage;

// Writes snapshots of composed frames as JPEG files named after the second
// they were taken: one picture at a time, or a series every few seconds until
// an end. A name is never reused: later pictures of the same second get a
// suffix. Not thread-safe: the canvas offers it frames and sets it up under its
// own lock.
class SnapshotWriter
{
public:
    enum Outcome
    {
        NotTaken, // not armed, no picture, or not yet time for the next
        Written,
        Failed // the file could not be written (error says why); no file is left
    };
    struct Result
    {
        Outcome outcome = NotTaken;
        QString file;
        QString error;
    };

    void setPath(const QString &path) { folder = path; }
    void setInterval(quint64 seconds) { interval = seconds; }
    void setEnd(quint64 seconds) { end = seconds; }
    // Arms a series; false, and nothing armed, without an existing folder.
    bool start();
    void stop() { active = false; }
    bool isActive() const { return active; }

    // Creates an empty file under the first free name of this second
    // (2026-12-15_09-30-00.jpg, then _2, _3...) and returns that name, or the
    // name it could not create with the reason in error.
    static QString reserveName(const QDir &dir, const QString &extension, QString *error);

    // One picture, now.
    Result write(const QImage &frame);
    // A composed frame for the series: written when it is time for the next
    // picture. A failed write ends the series.
    Result offer(const QImage &frame);

private:
    bool active = false;
    QString folder;
    quint64 interval = 0;
    quint64 end = 0;
    quint64 lastSecond = 0;
    bool takenYet = false;
    QElapsedTimer clock;
};
