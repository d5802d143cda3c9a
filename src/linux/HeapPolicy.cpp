/*
 * Sets glibc malloc's limits and trims its heap on request.
 */
#include "HeapPolicy.h"

#include <malloc.h>

bool HeapPolicy::apply()
{
    return mallopt(M_MMAP_THRESHOLD, 64 * 1024) && mallopt(M_ARENA_MAX, 2);
}

void HeapPolicy::giveBack()
{
    malloc_trim(0);
}
