/*
 * Turns two signals of the live source into messages shown through the session. The constructor
 * connects them first and then passes on the stored camera choice, so a signal raised by that
 * choice already finds its handler. The search for other cameras runs until its hint has been
 * shown.
 */
#include "CameraNotices.h"

#include "Config.h"
#include "LiveSourceBase.h"
#include "Session.h"

CameraNotices::CameraNotices(Session &session, LiveSourceBase *live, Config &config,
                             QObject *parent)
    : QObject(parent), session(session), live(live), config(config)
{
    connect(live, &LiveSourceBase::cameraUnavailable, this, &CameraNotices::blocked);
    connect(live, &LiveSourceBase::otherCameraFound, this, &CameraNotices::otherCameraFound);
    live->setCameraChoice(config.anyCamera(), config.camera());
    live->lookForOtherCameras(!config.otherCameraHintShown());
}

QString CameraNotices::blockedText(CameraBlock why)
{
    // Whatever is not InUse gets the text about access.
    if (why == CameraBlock::InUse)
        return tr("The camera is in use by another program. Close that program; the camera "
                  "is shown as soon as it is free.");
    return tr("You have no access to the camera. Add your user to the \"video\" group (for "
              "example: sudo usermod -aG video $USER), then log out and in again.");
}

void CameraNotices::blocked(CameraBlock why)
{
    session.tell(tr("Camera"), blockedText(why));
}

void CameraNotices::otherCameraFound()
{
    // Stored as well as switched off: the setting keeps the constructor from asking for the search
    // again at the next start.
    config.setOtherCameraHintShown(true);
    live->lookForOtherCameras(false);
    session.tell(tr("Camera"),
                 tr("A camera other than a document camera is connected. To use it, open "
                    "Settings in the side panel and choose it under \"Camera\"."));
}
