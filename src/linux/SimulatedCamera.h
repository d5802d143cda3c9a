#pragma once

#include "CameraBackend.h"

#include <QSize>

#include <memory>

// A document camera for machines without one: a moving test pattern encoded as
// MJPG at the size and rate asked for, in-memory controls and an extension
// unit that keeps what is written. Tests and the demonstration program plug it
// in, pull it out and make it stall. Also offers one microphone of its own
// that is not part of the camera.
class SimulatedCamera : public CameraBackend
{
public:
    explicit SimulatedCamera(int vendorId = 0x04FC, int productId = 0x6330);
    ~SimulatedCamera() override;

    int enumerate(DeviceCategory category, std::vector<DeviceMoniker> *monikers) override;

    void plugIn();
    void pullOut();
    // A stalled camera stays present but sends no frames.
    void setStalled(bool stalled);
    // A camera that can only stream at this size whatever it is asked (an empty size: any).
    void setNativeSize(const QSize &size);
    // A camera that replays a loop of pictures encoded in advance instead of
    // encoding each frame, for benchmarks that measure the program alone.
    void setReplay(bool replay);
    // A camera that cannot be opened (a negative errno value: -EBUSY while
    // another program holds it, -EACCES without access), or 0: one that can.
    void setOpenStatus(int status);
    // A camera without a brightness control.
    void setBrightnessControl(bool present);

    // What the camera has sent since it was made: streams, frames, and the
    // format of the last stream.
    int streamsStarted() const;
    int framesSent() const;
    QSize streamSize() const;
    int streamFrameRate() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};
