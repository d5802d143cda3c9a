#pragma once

// The camera's brightness in steps of 20 device units, as the on-screen
// display's bar shows it. The live source provides it; every level is 0 while
// no camera is open.
class BrightnessLevels
{
public:
    virtual ~BrightnessLevels() = default;
    virtual int brightnessLevel() = 0;
    virtual int brightnessMinLevel() = 0;
    virtual int brightnessMaxLevel() = 0;
};
