#pragma once

#include <QImage>

// Encodes pictures as JPEG with the image writer's defaults (quality 75, 4:2:0
// chroma) straight from their pixels, into a buffer kept from one picture to
// the next. Used on the frame path while recording.
class JpegEncoder
{
public:
    static constexpr int Quality = 75;

    JpegEncoder();
    ~JpegEncoder();
    JpegEncoder(const JpegEncoder &) = delete;
    JpegEncoder &operator=(const JpegEncoder &) = delete;

    // Encodes an upright picture; false when it cannot. The bytes stay valid
    // until the next call.
    bool encode(const QImage &picture);
    const uchar *data() const { return m_buffer; }
    int size() const { return int(m_size); }

private:
    void *m_handle;
    uchar *m_buffer = nullptr;
    unsigned long m_capacity = 0;
    unsigned long m_size = 0;
};
