#pragma once

#include <QImage>
#include <QStringList>
#include <QThread>

#include <atomic>

// Makes the small pictures of the photograph folder on its own thread, one
// pass over the paths at a time; each finished picture is handed to the GUI
// thread through thumbnailLoaded.
class ThumbnailLoader : public QThread
{
    Q_OBJECT
public:
    using QThread::QThread;
    ~ThumbnailLoader() override;

    // Starts a pass over paths; the previous pass must have ended (see stop).
    void startPass(const QStringList &paths, int pass);
    // Asks the running pass to end after the picture it is loading and waits
    // for it. Returns at once when no pass runs.
    void stop();

signals:
    // pass tells the results of an abandoned pass apart from the current one.
    void thumbnailLoaded(int pass, int index, const QImage &image);

protected:
    void run() override;

private:
    QStringList paths; // written only while no pass runs
    int pass = 0;
    std::atomic<bool> stopFlag{false};
};
