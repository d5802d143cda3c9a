#pragma once

#include <cstddef>
#include <vector>

// Sizes a buffer that is reused from one picture to the next. It keeps its
// memory while the size stays or grows, and gives it back when a much smaller
// picture follows (a small photograph after a large one, zooming in), so that
// one large picture does not hold its memory for the rest of the session.
template <typename T>
void resizeScratch(std::vector<T> &buffer, size_t size)
{
    if (size < buffer.capacity() / 2)
        std::vector<T>().swap(buffer);
    buffer.resize(size);
}
