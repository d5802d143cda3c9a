/*
 * Answers format, size and rate requests from the camera model's tables and keeps the one format
 * now set. Enumeration reads the model alone, while setting a format or a rate changes m_format,
 * which the node reads to size its buffers and pace its frames. Requests are adjusted to the
 * nearest thing on offer instead of being refused, and the answer tells the program what it got.
 * Setting a format also resets the rate, so a program that wants another rate must ask for it
 * afterwards.
 */
#include "EmulatedFormats.h"

#include "TestPictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const uint32_t Capture = V4L2_BUF_TYPE_VIDEO_CAPTURE;

// Whatever is neither Motion-JPEG nor NV12 is named as YUYV, so a model with a further format
// needs a name added here.
const char *formatName(uint32_t fourcc)
{
    return fourcc == V4L2_PIX_FMT_MJPEG  ? "Motion-JPEG"
           : fourcc == V4L2_PIX_FMT_NV12 ? "Y/UV 4:2:0"
                                         : "YUYV 4:2:2";
}

} // namespace

EmulatedFormats::EmulatedFormats(const UvcCameraModel &model) : m_model(model)
{
    // The model must have at least one format, with a size and a rate; at() throws otherwise. The
    // camera starts with the first of each.
    const UvcCameraModel::FrameSize &first = m_model.formats.at(0).sizes.at(0);
    m_format = {m_model.formats[0].fourcc, first.width, first.height, first.fps.at(0)};
}

bool EmulatedFormats::handle(unsigned long code, void *argument, bool buffersAllocated,
                             bool streaming, int *result)
{
    switch (code) {
    case VIDIOC_ENUM_FMT:
        *result = enumerateFormat(static_cast<v4l2_fmtdesc *>(argument));
        return true;
    case VIDIOC_ENUM_FRAMESIZES:
        *result = enumerateSizes(static_cast<v4l2_frmsizeenum *>(argument));
        return true;
    case VIDIOC_ENUM_FRAMEINTERVALS:
        *result = enumerateIntervals(static_cast<v4l2_frmivalenum *>(argument));
        return true;
    case VIDIOC_G_FMT: {
        auto *format = static_cast<v4l2_format *>(argument);
        // The current format is passed through tryFormat() without setting it, which fills in line
        // length and image size. A size the camera does not refuse comes back unchanged, as its
        // distance from itself is 0.
        format->fmt.pix.pixelformat = m_format.fourcc;
        format->fmt.pix.width = uint32_t(m_format.width);
        format->fmt.pix.height = uint32_t(m_format.height);
        *result = tryFormat(format, false, buffersAllocated);
        return true;
    }
    case VIDIOC_TRY_FMT:
    case VIDIOC_S_FMT:
        *result =
            tryFormat(static_cast<v4l2_format *>(argument), code == VIDIOC_S_FMT, buffersAllocated);
        return true;
    case VIDIOC_G_PARM:
    case VIDIOC_S_PARM:
        *result =
            parameters(static_cast<v4l2_streamparm *>(argument), code == VIDIOC_S_PARM, streaming);
        return true;
    }
    // Not a format request: *result is untouched and the node goes on to its own requests.
    return false;
}

int EmulatedFormats::enumerateFormat(v4l2_fmtdesc *description) const
{
    // Programs count the index up until they get EINVAL, so running past the end is the normal way
    // for the enumeration to stop.
    if (description->type != Capture || description->index >= m_model.formats.size())
        return -EINVAL;
    const uint32_t fourcc = m_model.formats[description->index].fourcc;
    description->flags = fourcc == V4L2_PIX_FMT_MJPEG ? V4L2_FMT_FLAG_COMPRESSED : 0;
    description->pixelformat = fourcc;
    std::memset(description->description, 0, sizeof description->description);
    std::strcpy(reinterpret_cast<char *>(description->description), formatName(fourcc));
    return 0;
}

// Sizes in the model's refusedSizes are listed here all the same; a program meets the refusal when
// tryFormat() hands it a different size.
int EmulatedFormats::enumerateSizes(v4l2_frmsizeenum *size) const
{
    for (const UvcCameraModel::Format &format : m_model.formats) {
        if (format.fourcc != size->pixel_format)
            continue;
        if (size->index >= format.sizes.size())
            return -EINVAL;
        size->type = V4L2_FRMSIZE_TYPE_DISCRETE;
        size->discrete.width = uint32_t(format.sizes[size->index].width);
        size->discrete.height = uint32_t(format.sizes[size->index].height);
        return 0;
    }
    return -EINVAL;
}

int EmulatedFormats::enumerateIntervals(v4l2_frmivalenum *interval) const
{
    const UvcCameraModel::FrameSize *size =
        frameSize(interval->pixel_format, int(interval->width), int(interval->height));
    if (!size || interval->index >= size->fps.size())
        return -EINVAL;
    interval->type = V4L2_FRMIVAL_TYPE_DISCRETE;
    interval->discrete.numerator = 1;
    // Rates are whole frames per second, so 30 becomes an interval of 1/30 second.
    interval->discrete.denominator = uint32_t(size->fps[interval->index]);
    return 0;
}

