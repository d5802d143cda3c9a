#pragma once

#include <QDir>
#include <QObject>
#include <QStringList>
#include <QTimer>

class ICaptureCB;

// The source of the Photograph mode: the pictures of one folder, one of them
// shown on the photograph canvas at a time, stepped through by hand or by a
// slide show.
class PhotographSource : public QObject
{
    Q_OBJECT
public:
    PhotographSource(ICaptureCB *callback, QObject *parent = nullptr);

    // Lists the folder and shows fileName; false (and nothing changes) if
    // fileName is not one of the listed pictures.
    bool openFolder(const QDir &directory, const QString &fileName);
    // Takes effect at the next play().
    void setInterval(int milliseconds);
    int count() const { return names.size(); }
    int slideInterval() const { return interval; }
    int currentIndex() const { return current; }
    bool slideShowRunning() const { return slideShowTimer.isActive(); }
    QStringList filePaths() const;

signals:
    // A folder has just been listed; the thumbnail strip rebuilds its tiles
    // before the picked picture is shown.
    void folderOpened();
    void photographChanged(int id);
    void playDone();

public slots:
    void selectPhotograph(int id);
    void pauseCapture();
    void resumeCapture();
    void play();
    void stop();
    void previous();
    void next();

private slots:
    void nextPhotograph();

private:
    ICaptureCB *callback; // not owned
    int interval = 1000;
    int current = 0;
    QTimer slideShowTimer;
    QStringList names;
    QDir folder;
    bool folderChosen = false;
    QString fileName;
};
