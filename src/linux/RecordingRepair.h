#pragma once

#include <QString>
#include <QThread>

#include <atomic>

class Config;

// A recording cut off by a crash or a power cut holds its pictures and sound
// but no index, so players show little or nothing of it. At the next start its
// frames and sound are copied into a new, complete file, which then takes the
// broken file's place. Only the file the program noted as being recorded is
// ever touched.
class RecordingRepair : public QThread
{
    Q_OBJECT
public:
    explicit RecordingRepair(QObject *parent = nullptr);
    // Stops a repair under way (the broken file stays as it was) and waits.
    ~RecordingRepair() override;

    // Repairs, in the background, the recording the settings note as
    // unfinished; the note is cleared when the repair ends.
    void repairUnfinished(Config &config);

    // Copies the streams of the AVI file at path into a complete file and
    // replaces path with it. False leaves path as it was.
    static bool repair(const QString &path, const std::atomic<bool> &cancelled);

signals:
    // On the object's own thread, after the note is cleared.
    void finished(const QString &path, bool repaired);

protected:
    void run() override;

private:
    Config *store = nullptr;
    QString path;
    std::atomic<bool> cancelled{false};
};
