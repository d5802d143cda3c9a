#pragma once

#include "MaskKind.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The pixel loops of the frame path, on rows of 32-bit pixels. Written to
// vectorise, and defined here so that the composer's loops inline them.
namespace PixelKernels {

constexpr int MosaicBlock = 8;

// The columns of crop row j that the mask leaves visible, as [first, last].
struct Span
{
    int first;
    int last;
};

namespace detail {

// The framework's source-over of a premultiplied pixel onto an opaque one.
inline quint32 byteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

// Exact for the opaque and the fully transparent (zero) pixels too, so it
// needs no branch and vectorises.
inline quint32 sourceOver(quint32 dst, quint32 src)
{
    return src + byteMul(dst, 255 - (src >> 24));
}

// Grey with the weights 5, 9, 2 on the source's first, second and third colour byte.
template <int WeightLow, int WeightHigh> void greyPixels(quint32 *p, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const quint32 v = p[i];
        const quint32 grey =
            (WeightLow * (v & 0xff) + 9 * ((v >> 8) & 0xff) + WeightHigh * ((v >> 16) & 0xff)) >> 4;
        p[i] = (v & 0xff000000u) | grey * 0x010101u;
    }
}

} // namespace detail

// Draws a row of premultiplied pixels over opaque ones. Drawings are sparse:
// four transparent pixels at a time are passed over.
inline void drawOver(quint32 *dst, const quint32 *src, int count)
{
    int x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    const __m128i low = _mm_set1_epi32(0x00ff00ff);
    const __m128i half = _mm_set1_epi16(0x80);
    for (; x + 4 <= count; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xffff)
            continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(dst + x));
        __m128i a = _mm_sub_epi32(full, _mm_srli_epi32(s, 24));
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        // byteMul on the two channel pairs in 16-bit lanes, as above.
        __m128i rb = _mm_mullo_epi16(_mm_and_si128(d, low), a);
        __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(d, 8), a);
        rb = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half), 8);
        ag = _mm_andnot_si128(low, _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + x),
                         _mm_add_epi32(s, _mm_or_si128(rb, ag)));
    }
#endif
    for (; x < count; ++x)
        dst[x] = detail::sourceOver(dst[x], src[x]);
}

inline void blackAndWhite(quint32 *p, size_t count, bool bgr)
{
    if (bgr)
        detail::greyPixels<5, 2>(p, count);
    else
        detail::greyPixels<2, 5>(p, count);
}

inline void negative(quint32 *p, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        p[i] ^= 0x00ffffffu;
}

// Blocks of 8 x 8 from p, which lies on the block grid, in rows of stride pixels.
inline void mosaic(quint32 *p, int width, int height, size_t stride)
{
    for (int by = 0; by < height; by += MosaicBlock) {
        const int bh = std::min(MosaicBlock, height - by);
        for (int bx = 0; bx < width; bx += MosaicBlock) {
            const int bw = std::min(MosaicBlock, width - bx);
            quint32 sum[3] = {0, 0, 0};
            for (int y = by; y < by + bh; ++y) {
                const quint32 *row = p + size_t(y) * stride + bx;
                for (int x = 0; x < bw; ++x) {
                    sum[0] += row[x] & 0xff;
                    sum[1] += (row[x] >> 8) & 0xff;
                    sum[2] += (row[x] >> 16) & 0xff;
                }
            }
            const quint32 n = quint32(bw * bh);
            const quint32 colour = (sum[2] / n) << 16 | (sum[1] / n) << 8 | (sum[0] / n);
            for (int y = by; y < by + bh; ++y) {
                quint32 *row = p + size_t(y) * stride + bx;
                for (int x = 0; x < bw; ++x)
                    row[x] = (row[x] & 0xff000000u) | colour;
            }
        }
    }
}

inline Span maskSpan(int mask, int j, int w, int h)
{
    const int cx = w / 2;
    const int cy = h / 2;
    switch (mask) {
    case MASK_CIRCLE: {
        const int r = int(std::min(w, h) * 0.48);
        const qint64 rest = qint64(r) * r - qint64(cy - j) * (cy - j);
        if (rest < 0)
            return {0, -1};
        qint64 k = qint64(std::sqrt(double(rest)));
        while (k * k > rest)
            --k;
        while ((k + 1) * (k + 1) <= rest)
            ++k;
        return {int(std::max<qint64>(cx - k, 0)), int(std::min<qint64>(cx + k, w - 1))};
    }
    case MASK_RECTANGLE: {
        const int hx = int(w * 0.3);
        const int hy = int(h * 0.3);
        if (std::abs(j - cy) > hy)
            return {0, -1};
        return {std::max(cx - hx, 0), std::min(cx + hx, w - 1)};
    }
    case MASK_LEFT:
        return {w / 2, w - 1};
    case MASK_TOP:
        return j <= h / 2 - 1 ? Span{0, -1} : Span{0, w - 1};
    default:
        return {0, w - 1};
    }
}

// Zoom 2 fills the frame with every crop pixel twice. A kept run always
// starts and ends on a crop pixel's first copy, so it starts at src[0].
inline void doublePixels(quint32 *dst, const quint32 *src, int count)
{
    int x = 0;
#ifdef __SSE2__
    for (; x + 8 <= count; x += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + x / 2));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + x), _mm_unpacklo_epi32(v, v));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + x + 4), _mm_unpackhi_epi32(v, v));
    }
#endif
    for (; x < count; ++x)
        dst[x] = src[x / 2];
}

// Copies 4-byte pixels, making each opaque (its fourth byte 255).
inline void copyOpaque(uchar *dst, const uchar *src, size_t pixels)
{
    size_t i = 0;
#ifdef __SSE2__
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    for (; i + 4 <= pixels; i += 4)
        _mm_storeu_si128(
            reinterpret_cast<__m128i *>(dst + 4 * i),
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(src + 4 * i)), opaque));
#endif
    for (; i < pixels; ++i) {
        quint32 v;
        std::memcpy(&v, src + 4 * i, 4);
        v |= 0xff000000u;
        std::memcpy(dst + 4 * i, &v, 4);
    }
}

inline void storeRow(const quint32 *row, int width, uchar *dst, bool alpha)
{
    if (alpha) {
        std::memcpy(dst, row, size_t(width) * 4);
        return;
    }
    for (int x = 0; x < width; ++x) {
        const quint32 v = row[x];
        dst[3 * x] = uchar(v >> 16);
        dst[3 * x + 1] = uchar(v >> 8);
        dst[3 * x + 2] = uchar(v);
    }
}

// A still picture as packed rows of 3 bytes R, G, B, in a buffer reused from
// one picture to the next.
void packRgb(const QImage &image, std::vector<uchar> &rgb);

} // namespace PixelKernels
