/*
 * Draws one synthetic scene in three pixel formats and caches the results. The JPEG, YUYV and NV12
 * builders all sample the same colour function, so a given size and index shows the same scene in
 * each format. frame() picks the builder by fourcc and hands out shared, immutable buffers from a
 * mutex-guarded map that lives as long as the process.
 */
#include "TestPictures.h"

#include <linux/videodev2.h>
#include <turbojpeg.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

namespace {

struct Rgb
{
    uint8_t r, g, b;
};

// The block moves by its own width per index: at 640x480, index 2 covers x 160 to 239 and y 120 to
// 239. The ramp keeps blue at 64, so it never turns white itself.
Rgb pixel(int x, int y, int width, int height, int index)
{
    const int blockX = index * width / 8;
    if (x >= blockX && x < blockX + width / 8 && y >= height / 4 && y < height / 2)
        return {255, 255, 255};
    return {uint8_t(255 * x / width), uint8_t(255 * y / height), 64};
}

// BT.601 studio range, as cameras send it.
uint8_t luma(Rgb c)
{
    // White gives 56228 / 256 + 16 = 235 and black gives 16.
    return uint8_t((66 * c.r + 129 * c.g + 25 * c.b + 128) / 256 + 16);
}
uint8_t blueDifference(Rgb c)
{
    // The weights sum to zero, so a grey gives the neutral 128.
    return uint8_t((-38 * c.r - 74 * c.g + 112 * c.b + 128) / 256 + 128);
}
uint8_t redDifference(Rgb c)
{
    return uint8_t((112 * c.r - 94 * c.g - 18 * c.b + 128) / 256 + 128);
}

std::vector<uint8_t> jpeg(int width, int height, int index)
{
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixel(x, y, width, height, index);
            uint8_t *out = &rgb[(size_t(y) * width + x) * 3];
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
        }
    }
    tjhandle encoder = tjInitCompress();
    // Null lets TurboJPEG allocate the output, so tjFree must release it after the copy.
    unsigned char *bytes = nullptr;
    unsigned long size = 0;
    // Cameras send 4:2:2.
    tjCompress2(encoder, rgb.data(), width, 0, height, TJPF_RGB, &bytes, &size, TJSAMP_422, 85, 0);
    std::vector<uint8_t> file(bytes, bytes + size);
    tjFree(bytes);
    tjDestroy(encoder);
    return file;
}

std::vector<uint8_t> yuyv(int width, int height, int index)
{
    std::vector<uint8_t> frame(size_t(width) * height * 2);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x + 1 < width; x += 2) {
            const Rgb left = pixel(x, y, width, height, index);
            const Rgb right = pixel(x + 1, y, width, height, index);
            uint8_t *out = &frame[(size_t(y) * width + x) * 2];
            out[0] = luma(left);
            // Both chroma values of a pair come from its left pixel, without averaging.
            out[1] = blueDifference(left);
            out[2] = luma(right);
            out[3] = redDifference(left);
        }
    }
    return frame;
}

std::vector<uint8_t> nv12(int width, int height, int index)
{
    std::vector<uint8_t> frame(size_t(width) * height * 3 / 2);
    uint8_t *chroma = &frame[size_t(width) * height];
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixel(x, y, width, height, index);
            frame[size_t(y) * width + x] = luma(c);
            if (y % 2 == 0 && x % 2 == 0) {
                // A chroma row is width bytes long and x is even, so x is also the pair's byte
                // offset: at width 640, pixel (2, 2) lands at 640 + 2.
                uint8_t *uv = chroma + size_t(y / 2) * width + x;
                uv[0] = blueDifference(c);
                uv[1] = redDifference(c);
            }
        }
    }
    return frame;
}

} // namespace

TestPictures::Frame TestPictures::frame(uint32_t fourcc, int width, int height, int index)
{
    static std::mutex lock;
    static std::map<std::tuple<uint32_t, int, int, int>, Frame> made;
    const std::lock_guard<std::mutex> hold(lock);
    // Index 3 shares the entry of index 0. A new key holds null until its picture is built under
    // the lock, so concurrent callers don't build it twice.
    Frame &frame = made[{fourcc, width, height, index % FrameCount}];
    if (!frame) {
        const int at = index % FrameCount;
        frame = std::make_shared<const std::vector<uint8_t>>(
            fourcc == V4L2_PIX_FMT_MJPEG  ? jpeg(width, height, at)
            : fourcc == V4L2_PIX_FMT_NV12 ? nv12(width, height, at)
                                          : yuyv(width, height, at));
    }
    return frame;
}

size_t TestPictures::imageSize(uint32_t fourcc, int width, int height)
{
    // A JPEG frame is given the room of an uncompressed 4:2:2 one, as UVC cameras ask.
    return fourcc == V4L2_PIX_FMT_NV12 ? size_t(width) * height * 3 / 2
                                       : size_t(width) * height * 2;
}

int TestPictures::bytesPerLine(uint32_t fourcc, int width)
{
    return fourcc == V4L2_PIX_FMT_MJPEG ? 0 : fourcc == V4L2_PIX_FMT_NV12 ? width : width * 2;
}
