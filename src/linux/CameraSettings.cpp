/*
 * Turns brightness, flicker and focus requests into calls on the camera's control interfaces, any
 * of which may be null. The class keeps a reference to the CameraInterfaces, so that object must
 * outlive it, and interfaces put there later are used from the next call on. Brightness goes
 * through read() and write(), and levels are brightness values divided by the step.
 */
#include "CameraSettings.h"

#include "CameraInterfaces.h"

#include <cerrno>

namespace {

const int BrightnessStep = 20;

} // namespace

CameraSettings::CameraSettings(const CameraInterfaces &camera) : m_camera(camera) {}

int CameraSettings::extensionUnit(CameraControls::ExtensionQuery query, int selector, void *data,
                                  int length)
{
    return m_camera.ksControl ? m_camera.ksControl->extensionUnit(query, selector, data, length)
                              : -ENODEV;
}

int CameraSettings::read(CameraControls::Property property)
{
    long value = 0;
    long flags = 0;
    if (m_camera.videoProcAmp)
        m_camera.videoProcAmp->get(property, &value, &flags);
    return int(value);
}

int CameraSettings::write(CameraControls::Property property, int value)
{
    return m_camera.videoProcAmp
               ? m_camera.videoProcAmp->set(property, value, CameraControls::FlagManual)
               : -ENODEV;
}

int CameraSettings::setExtensionControl(int selector, void *data, int length)
{
    return extensionUnit(CameraControls::ExtensionSet, selector, data, length);
}

int CameraSettings::getExtensionControl(int selector, void *data, int length)
{
    return extensionUnit(CameraControls::ExtensionGet, selector, data, length);
}

int CameraSettings::getFlicker()
{
    // Does not use read(), which gives 0 without the interface: 0 is a setting of its own here, so
    // the failure status has to reach the caller.
    if (!m_camera.videoProcAmp)
        return -ENODEV;
    long value = 0;
    long flags = 0;
    const int status =
        m_camera.videoProcAmp->get(CameraControls::PowerLineFrequency, &value, &flags);
    return status < 0 ? status : int(value);
}

int CameraSettings::setFlicker(int value)
{
    return write(CameraControls::PowerLineFrequency, value);
}

int CameraSettings::getBrightness()
{
    return read(CameraControls::Brightness);
}

int CameraSettings::setBrightness(int value)
{
    return write(CameraControls::Brightness, value);
}

QPair<int, int> CameraSettings::getBrightnessRange()
{
    // Both ends stay 0 without the interface, so the minimum and maximum levels are 0 as well.
    long minimum = 0;
    long maximum = 0;
    if (m_camera.videoProcAmp)
        m_camera.videoProcAmp->getRange(CameraControls::Brightness, &minimum, &maximum);
    return {int(minimum), int(maximum)};
}

int CameraSettings::stepBrightness(int steps)
{
    // From 50, three steps down ask the device for -10, and its status is returned.
    return setBrightness(getBrightness() + steps * BrightnessStep);
}

int CameraSettings::brightnessLevel()
{
    // Whole steps, rounded towards zero: 50 gives 2.
    return getBrightness() / BrightnessStep;
}

int CameraSettings::brightnessMinLevel()
{
    return getBrightnessRange().first / BrightnessStep;
}

int CameraSettings::brightnessMaxLevel()
{
    return getBrightnessRange().second / BrightnessStep;
}

int CameraSettings::autoFocus()
{
    const std::shared_ptr<CameraControls> &focus = m_camera.cameraControl;
    if (!focus)
        return -ENODEV;
    long value = 0;
    long flags = 0;
    const int read = focus->get(CameraControls::Focus, &value, &flags);
    const int manual = focus->set(CameraControls::Focus, value, CameraControls::FlagManual);
    const int automatic = focus->set(CameraControls::Focus, 0, CameraControls::FlagAuto);
    // The first failure in call order is reported, though all three calls have been made by then.
    return read < 0 ? read : manual < 0 ? manual : automatic;
}
