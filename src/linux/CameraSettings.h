#pragma once

#include "CameraBackend.h"

#include <QPair>

struct CameraInterfaces;

// The camera's own settings through its control interfaces: brightness, focus,
// power-line frequency and the vendor extension unit. A status is zero or
// positive on success and negative on failure (-ENODEV without the interface).
class CameraSettings
{
public:
    explicit CameraSettings(const CameraInterfaces &camera);

    int setExtensionControl(int selector, void *data, int length);
    int getExtensionControl(int selector, void *data, int length);
    // The power-line frequency control: 0 off, 1 50 Hz, 2 60 Hz, 3 automatic;
    // a negative status when it cannot be read.
    int getFlicker();
    int setFlicker(int value);

    // 0 when it cannot be read.
    int getBrightness();
    int setBrightness(int value);
    // (0, 0) when it cannot be read.
    QPair<int, int> getBrightnessRange();
    // The current brightness moved by a number of steps of 20 device units,
    // not clamped to the range.
    int stepBrightness(int steps);
    // In steps, as the on-screen display shows them.
    int brightnessLevel();
    int brightnessMinLevel();
    int brightnessMaxLevel();
    // One automatic focus run: the current focus set by hand, then automatic
    // focus, which is switched on even when the first steps fail.
    int autoFocus();

private:
    int extensionUnit(CameraControls::ExtensionQuery query, int selector, void *data, int length);
    // A processing-unit control: read (0 when it cannot be), or set by hand.
    int read(CameraControls::Property property);
    int write(CameraControls::Property property, int value);

    const CameraInterfaces &m_camera;
};
