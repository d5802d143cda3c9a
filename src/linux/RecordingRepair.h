#pragma once

#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector>

#include <atomic>

class Config;

// A recording cut off by a crash, a power cut or a full disk holds its
// pictures and sound but no index, so players show little or nothing of it.
// At the next start its frames and sound are copied into a new, complete
// file, which then takes the broken file's place. Only the files the program
// noted as unfinished are ever touched.
class RecordingRepair : public QThread
{
    Q_OBJECT
public:
    enum class Outcome
    {
        Repaired = 0,
        BeyondRepair = 1, // gone, not an AVI, or nothing in it can be read
        Interrupted = 2   // the program closed, or there is no room for the copy: tried again
    };

    explicit RecordingRepair(QObject *parent = nullptr);
    // Stops a repair under way (the broken file stays as it was, still noted
    // for the next start) and waits.
    ~RecordingRepair() override;

    // Repairs, one after another in the background, the recordings the
    // settings note as unfinished. The note of each file repaired or beyond
    // repair is removed.
    void repairUnfinished(Config &config);

    // Copies the streams of the AVI file at path into a complete file and
    // replaces path with it; anything else leaves path as it was. A copy an
    // earlier, interrupted run left beside it goes first.
    static Outcome repair(const QString &path, const std::atomic<bool> &cancelled);

signals:
    // Once every noted file has had its turn, after the notes are updated:
    // the files that were made whole.
    void repairsDone(const QStringList &repaired);

protected:
    void run() override;

private:
    void settle(bool announce);

    Config *store = nullptr;
    QStringList paths;
    QVector<Outcome> outcomes; // written by the thread, read once it is done
    bool settled = true;
    std::atomic<bool> cancelled{false};
};
