#pragma once

#include <QIODevice>

// Passes writes on to another device (not owned) and tries a short write
// again, so that the target sees the failure that cut it short (a full disk,
// a size limit) and keeps its error, where QDataStream and QSaveFile's buffer
// would stop at the short write with no error at all.
class WholeWriteDevice : public QIODevice
{
public:
    explicit WholeWriteDevice(QIODevice *target) : target(target) {}

    bool hasFailed() const { return failed; }
    // All of data, or false after the write that failed.
    static bool writeAll(QIODevice &device, const char *data, qint64 size);

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (writeAll(*target, data, size))
            return size;
        failed = true;
        return -1;
    }

private:
    QIODevice *target;
    bool failed = false;
};
