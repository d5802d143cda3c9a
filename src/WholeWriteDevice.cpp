/*
 * Writes in a loop from where the last write stopped until size bytes are out.
 */
#include "WholeWriteDevice.h"

bool WholeWriteDevice::writeAll(QIODevice &device, const char *data, qint64 size)
{
    for (qint64 done = 0; done < size;) {
        const qint64 n = device.write(data + done, size - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}
