#include "CameraBackend.h"
#include "SimulatedCamera.h"

// The demonstration program runs on the simulated document camera, plugged in from the start.
std::unique_ptr<CameraBackend> createCameraBackend()
{
    auto camera = std::make_unique<SimulatedCamera>();
    camera->plugIn();
    return camera;
}
