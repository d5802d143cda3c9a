#include "PhotographSource.h"

#include "ICaptureCB.h"
#include "PictureReader.h"

PhotographSource::PhotographSource(ICaptureCB *callback, QObject *parent)
    : QObject(parent), callback(callback)
{
    connect(&slideShowTimer, &QTimer::timeout, this, &PhotographSource::nextPhotograph);
}

bool PhotographSource::openFolder(const QDir &directory, const QString &fileName)
{
    // Name order is case-sensitive by character code (B.jpg before a.jpg);
    // the extensions match in any case.
    QStringList listed;
    const QFileInfoList entries =
        directory.entryInfoList({"*.bmp", "*.jpg", "*.jpeg", "*.png", "*.gif"},
                                QDir::Files | QDir::Readable | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // A link to a pipe or a device passes the filter; reading one would
        // wait for a writer or never end.
        if (entry.isFile())
            listed << entry.fileName();
    }
    const int found = listed.indexOf(fileName);
    if (found < 0)
        return false;
    slideShowTimer.stop();
    folderChosen = true;
    folder = directory;
    this->fileName = fileName;
    names = listed;
    // The strip loads its pictures from the one about to be shown.
    current = found;
    emit folderOpened();
    selectPhotograph(found);
    return true;
}

void PhotographSource::setInterval(int milliseconds)
{
    interval = milliseconds;
}

QStringList PhotographSource::filePaths() const
{
    QStringList paths;
    paths.reserve(names.size());
    for (const QString &name : names)
        paths << folder.filePath(name);
    return paths;
}

void PhotographSource::selectPhotograph(int id)
{
    if (id < 0 || id >= names.size())
        return;
    current = id;
    callback->stillImageCaptured(PictureReader::readPicture(folder.filePath(names.at(id))));
    emit photographChanged(id);
}

void PhotographSource::nextPhotograph()
{
    if (names.isEmpty())
        return;
    current = (current + 1) % names.size();
    selectPhotograph(current);
}

void PhotographSource::previous()
{
    slideShowTimer.stop();
    selectPhotograph(qMax(current - 1, 0));
}

void PhotographSource::next()
{
    slideShowTimer.stop();
    selectPhotograph(qMin(current + 1, names.size() - 1));
}

void PhotographSource::play()
{
    slideShowTimer.start(interval);
}

void PhotographSource::stop()
{
    slideShowTimer.stop();
    emit playDone();
}

void PhotographSource::pauseCapture()
{
    // A running slide show goes on while another mode is shown.
    callback->stopRefresh();
}

void PhotographSource::resumeCapture()
{
    // The list is read again for added and removed files; the picture last
    // picked in the dialog is shown again.
    if (folderChosen && folder.exists())
        openFolder(folder, fileName);
    callback->startRefresh();
}
