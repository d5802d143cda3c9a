#pragma once

#include "CameraBackend.h"

class V4l2Io;

// The controls of a UVC camera through its V4L2 device node: brightness,
// focus and power-line frequency as V4L2 controls, the vendor extension unit
// through UVCIOC_CTRL_QUERY. Focus set by hand switches automatic focus off,
// then sets the value where the camera has a focus value.
class V4l2Controls : public CameraControls
{
public:
    // Takes over fd; extensionUnitId is -1 when the camera has no such unit.
    V4l2Controls(V4l2Io &io, int fd, int extensionUnitId);
    ~V4l2Controls() override;
    V4l2Controls(const V4l2Controls &) = delete;
    V4l2Controls &operator=(const V4l2Controls &) = delete;

    int get(Property property, long *value, long *flags) override;
    int set(Property property, long value, long flags) override;
    int getRange(Property property, long *minimum, long *maximum) override;
    int extensionUnit(ExtensionQuery query, int selector, void *data, int length) override;

    // Whether the camera reports a brightness control at all.
    bool hasBrightness();

private:
    int getFocus(long *value, long *flags);
    // Whether the camera offers the control (and it is not disabled).
    bool has(quint32 id);
    int read(quint32 id, qint32 *value);
    int write(quint32 id, qint32 value);

    V4l2Io &m_io;
    int m_fd;
    int m_extensionUnitId;
};
