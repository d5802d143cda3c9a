#pragma once

#include <memory>
#include <string>

class EmulatedNode;

// The emulated video nodes of the process. This library takes the place of
// the C library's open, stat, ioctl, mmap, dup and close: a call on a
// registered /dev/video path, or on a descriptor opened from one, is answered
// by its node; every other call goes straight on to the C library.
class EmulatedDevices
{
public:
    // The node answers at its path from now on.
    static void add(const std::shared_ptr<EmulatedNode> &node);
    // The path is gone; descriptors already open on the node hang up.
    static void remove(const std::string &path);
};
