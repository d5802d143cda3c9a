#include "CameraSettings.h"

#include "CameraInterfaces.h"

#include <cerrno>

namespace {

const int BrightnessStep = 20;

} // namespace

CameraSettings::CameraSettings(const CameraInterfaces &camera) : m_camera(camera) {}

int CameraSettings::setExtensionControl(int selector, void *data, int length)
{
    return m_camera.ksControl ? m_camera.ksControl->extensionUnit(CameraControls::ExtensionSet,
                                                                  selector, data, length)
                              : -ENODEV;
}

int CameraSettings::getExtensionControl(int selector, void *data, int length)
{
    return m_camera.ksControl ? m_camera.ksControl->extensionUnit(CameraControls::ExtensionGet,
                                                                  selector, data, length)
                              : -ENODEV;
}

int CameraSettings::getFlicker()
{
    long value = 0;
    long flags = 0;
    if (m_camera.videoProcAmp)
        m_camera.videoProcAmp->get(CameraControls::PowerLineFrequency, &value, &flags);
    return int(value);
}

int CameraSettings::setFlicker(int value)
{
    return m_camera.videoProcAmp ? m_camera.videoProcAmp->set(CameraControls::PowerLineFrequency,
                                                              value, CameraControls::FlagManual)
                                 : -ENODEV;
}

int CameraSettings::getBrightness()
{
    long value = 0;
    long flags = 0;
    if (m_camera.videoProcAmp)
        m_camera.videoProcAmp->get(CameraControls::Brightness, &value, &flags);
    return int(value);
}

int CameraSettings::setBrightness(int value)
{
    return m_camera.videoProcAmp ? m_camera.videoProcAmp->set(CameraControls::Brightness, value,
                                                              CameraControls::FlagManual)
                                 : -ENODEV;
}

QPair<int, int> CameraSettings::getBrightnessRange()
{
    long minimum = 0;
    long maximum = 0;
    if (m_camera.videoProcAmp)
        m_camera.videoProcAmp->getRange(CameraControls::Brightness, &minimum, &maximum);
    return {int(minimum), int(maximum)};
}

int CameraSettings::stepBrightness(int steps)
{
    return setBrightness(getBrightness() + steps * BrightnessStep);
}

int CameraSettings::brightnessLevel()
{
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
    return read < 0 ? read : manual < 0 ? manual : automatic;
}
