/*
 * Passes device calls to the kernel and turns failed opens and ioctls into negative errno values.
 */
#include "V4l2Io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

int V4l2Io::open(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    return fd >= 0 ? fd : -errno;
}

void V4l2Io::close(int fd)
{
    ::close(fd);
}

int V4l2Io::ioctl(int fd, unsigned long request, void *argument)
{
    int result;
    // A signal can interrupt the call; only then is it repeated.
    do {
        result = ::ioctl(fd, request, argument);
    } while (result < 0 && errno == EINTR);
    return result < 0 ? -errno : 0;
}

V4l2Io &V4l2Io::system()
{
    static V4l2Io io;
    return io;
}
