#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The pictures an emulated camera sends: a few frames per format and size,
// made once and kept for the process. Each frame is a left-to-right red and
// top-to-bottom green ramp with a white block that moves from frame to frame;
// MJPG frames are real JPEG files, YUYV and NV12 frames real raw pictures.
class TestPictures
{
public:
    static const int FrameCount = 3;
    using Frame = std::shared_ptr<const std::vector<uint8_t>>;

    static Frame frame(uint32_t fourcc, int width, int height, int index);
    // The bytes a raw frame of the format takes, and its first plane's row length.
    static size_t imageSize(uint32_t fourcc, int width, int height);
    static int bytesPerLine(uint32_t fourcc, int width);
};
