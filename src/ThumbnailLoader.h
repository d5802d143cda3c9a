#pragma once

#include <QImage>
#include <QStringList>
#include <QThread>

#include <QVector>

#include <atomic>
#include <vector>

// Makes the small pictures of the photograph folder on its own thread, one
// pass over the paths at a time; each finished picture is handed to the GUI
// thread through thumbnailLoaded. A pass loads the tiles in view first, then
// outwards from them, so a large folder opened near its end fills the strip
// at once.
class ThumbnailLoader : public QThread
{
    Q_OBJECT
public:
    using QThread::QThread;
    ~ThumbnailLoader() override;

    // Starts a pass over the paths whose entry in wanted is set; the previous
    // pass must have ended (see stop).
    void startPass(const QStringList &paths, const QVector<bool> &wanted, int pass);
    // The tiles in view; a running pass turns to them next.
    void setFocus(int first, int count);
    // Asks the running pass to end after the picture it is loading and waits
    // for it. Returns at once when no pass runs.
    void stop();

signals:
    // pass tells the results of an abandoned pass apart from the current one.
    void thumbnailLoaded(int pass, int index, const QImage &image);

protected:
    void run() override;

private:
    // The pending index nearest to the focus: those in view, then outwards.
    int nextIndex(const std::vector<char> &pending) const;

    QStringList paths;    // written only while no pass runs
    QVector<bool> wanted; // likewise
    int pass = 0;
    std::atomic<bool> stopFlag{false};
    std::atomic<int> focusFirst{0};
    std::atomic<int> focusCount{0};
};
