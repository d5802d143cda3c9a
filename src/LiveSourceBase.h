#pragma once

#include "BrightnessLevels.h"
#include "CameraBlock.h"
#include "CameraEntry.h"
#include "RecordingFault.h"

#include <QObject>
#include <QString>
#include <QVector>

// The platform-neutral face of the document camera. A status is zero or
// positive on success and negative on failure. Its brightness levels are those
// the on-screen display shows.
class LiveSourceBase : public QObject, public BrightnessLevels
{
    Q_OBJECT
public:
    using QObject::QObject;

    // True from the moment a camera has been opened and its stream built until it is closed.
    virtual bool isOpened() = 0;
    // Writes length bytes of data to a control of the camera's vendor extension unit.
    virtual int setExtensionControl(int selector, void *data, int length) = 0;
    // Reads length bytes of a control of the camera's vendor extension unit into data.
    virtual int getExtensionControl(int selector, void *data, int length) = 0;
    // The power-line frequency control: 1 is 50 Hz, 2 is 60 Hz.
    virtual int getFlicker() = 0;
    virtual int setFlicker(int value) = 0;

    // Both rebuild the stream; they do nothing while the camera is closed. A
    // recording is written to path as AVI with the picture the live canvas
    // composes, and completed when it stops. A start that fails says why and
    // leaves no file; the preview runs on.
    virtual RecordingFault startRecording(const QString &path) = 0;
    virtual void stopRecording() = 0;
    // The recordings started from now on keep one picture every seconds
    // (1 to 60), played at 30 frames per second without sound; 0 records as usual.
    virtual void setTimeLapse(int seconds) = 0;
    // The picture size asked of the camera, from its next opening if it is closed now.
    virtual void setResolution(int width, int height) = 0;
    // Gives the camera up (a running recording is completed first); it is
    // opened again once it is seen.
    virtual void closeDevice() = 0;
    // Live mode is shown: arriving frames repaint the canvas.
    virtual void activate() = 0;
    // One brightness step down or up; nothing while the camera is closed.
    virtual void brightnessDown() = 0;
    virtual void brightnessUp() = 0;
    // One automatic focus run.
    virtual void autoFocus() = 0;
    // False while the open camera's brightness cannot be set.
    virtual bool hasBrightness() = 0;

    // The cameras that could be chosen now (Config's camera and anyCamera).
    virtual QVector<CameraEntry> cameras() = 0;
    // Which cameras may be opened: with anyCamera also those the program is
    // not made for (without their vendor features); preferred (a camera's id)
    // first when it is present, else the listed document cameras first. A
    // change gives up an open camera and looks for one by the new rules at once.
    virtual void setCameraChoice(bool anyCamera, const QString &preferred) = 0;
    // Whether to say once that a camera the program is not made for is
    // plugged in while only the listed ones may be opened.
    virtual void lookForOtherCameras(bool look) = 0;

signals:
    // A camera has been opened and its stream started.
    void devicePlugIn();
    // A recording's file could not be written to its end; the stream goes on.
    // kept names the file that holds what was recorded until then, completed
    // at the next start; it is empty when nothing was.
    void recordingFailed(RecordingFault fault, const QString &kept);
    // A camera is plugged in but cannot be opened; said again only after a
    // camera was opened or none was blocked any more. It is opened as soon as it can be.
    void cameraUnavailable(CameraBlock why);
    // Only a camera that is not listed is plugged in, while only listed ones
    // may be opened. Said once.
    void otherCameraFound();
};
