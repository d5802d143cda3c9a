#pragma once

class V4l2Io;

// Questions asked of an opened V4L2 capture node before the program uses it.
class V4l2NodeProbe
{
public:
    // -EBUSY while another program streams from the node, else 0. Opening a
    // node never fails for that reason; claiming its buffers does.
    static int busyStatus(V4l2Io &io, int fd);
    // Whether the node captures in a format the program can show: MJPG, YUYV or NV12.
    static bool hasPictureFormat(V4l2Io &io, int fd);
};
