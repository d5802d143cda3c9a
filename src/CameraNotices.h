#pragma once

#include "CameraBlock.h"

#include <QObject>
#include <QString>

class Config;
class LiveSourceBase;
class Session;

// What the user is told about cameras, in the window: one that is plugged in
// but cannot be opened, and, once ever, another camera that could be used if
// the settings allowed it. Hands the stored camera choice to the live source.
class CameraNotices : public QObject
{
    Q_OBJECT
public:
    CameraNotices(Session &session, LiveSourceBase *live, Config &config,
                  QObject *parent = nullptr);

    // The notice for a camera that cannot be opened: what to do about it.
    static QString blockedText(CameraBlock why);

private:
    void blocked(CameraBlock why);
    void otherCameraFound();

    Session &session;
    LiveSourceBase *live;
    Config &config;
};