// Needs an exact match and gives null without one. The pointer leads into the model, so it stays
// good as long as the model does.
const UvcCameraModel::FrameSize *EmulatedFormats::frameSize(uint32_t fourcc, int width,
                                                            int height) const
{
    for (const UvcCameraModel::Format &format : m_model.formats) {
        for (const UvcCameraModel::FrameSize &size : format.sizes) {
            if (format.fourcc == fourcc && size.width == width && size.height == height)
                return &size;
        }
    }
    return nullptr;
}

// An unknown format becomes the camera's first; a size it does not offer (or
// refuses) the nearest one, by the area the two do not share.
int EmulatedFormats::tryFormat(v4l2_format *format, bool set, bool buffersAllocated)
{
    if (format->type != Capture)
        return -EINVAL;
    v4l2_pix_format &pix = format->fmt.pix;
    const UvcCameraModel::Format *chosen = &m_model.formats[0];
    for (const UvcCameraModel::Format &candidate : m_model.formats) {
        if (candidate.fourcc == pix.pixelformat)
            chosen = &candidate;
    }
    const UvcCameraModel::FrameSize *nearest = nullptr;
    uint64_t best = UINT64_MAX;
    for (const UvcCameraModel::FrameSize &size : chosen->sizes) {
        const std::pair<int, int> wh(size.width, size.height);
        // A refused size is passed over whatever the pixel format.
        if (std::find(m_model.refusedSizes.begin(), m_model.refusedSizes.end(), wh) !=
            m_model.refusedSizes.end())
            continue;
        // Areas are computed in 64 bits, since the program may ask for any 32-bit width and
        // height.
        const uint64_t w = uint64_t(size.width);
        const uint64_t h = uint64_t(size.height);
        const uint64_t shared =
            std::min<uint64_t>(w, pix.width) * std::min<uint64_t>(h, pix.height);
        // Both areas less twice the overlap. For 1000x700 asked, 1280x720 gives 921600 + 700000 -
        // 1400000 = 221600 and 640x480 gives 307200 + 700000 - 614400 = 392800, so 1280x720 is
        // taken. On a tie the size listed first stays.
        const uint64_t apart = w * h + uint64_t(pix.width) * pix.height - 2 * shared;
        if (apart < best) {
            best = apart;
            nearest = &size;
        }
    }
    if (!nearest)
        return -EINVAL;
    // The wish has been read by now; pix refers into this memory, so clearing it any earlier would
    // lose the width and height asked for.
    std::memset(&format->fmt, 0, sizeof format->fmt);
    pix.pixelformat = chosen->fourcc;
    pix.width = uint32_t(nearest->width);
    pix.height = uint32_t(nearest->height);
    pix.field = V4L2_FIELD_NONE;
    pix.bytesperline = uint32_t(TestPictures::bytesPerLine(chosen->fourcc, nearest->width));
    pix.sizeimage =
        uint32_t(TestPictures::imageSize(chosen->fourcc, nearest->width, nearest->height));
    pix.colorspace = V4L2_COLORSPACE_SRGB;
    if (!set)
        return 0;
    // Checked after the answer is filled in, so a program told EBUSY still sees the format it
    // would have got. m_format stays as it was, because the buffers were sized for it.
    if (buffersAllocated)
        return -EBUSY;
    m_format = {chosen->fourcc, nearest->width, nearest->height, nearest->fps.at(0)};
    return 0;
}

// The frame interval nearest the one asked for, among the current size's.
int EmulatedFormats::parameters(v4l2_streamparm *parameters, bool set, bool streaming)
{
    if (parameters->type != Capture)
        return -EINVAL;
    if (set) {
        if (streaming)
            return -EBUSY;
        // Copied out first, because the answer below overwrites the same structure.
        const v4l2_fract asked = parameters->parm.capture.timeperframe;
        // A zero denominator counts as an interval of 0, which lies nearest to the highest rate.
        const double interval = asked.denominator ? double(asked.numerator) / asked.denominator : 0;
        // Not null, since m_format is set from nothing but the model's own entries.
        const UvcCameraModel::FrameSize *size =
            frameSize(m_format.fourcc, m_format.width, m_format.height);
        double best = 1e9;
        for (const int fps : size->fps) {
            // Intervals are compared, not rates. For 1/25 asked with 30 and 20 on offer, the
            // distances are about 0.0067 and 0.01 seconds, so 30 wins although both rates are 5
            // away.
            const double apart = std::abs(1.0 / fps - interval);
            if (apart < best) {
                best = apart;
                m_format.fps = fps;
            }
        }
    }
    // Reading and setting end alike, with the rate now in force, so after a set the program sees
    // what was chosen.
    std::memset(&parameters->parm, 0, sizeof parameters->parm);
    parameters->parm.capture.capability = V4L2_CAP_TIMEPERFRAME;
    parameters->parm.capture.timeperframe = {1, uint32_t(m_format.fps)};
    return 0;
}
