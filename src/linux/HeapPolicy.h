#pragma once

// How the C library's allocator serves a program that runs all day with
// frame-sized blocks coming and going on several streaming threads.
class HeapPolicy
{
public:
    // Called first in main, before any thread starts. Frame-sized blocks are
    // mapped on their own and go back to the system when freed, and the
    // streaming threads share two heaps: otherwise the heap keeps whatever the
    // busiest moment needed. False if the allocator refused a setting.
    static bool apply();

    // Hands the heap's free pages back to the system, after a large release
    // such as leaving a mode.
    static void giveBack();
};
