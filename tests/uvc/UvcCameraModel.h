#pragma once

#include <cerrno>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <linux/videodev2.h>

// A USB camera as the kernel's UVC driver presents it, described as data:
// what it streams, which controls it has, and how it misbehaves.
struct UvcCameraModel
{
    struct FrameSize
    {
        int width;
        int height;
        std::vector<int> fps; // frames per second; the first is the camera's default
    };
    struct Format
    {
        uint32_t fourcc; // V4L2_PIX_FMT_MJPEG, _YUYV or _NV12
        std::vector<FrameSize> sizes;
    };
    struct Control
    {
        uint32_t id; // V4L2_CID_BRIGHTNESS, _POWER_LINE_FREQUENCY, _FOCUS_ABSOLUTE, _FOCUS_AUTO
        int32_t minimum;
        int32_t maximum;
        int32_t step;
        int32_t defaultValue;
    };

    uint16_t vendor = 0x04FC;
    uint16_t product = 0x6330;
    std::string name = "USB Document Camera";
    std::vector<Format> formats;
    std::vector<Control> controls;
    int extensionUnit = 4; // the vendor extension unit's id; -1: the camera has none

    // Faults. What open() answers instead of a descriptor (EACCES, EBUSY; 0: it opens).
    int openError = 0;
    // Sizes the camera lists but will not stream: asked for one, it sets the
    // nearest other size, as some firmware does.
    std::vector<std::pair<int, int>> refusedSizes;
    // The driver's error for a request the camera answers with "wrong state"
    // (a focus value while automatic focus is on): EILSEQ up to Linux 6.1.
    int wrongStateError = EILSEQ;

    // Every size of a format at the given rates.
    static Format format(uint32_t fourcc, const std::vector<std::pair<int, int>> &sizes,
                         const std::vector<int> &fps)
    {
        Format format{fourcc, {}};
        for (const auto &size : sizes)
            format.sizes.push_back({size.first, size.second, fps});
        return format;
    }

    // A document camera with MJPG and YUYV, brightness, flicker, focus and its extension unit.
    static UvcCameraModel documentCamera()
    {
        UvcCameraModel model;
        model.formats = {
            format(V4L2_PIX_FMT_MJPEG,
                   {{1280, 720}, {640, 480}, {1024, 768}, {1920, 1080}, {1600, 1200}, {3264, 2448}},
                   {30, 15}),
            format(V4L2_PIX_FMT_YUYV, {{640, 480}, {1280, 720}}, {10, 5}),
        };
        model.controls = {
            {V4L2_CID_BRIGHTNESS, -64, 64, 1, 0},
            {V4L2_CID_POWER_LINE_FREQUENCY, 0, 3, 1, 1},
            {V4L2_CID_FOCUS_ABSOLUTE, 0, 1023, 1, 300},
            {V4L2_CID_FOCUS_AUTO, 0, 1, 1, 1},
        };
        return model;
    }

    // A camera that streams one raw format only, with brightness and its extension unit.
    static UvcCameraModel rawCamera(uint32_t fourcc)
    {
        UvcCameraModel model = documentCamera();
        model.formats = {format(fourcc, {{640, 480}, {1280, 720}}, {30, 15})};
        model.controls.resize(2);
        return model;
    }
};
