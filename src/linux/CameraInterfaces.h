#pragma once

#include "CameraBackend.h"

#include <memory>

// The control interfaces of the chosen camera, each of which keeps the camera
// alive; null where the camera does not offer one.
struct CameraInterfaces
{
    std::shared_ptr<CameraControls> cameraControl; // focus
    std::shared_ptr<CameraControls> videoProcAmp;  // brightness, power-line frequency
    std::shared_ptr<CameraControls> ksControl;     // the vendor extension unit
};
