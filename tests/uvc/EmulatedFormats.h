#pragma once

#include "UvcCameraModel.h"

#include <cstdint>

// The formats, frame sizes and frame intervals of an emulated UVC camera,
// answering those ioctls as uvcvideo does, and the format currently set. Not
// locked: its node calls it under its own lock.
class EmulatedFormats
{
public:
    struct StreamFormat
    {
        uint32_t fourcc = 0;
        int width = 0;
        int height = 0;
        int fps = 0;
    };

    explicit EmulatedFormats(const UvcCameraModel &model);

    // Whether the request is a format request; its answer in *result. A
    // format cannot change while buffers are allocated, nor a rate while
    // streaming.
    bool handle(unsigned long code, void *argument, bool buffersAllocated, bool streaming,
                int *result);
    const StreamFormat &current() const { return m_format; }

private:
    int enumerateFormat(v4l2_fmtdesc *description) const;
    int enumerateSizes(v4l2_frmsizeenum *size) const;
    int enumerateIntervals(v4l2_frmivalenum *interval) const;
    int tryFormat(v4l2_format *format, bool set, bool buffersAllocated);
    int parameters(v4l2_streamparm *parameters, bool set, bool streaming);
    const UvcCameraModel::FrameSize *frameSize(uint32_t fourcc, int width, int height) const;

    const UvcCameraModel &m_model;
    StreamFormat m_format;
};
