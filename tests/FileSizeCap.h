#pragma once

#include <csignal>
#include <sys/resource.h>

// A full disk, as far as this process can tell: while it lives, no file of the
// process grows beyond bytes. A write past the cap fails with EFBIG instead of
// killing the process, as it fails with ENOSPC on a full disk. Works for root too.
class FileSizeCap
{
public:
    explicit FileSizeCap(rlim_t bytes)
    {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit capped = previous;
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeCap(const FileSizeCap &) = delete;
    FileSizeCap &operator=(const FileSizeCap &) = delete;

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};
