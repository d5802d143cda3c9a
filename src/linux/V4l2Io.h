#pragma once

#include <QByteArray>

// The system calls that reach a V4L2 device node. Tests put a recorder in
// their place, since no camera is attached where they run.
class V4l2Io
{
public:
    virtual ~V4l2Io() = default;
    // A file descriptor, or a negative errno value.
    virtual int open(const QByteArray &path);
    virtual void close(int fd);
    // Zero, or a negative errno value.
    virtual int ioctl(int fd, unsigned long request, void *argument);

    // The real system calls.
    static V4l2Io &system();
};
