#pragma once

#include <QtGlobal>

#include <csignal>
#include <sys/resource.h>

// A full disk, as far as this process can tell: while this is in place, no
// file of the process grows beyond the given size (no limit when negative).
// A write past it fails with EFBIG instead of ending the process, as it fails
// with ENOSPC on a full disk. Works for root too.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        if (bytes < 0)
            return;
        savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit saved{};
    void (*savedHandler)(int) = SIG_DFL;
};
