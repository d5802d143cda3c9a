#pragma once

#include <QPair>

struct CameraInterfaces;

// The camera's own settings through its control interfaces: brightness, focus,
// power-line frequency and the vendor extension unit. A status is zero or
// positive on success and negative on failure (-ENODEV without the interface).
class CameraSettings
{
public:
    // Brightness levels, as the on-screen display shows them, are steps of this many device units.
    static const int BrightnessStep = 20;

    explicit CameraSettings(const CameraInterfaces &camera);

    int setExtensionControl(int selector, void *data, int length);
    int getExtensionControl(int selector, void *data, int length);
    // The power-line frequency control: 1 is 50 Hz, 2 is 60 Hz; 0 when it cannot be read.
    int getFlicker();
    int setFlicker(int value);

    // 0 when it cannot be read.
    int getBrightness();
    int setBrightness(int value);
    // (0, 0) when it cannot be read.
    QPair<int, int> getBrightnessRange();
    // One step from the current brightness, not clamped to the range.
    int stepBrightness(int steps);
    int brightnessLevel();
    int brightnessMinLevel();
    int brightnessMaxLevel();
    // One automatic focus run: the current focus set by hand, then automatic focus.
    int autoFocus();

private:
    const CameraInterfaces &m_camera;
};
