/*
 * Turns camera property requests into ioctl calls on one open descriptor and hands failures back
 * as negative errno values. Brightness and power-line frequency map straight to one control each,
 * while focus is spread over two, a value and an automatic switch, so the driver is first asked
 * which of them exist. Vendor requests bypass the V4L2 controls and go to the extension unit.
 * Nothing is cached: each call asks the driver again.
 */
#include "V4l2Controls.h"

#include "V4l2Io.h"

#include <cerrno>
#include <cstring>
#include <linux/usb/video.h>
#include <linux/uvcvideo.h>
#include <linux/videodev2.h>

namespace {

quint32 controlId(CameraControls::Property property)
{
    switch (property) {
    case CameraControls::Brightness:
        return V4L2_CID_BRIGHTNESS;
    case CameraControls::Focus:
        return V4L2_CID_FOCUS_ABSOLUTE;
    case CameraControls::PowerLineFrequency:
        return V4L2_CID_POWER_LINE_FREQUENCY;
    }
    return 0;
}

// Every control goes in a request of its own: the driver orders the controls
// of one request as it likes and stops at the first the camera refuses.
int extControl(V4l2Io &io, int fd, unsigned long request, v4l2_ext_control *control)
{
    v4l2_ext_controls group;
    std::memset(&group, 0, sizeof group);
    // Focus and brightness belong to different control classes; this value lets the same kind of
    // request carry either.
    group.which = V4L2_CTRL_WHICH_CUR_VAL;
    group.count = 1;
    group.controls = control;
    return io.ioctl(fd, request, &group);
}

v4l2_ext_control control(quint32 id, qint32 value = 0)
{
    v4l2_ext_control c;
    std::memset(&c, 0, sizeof c);
    c.id = id;
    c.value = value;
    return c;
}

} // namespace

V4l2Controls::V4l2Controls(V4l2Io &io, int fd, int extensionUnitId)
    : m_io(io), m_fd(fd), m_extensionUnitId(extensionUnitId)
{
}

V4l2Controls::~V4l2Controls()
{
    // The descriptor belongs to this object, so the caller must not close it, and m_io must still
    // be alive here.
    m_io.close(m_fd);
}

int V4l2Controls::get(Property property, long *value, long *flags)
{
    if (property == Focus)
        return getFocus(value, flags);
    qint32 current = 0;
    const int status = read(controlId(property), &current);
    if (status < 0)
        return status;
    *value = current;
    *flags = FlagManual;
    return status;
}

int V4l2Controls::getFocus(long *value, long *flags)
{
    // Some cameras focus only by themselves (automatic focus, no focus value).
    const bool hasValue = has(V4L2_CID_FOCUS_ABSOLUTE);
    const bool hasAuto = has(V4L2_CID_FOCUS_AUTO);
    if (!hasValue && !hasAuto)
        return -EINVAL;
    qint32 current = 0;
    qint32 automatic = 0;
    // A camera with only the automatic switch skips this read and reports value 0: a switch at 1
    // gives 0 with FlagAuto. The outputs are written only once the reads have succeeded.
    int status = hasValue ? read(V4L2_CID_FOCUS_ABSOLUTE, &current) : 0;
    if (status >= 0 && hasAuto)
        status = read(V4L2_CID_FOCUS_AUTO, &automatic);
    if (status < 0)
        return status;
    *value = current;
    *flags = automatic ? FlagAuto : FlagManual;
    return status;
}

int V4l2Controls::set(Property property, long value, long flags)
{
    if (property != Focus)
        return write(controlId(property), qint32(value));
    // Only flags exactly equal to FlagAuto choose automatic focus, and value is then ignored.
    if (flags == FlagAuto)
        return write(V4L2_CID_FOCUS_AUTO, 1);
    // Automatic focus off first: within one request the driver would send the
    // value before the switch, and a camera refuses a focus value while
    // automatic focus is on. A camera without a focus value only leaves
    // automatic focus.
    const bool hasValue = has(V4L2_CID_FOCUS_ABSOLUTE);
    const bool hasAuto = has(V4L2_CID_FOCUS_AUTO);
    if (!hasValue && !hasAuto)
        return -EINVAL;
    // Without a switch the status starts at 0 and the value is sent straight away; if turning the
    // switch off fails, the value is not sent.
    const int status = hasAuto ? write(V4L2_CID_FOCUS_AUTO, 0) : 0;
    if (status < 0 || !hasValue)
        return status;
    return write(V4L2_CID_FOCUS_ABSOLUTE, qint32(value));
}

int V4l2Controls::getRange(Property property, long *minimum, long *maximum)
{
    v4l2_queryctrl query;
    std::memset(&query, 0, sizeof query);
    query.id = controlId(property);
    const int status = m_io.ioctl(m_fd, VIDIOC_QUERYCTRL, &query);
    if (status < 0)
        return status;
    *minimum = query.minimum;
    *maximum = query.maximum;
    return status;
}

bool V4l2Controls::hasBrightness()
{
    return has(V4L2_CID_BRIGHTNESS);
}

bool V4l2Controls::has(quint32 id)
{
    v4l2_queryctrl query;
    std::memset(&query, 0, sizeof query);
    query.id = id;
    // A failed query of any kind counts as a missing control, not as an error.
    return m_io.ioctl(m_fd, VIDIOC_QUERYCTRL, &query) == 0 &&
           !(query.flags & V4L2_CTRL_FLAG_DISABLED);
}

int V4l2Controls::read(quint32 id, qint32 *value)
{
    v4l2_ext_control one = control(id);
    const int status = extControl(m_io, m_fd, VIDIOC_G_EXT_CTRLS, &one);
    if (status >= 0)
        *value = one.value;
    return status;
}

int V4l2Controls::write(quint32 id, qint32 value)
{
    v4l2_ext_control one = control(id, value);
    return extControl(m_io, m_fd, VIDIOC_S_EXT_CTRLS, &one);
}

int V4l2Controls::extensionUnit(ExtensionQuery query, int selector, void *data, int length)
{
    if (m_extensionUnitId < 0)
        return -ENOENT;
    // The request holds the selector in 8 bits and the length in 16, so larger numbers would wrap:
    // 256 would become selector 0. A null buffer passes only with length 0.
    if (selector < 0 || selector > 255 || length < 0 || length > 0xFFFF || (length && !data))
        return -EINVAL;
    uvc_xu_control_query request;
    std::memset(&request, 0, sizeof request);
    request.unit = quint8(m_extensionUnitId);
    request.selector = quint8(selector);
    request.query = query == ExtensionSet ? UVC_SET_CUR : UVC_GET_CUR;
    request.size = quint16(length);
    request.data = static_cast<quint8 *>(data);
    return m_io.ioctl(m_fd, UVCIOC_CTRL_QUERY, &request);
}
