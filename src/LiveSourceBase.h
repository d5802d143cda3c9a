#pragma once

#include <QObject>

// The platform-neutral face of the document camera. A status is zero or
// positive on success and negative on failure.
class LiveSourceBase : public QObject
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
};
