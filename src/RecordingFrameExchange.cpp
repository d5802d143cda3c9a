/*
 * Passes whole pictures from one writer to one reader: publish() copies into a free slot outside
 * the lock, then names it newest for readNewest() to find. Before open() the limit is 0, so no
 * picture with content is taken.
 */
#include "RecordingFrameExchange.h"

#include <climits>
#include <cstdlib>
#include <cstring>

RecordingFrameExchange::~RecordingFrameExchange()
{
    freeSlots();
}

bool RecordingFrameExchange::open(qint64 capacity)
{
    close();
    if (capacity <= 0 || capacity > INT_MAX)
        return false;
    limit = int(capacity);
    previewSeen = false;
    active = true;
    return true;
}

void RecordingFrameExchange::close()
{
    active = false;
    previewSeen = false;
    std::lock_guard<std::mutex> guard(lock);
    newest = -1;
    limit = 0;
    freeSlots();
}

void RecordingFrameExchange::freeSlots()
{
    for (Slot &slot : store) {
        std::free(slot.data);
        slot = Slot();
    }
}

bool RecordingFrameExchange::publish(const uchar *data, int length)
{
    if (length > limit)
        return false;
    int target = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        // With newest 0 and reading 1, target stops at 2: two indices can rule out only two of the
        // three slots.
        while (target == newest || target == reading)
            ++target;
    }
    Slot &slot = store[target];
    // Pictures of one recording are of one size: the slots grow to it once.
    if (slot.allocated < length) {
        std::free(slot.data);
        slot.data = static_cast<uchar *>(std::malloc(size_t(length)));
        // Recording 0 after a failed allocation makes the next picture try again.
        slot.allocated = slot.data ? length : 0;
        if (!slot.data)
            return false;
    }
    std::memcpy(slot.data, data, size_t(length));
    slot.length = length;
    {
        std::lock_guard<std::mutex> guard(lock);
        newest = target;
    }
    published.fetch_add(1, std::memory_order_release);
    return true;
}
