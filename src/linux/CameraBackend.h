#pragma once

#include <QString>
#include <gst/gst.h>

#include <functional>
#include <memory>
#include <vector>

// The controls of an opened camera, in the terms of the USB Video Class
// (brightness and power-line frequency of the processing unit, focus of the
// camera terminal, and the vendor extension unit). Statuses are zero or
// positive on success, negative errno values on failure.
class CameraControls
{
public:
    enum Property
    {
        Brightness,
        Focus,
        PowerLineFrequency
    };
    enum Flag
    {
        FlagAuto = 1,
        FlagManual = 2
    };
    enum ExtensionQuery
    {
        ExtensionGet,
        ExtensionSet
    };

    virtual ~CameraControls() = default;
    virtual int get(Property property, long *value, long *flags) = 0;
    virtual int set(Property property, long value, long flags) = 0;
    virtual int getRange(Property property, long *minimum, long *maximum) = 0;
    virtual int extensionUnit(ExtensionQuery query, int selector, void *data, int length) = 0;
};

// A device taken for use: a camera or a microphone.
class CaptureDevice
{
public:
    enum Interface
    {
        CameraControl,
        VideoProcAmp,
        KsControl
    };

    virtual ~CaptureDevice() = default;
    // A new, floating source element: frames of a camera (MJPG or raw), raw sound
    // of a microphone.
    virtual GstElement *createSource() = 0;
    // One of the camera's control interfaces; null when the device does not offer it.
    virtual CameraControls *controlInterface(Interface) { return nullptr; }
    // 0 when the camera can be used; otherwise why not, as a negative errno
    // value: -EBUSY while another program streams from it, -EACCES or -EPERM
    // when the user may not open it.
    virtual int openStatus() const { return 0; }
    // Whether it offers a picture format the program can show (MJPG, YUYV, NV12).
    virtual bool hasPictureFormat() { return true; }
    // Whether its brightness can be set.
    virtual bool hasBrightness() { return true; }
};

enum class DeviceCategory
{
    VideoInput,
    AudioInput
};

// One entry of a device enumeration. The display name carries a USB device's
// ids as "vid_xxxx" and "pid_xxxx".
struct DeviceMoniker
{
    QString displayName;
    std::function<std::unique_ptr<CaptureDevice>()> bind; // null when the device is gone
    // What the user calls the device (the driver's name for it); may be empty.
    QString label;
};

// Where cameras and microphones come from: the system's devices, or the simulated camera.
class CameraBackend
{
public:
    virtual ~CameraBackend() = default;
    // The devices of a category in enumeration order. A negative status when
    // they cannot be listed or there are none.
    virtual int enumerate(DeviceCategory category, std::vector<DeviceMoniker> *monikers) = 0;
};

// The camera backend the program runs on; each executable defines it once.
std::unique_ptr<CameraBackend> createCameraBackend();
