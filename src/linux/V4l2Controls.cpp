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

// One request for a group of controls, so that each camera request is one ioctl.
int extControls(V4l2Io &io, int fd, unsigned long request, v4l2_ext_control *controls, int count)
{
    v4l2_ext_controls group;
    std::memset(&group, 0, sizeof group);
    group.which = V4L2_CTRL_WHICH_CUR_VAL;
    group.count = quint32(count);
    group.controls = controls;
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
    m_io.close(m_fd);
}

int V4l2Controls::get(Property property, long *value, long *flags)
{
    // Focus is read with its automatic switch, which gives its flag.
    v4l2_ext_control controls[2] = {control(controlId(property)), control(V4L2_CID_FOCUS_AUTO)};
    const int count = property == Focus ? 2 : 1;
    const int status = extControls(m_io, m_fd, VIDIOC_G_EXT_CTRLS, controls, count);
    if (status < 0)
        return status;
    *value = controls[0].value;
    *flags = property == Focus && controls[1].value ? FlagAuto : FlagManual;
    return status;
}

int V4l2Controls::set(Property property, long value, long flags)
{
    if (property == Focus) {
        // Automatic focus on ignores the value; manual focus switches it off first.
        if (flags == FlagAuto) {
            v4l2_ext_control on = control(V4L2_CID_FOCUS_AUTO, 1);
            return extControls(m_io, m_fd, VIDIOC_S_EXT_CTRLS, &on, 1);
        }
        v4l2_ext_control manual[2] = {control(V4L2_CID_FOCUS_AUTO, 0),
                                      control(V4L2_CID_FOCUS_ABSOLUTE, qint32(value))};
        return extControls(m_io, m_fd, VIDIOC_S_EXT_CTRLS, manual, 2);
    }
    v4l2_ext_control one = control(controlId(property), qint32(value));
    return extControls(m_io, m_fd, VIDIOC_S_EXT_CTRLS, &one, 1);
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
    v4l2_queryctrl query;
    std::memset(&query, 0, sizeof query);
    query.id = V4L2_CID_BRIGHTNESS;
    return m_io.ioctl(m_fd, VIDIOC_QUERYCTRL, &query) == 0 &&
           !(query.flags & V4L2_CTRL_FLAG_DISABLED);
}

int V4l2Controls::extensionUnit(ExtensionQuery query, int selector, void *data, int length)
{
    if (m_extensionUnitId < 0)
        return -ENOENT;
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
