#pragma once

#include <QtGlobal>

#include <cstddef>

// Decodes camera JPEG frames with TurboJPEG straight to packed, opaque BGRA
// rows (the fourth byte 255, so the canvas can show them as they are) in
// memory the caller lends (the canvas's back buffer), with one decompressor
// kept from frame to frame. Not thread-safe: one decoder per streaming thread.
class JpegFrameDecoder
{
public:
    JpegFrameDecoder();
    ~JpegFrameDecoder();
    JpegFrameDecoder(const JpegFrameDecoder &) = delete;
    JpegFrameDecoder &operator=(const JpegFrameDecoder &) = delete;

    // The picture's size from its header; false when it has no readable one.
    bool readSize(const uchar *jpeg, size_t size, int *width, int *height);
    // Decodes the frame whose size readSize gave into width x height x 4
    // bytes at bgrx. False (logged) for a frame cut short or one the decoder
    // refuses; bgrx may then hold part of a picture.
    bool decode(const uchar *jpeg, size_t size, uchar *bgrx, int width, int height);

private:
    void *m_handle;
};
