#include "V4l2NodeProbe.h"

#include "V4l2Io.h"

#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <linux/videodev2.h>

namespace {

// More than any camera lists; ends the question for a driver that never says "no more".
const quint32 MostFormats = 64;

} // namespace

int V4l2NodeProbe::busyStatus(V4l2Io &io, int fd)
{
    // Asking for no buffers takes none away from anyone: it only fails while
    // another open file owns the node's stream.
    v4l2_requestbuffers request;
    std::memset(&request, 0, sizeof request);
    request.count = 0;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    return io.ioctl(fd, VIDIOC_REQBUFS, &request) == -EBUSY ? -EBUSY : 0;
}

bool V4l2NodeProbe::hasPictureFormat(V4l2Io &io, int fd)
{
    for (quint32 index = 0; index < MostFormats; ++index) {
        v4l2_fmtdesc format;
        std::memset(&format, 0, sizeof format);
        format.index = index;
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (io.ioctl(fd, VIDIOC_ENUM_FMT, &format) < 0)
            return false;
        switch (format.pixelformat) {
        case V4L2_PIX_FMT_MJPEG:
        case V4L2_PIX_FMT_YUYV:
        case V4L2_PIX_FMT_NV12:
            return true;
        default:
            break;
        }
    }
    return false;
}
