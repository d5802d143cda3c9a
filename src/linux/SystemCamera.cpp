#include "CameraBackend.h"
#include "V4l2Backend.h"

// The product runs on the system's cameras.
std::unique_ptr<CameraBackend> createCameraBackend()
{
    return std::make_unique<V4l2Backend>();
}
