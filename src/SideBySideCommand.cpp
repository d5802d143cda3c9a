/*
 * Turns the requests of the key and the tool window into calls on the pair, adding the file dialog
 * and the notice for a picture that cannot be read. It keeps no on or off state of its own but
 * asks the pair each time. choosePhotograph ends in comparePhotograph, which also serves a caller
 * that already has a path.
 */
#include "SideBySideCommand.h"

#include "Config.h"
#include "PhotographSource.h"
#include "PictureReader.h"
#include "Session.h"
#include "SideBySide.h"

#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>

SideBySideCommand::SideBySideCommand(SideBySide &pair, Session &session,
                                     PhotographSource *photographs, QWidget *window)
    : QObject(window), pair(pair), session(session), photographs(photographs), window(window)
{
}

bool SideBySideCommand::isOn() const
{
    return pair.isOn();
}

void SideBySideCommand::toggle()
{
    if (pair.isOn())
        pair.turnOff();
    else
        pair.compareWithFrozenCopy();
}

void SideBySideCommand::frozenCopy()
{
    pair.compareWithFrozenCopy();
}

void SideBySideCommand::choosePhotograph()
{
    // An index outside the list, such as -1 or any index into an empty list, falls back to the
    // snapshot folder.
    const QStringList shown = photographs->filePaths();
    const int current = photographs->currentIndex();
    const QString start = current >= 0 && current < shown.size()
                              ? shown[current]
                              : Config::instance()->snapshotPath();
    const QString path =
        QFileDialog::getOpenFileName(window, tr("Photograph beside the camera's picture"), start);
    // A cancelled dialog gives an empty path, and the panes stay as they are.
    if (!path.isEmpty())
        comparePhotograph(path);
}

bool SideBySideCommand::comparePhotograph(const QString &path)
{
    // compareWith refuses a null picture before it touches the panes, so the earlier view survives
    // a failed read.
    if (pair.compareWith(PictureReader::readPicture(path)))
        return true;
    qDebug() << "side by side: cannot read" << qUtf8Printable(path);
    session.tell(tr("Side by side"),
                 tr("The picture %1 could not be read.").arg(QFileInfo(path).fileName()));
    return false;
}

void SideBySideCommand::singleView()
{
    pair.turnOff();
}
