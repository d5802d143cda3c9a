#include "JpegFrameDecoder.h"

#include <QDebug>

#include <turbojpeg.h>

#include <climits>

namespace {

// The fast integer IDCT and chroma repeated, not interpolated: the picture
// the preview showed when GStreamer decoded it (jpegdec's default IDCT, its
// 4:2:0 chroma upsampled without smoothing), and the quickest.
constexpr int Flags = TJFLAG_FASTDCT | TJFLAG_FASTUPSAMPLE;

// A frame cut short on the wire lacks the end-of-image marker. Cameras may
// pad a frame with zero bytes after it.
bool endsWithMarker(const uchar *jpeg, size_t size)
{
    while (size > 2 && jpeg[size - 1] == 0)
        --size;
    return size >= 4 && jpeg[size - 2] == 0xff && jpeg[size - 1] == 0xd9;
}

} // namespace

JpegFrameDecoder::JpegFrameDecoder() : m_handle(tjInitDecompress()) {}

JpegFrameDecoder::~JpegFrameDecoder()
{
    if (m_handle)
        tjDestroy(m_handle);
}

bool JpegFrameDecoder::readSize(const uchar *jpeg, size_t size, int *width, int *height)
{
    int subsampling = 0;
    int colorspace = 0;
    if (m_handle && size <= size_t(ULONG_MAX) &&
        tjDecompressHeader3(m_handle, jpeg, static_cast<unsigned long>(size), width, height,
                            &subsampling, &colorspace) == 0 &&
        *width > 0 && *height > 0)
        return true;
    // A header that fails leaves this TurboJPEG's decompressor mid-way, and
    // every later header would fail too: start afresh.
    if (m_handle)
        tjDestroy(m_handle);
    m_handle = tjInitDecompress();
    return false;
}

bool JpegFrameDecoder::decode(const uchar *jpeg, size_t size, uchar *bgrx, int width, int height)
{
    if (!endsWithMarker(jpeg, size)) {
        qDebug("camera frame of %zu bytes cut short: dropped", size);
        return false;
    }
    if (tjDecompress2(m_handle, jpeg, static_cast<unsigned long>(size), bgrx, width, width * 4,
                      height, TJPF_BGRA, Flags) == 0)
        return true;
    // Cameras often send frames with stray bytes between markers: the
    // picture is whole, only the decoder's warning says so.
    if (tjGetErrorCode(m_handle) == TJERR_WARNING)
        return true;
    qDebug("camera frame could not be decoded: %s", tjGetErrorStr2(m_handle));
    return false;
}
