#pragma once

#include <QImage>

#include <cstddef>
#include <vector>

// The pixel loops of the frame path, on rows of 32-bit pixels. Written to
// vectorise; each call covers a row or a region, never a single pixel.
namespace PixelKernels {

// Draws a row of premultiplied pixels over opaque ones.
void drawOver(quint32 *dst, const quint32 *src, int count);

// Colour effects in place. bgr: the source's bytes are B, G, R (else R, G, B).
void blackAndWhite(quint32 *p, size_t count, bool bgr);
void negative(quint32 *p, size_t count);
constexpr int MosaicBlock = 8;
// Blocks of MosaicBlock x MosaicBlock from the region's top-left, which lies on the block grid.
void mosaic(quint32 *p, int width, int height);

// The columns of crop row j that the mask leaves visible, as [first, last].
struct Span
{
    int first;
    int last;
};
Span maskSpan(int mask, int j, int w, int h);

// Zoom 2: every pixel of src twice.
void doublePixels(quint32 *dst, const quint32 *src, int count);

// A row of 32-bit pixels into a source's buffer: 4 bytes B, G, R, A, or 3 bytes R, G, B.
void storeRow(const quint32 *row, int width, uchar *dst, bool alpha);

// A still picture as packed rows of 3 bytes R, G, B, in a buffer reused from
// one picture to the next.
void packRgb(const QImage &image, std::vector<uchar> &rgb);

} // namespace PixelKernels
