/*
 * Compresses a QImage with TurboJPEG into a buffer that grows to the largest worst case met and is
 * then reused. Each call picks the pixel layout, makes room, compresses and only then stores the
 * size, so size() is 0 after a failure.
 */
#include "JpegEncoder.h"

#include <turbojpeg.h>

JpegEncoder::JpegEncoder() : m_handle(tjInitCompress()) {}

JpegEncoder::~JpegEncoder()
{
    tjFree(m_buffer);
    if (m_handle)
        tjDestroy(m_handle);
}

bool JpegEncoder::encode(const QImage &picture)
{
    m_size = 0;
    if (!m_handle || picture.isNull())
        return false;
    QImage converted;
    const QImage *source = &picture;
    int pixelFormat;
    switch (picture.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        // A 32-bit QImage pixel is one native word, 0xAARRGGBB: little-endian memory holds it as
        // B, G, R, A. The fourth byte is ignored.
        pixelFormat = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;
        break;
    case QImage::Format_RGB888:
        pixelFormat = TJPF_RGB;
        break;
    default:
        // Not on the frame path: composed frames are 32-bit.
        converted = picture.convertToFormat(QImage::Format_RGB32);
        source = &converted;
        pixelFormat = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;
        break;
    }
    // The worst case for this size, so the encoder never has to reallocate.
    const unsigned long needed = tjBufSize(source->width(), source->height(), TJSAMP_420);
    if (needed == static_cast<unsigned long>(-1))
        return false;
    if (m_capacity < needed) {
        // The old picture is not needed, so nothing is copied over.
        tjFree(m_buffer);
        m_buffer = tjAlloc(int(needed));
        m_capacity = m_buffer ? needed : 0;
        if (!m_buffer)
            return false;
    }
    // Goes in as the room available, comes back as the JPEG's length.
    unsigned long size = m_capacity;
    if (tjCompress2(m_handle, source->constBits(), source->width(), int(source->bytesPerLine()),
                    source->height(), pixelFormat, &m_buffer, &size, TJSAMP_420, Quality,
                    TJFLAG_NOREALLOC) != 0)
        return false;
    m_size = size;
    return true;
}
