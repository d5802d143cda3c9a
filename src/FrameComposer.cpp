#include "FrameComposer.h"
#include "ScratchBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr quint32 Black = 0xff000000u;
constexpr int MosaicBlock = 8;
constexpr int RotationTile = 32;

// Makes image a detached width x height RGB32 picture, reusing its memory when it can.
void prepare(QImage &image, int width, int height)
{
    if (image.width() != width || image.height() != height || !image.isDetached())
        image = QImage(width, height, QImage::Format_RGB32);
}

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

// Draws a row of premultiplied pixels over opaque ones. Drawings are sparse:
// four transparent pixels at a time are passed over.
void drawOver(quint32 *dst, const quint32 *src, int count)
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
        dst[x] = sourceOver(dst[x], src[x]);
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

void blackAndWhite(quint32 *p, size_t count, bool bgr)
{
    if (bgr)
        greyPixels<5, 2>(p, count);
    else
        greyPixels<2, 5>(p, count);
}

void negative(quint32 *p, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        p[i] ^= 0x00ffffffu;
}

// Blocks of 8 x 8 from the region's top-left, which lies on the block grid.
void mosaic(quint32 *p, int width, int height)
{
    for (int by = 0; by < height; by += MosaicBlock) {
        const int bh = std::min(MosaicBlock, height - by);
        for (int bx = 0; bx < width; bx += MosaicBlock) {
            const int bw = std::min(MosaicBlock, width - bx);
            quint32 sum[3] = {0, 0, 0};
            for (int y = by; y < by + bh; ++y) {
                const quint32 *row = p + size_t(y) * width + bx;
                for (int x = 0; x < bw; ++x) {
                    sum[0] += row[x] & 0xff;
                    sum[1] += (row[x] >> 8) & 0xff;
                    sum[2] += (row[x] >> 16) & 0xff;
                }
            }
            const quint32 n = quint32(bw * bh);
            const quint32 colour = (sum[2] / n) << 16 | (sum[1] / n) << 8 | (sum[0] / n);
            for (int y = by; y < by + bh; ++y) {
                quint32 *row = p + size_t(y) * width + bx;
                for (int x = 0; x < bw; ++x)
                    row[x] = (row[x] & 0xff000000u) | colour;
            }
        }
    }
}

// The columns of crop row j that the mask leaves visible, as [first, last].
struct Span
{
    int first;
    int last;
};

Span maskSpan(int mask, int j, int w, int h)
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
void doublePixels(quint32 *dst, const quint32 *src, int count)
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

void storeRow(const quint32 *row, int width, uchar *dst, bool alpha)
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

uchar *outputRow(const FrameBuffer &out, int y, int width, int height)
{
    const size_t rowBytes = size_t(width) * (out.alpha ? 4 : 3);
    return out.bytes + size_t(out.flip ? height - 1 - y : y) * rowBytes;
}

} // namespace

QImage FrameComposer::load(const uchar *buffer, int width, int height, bool flip, bool alpha)
{
    if (width <= 0 || height <= 0)
        return QImage();
    rawIndex ^= 1;
    QImage &picture = raw[rawIndex];
    prepare(picture, width, height);
    quint32 *dst = reinterpret_cast<quint32 *>(picture.bits());
    const size_t rowBytes = size_t(width) * (alpha ? 4 : 3);
    for (int y = 0; y < height; ++y, dst += width) {
        const uchar *src = buffer + size_t(flip ? height - 1 - y : y) * rowBytes;
        if (alpha) {
            for (int x = 0; x < width; ++x) {
                quint32 v;
                std::memcpy(&v, src + 4 * x, 4);
                dst[x] = v | 0xff000000u;
            }
        } else {
            for (int x = 0; x < width; ++x)
                dst[x] = Black | quint32(src[3 * x]) << 16 | quint32(src[3 * x + 1]) << 8 |
                         src[3 * x + 2];
        }
    }
    return picture;
}

void FrameComposer::store(const QImage &frame, const FrameBuffer &out)
{
    for (int y = 0; y < frame.height(); ++y)
        storeRow(reinterpret_cast<const quint32 *>(frame.constScanLine(y)), frame.width(),
                 outputRow(out, y, frame.width(), frame.height()), out.alpha);
}

void FrameComposer::releaseScratch()
{
    std::vector<quint32>().swap(region);
}

void FrameComposer::buildRegion(const QImage &picture, const CompositionSettings &settings,
                                QRect area)
{
    const int fw = picture.width();
    const int fh = picture.height();
    const int w = area.width();
    const int h = area.height();
    resizeScratch(region, size_t(w) * h);
    const quint32 *src = reinterpret_cast<const quint32 *>(picture.constBits());

    // Walk the raw picture in the direction the turn gives: one step right in
    // the region is stepX raw pixels, one step down stepY.
    const qint64 left = area.left();
    const qint64 top = area.top();
    qint64 start, stepX, stepY;
    switch (settings.rotation) {
    case 1:
        start = (fh - 1 - left) * fw + top;
        stepX = -fw;
        stepY = 1;
        break;
    case 2:
        start = (fh - 1 - top) * fw + (fw - 1 - left);
        stepX = -1;
        stepY = -fw;
        break;
    case 3:
        start = left * fw + (fw - 1 - top);
        stepX = fw;
        stepY = -1;
        break;
    default:
        start = top * fw + left;
        stepX = 1;
        stepY = fw;
        break;
    }
    if (stepX == 1) {
        for (int y = 0; y < h; ++y)
            std::memcpy(region.data() + size_t(y) * w, src + start + y * stepY, size_t(w) * 4);
    } else {
        // Tiles keep the strided reads of a turn within the cache.
        for (int ty = 0; ty < h; ty += RotationTile) {
            const int yEnd = std::min(ty + RotationTile, h);
            for (int tx = 0; tx < w; tx += RotationTile) {
                const int xEnd = std::min(tx + RotationTile, w);
                for (int y = ty; y < yEnd; ++y) {
                    quint32 *dst = region.data() + size_t(y) * w;
                    const quint32 *row = src + start + y * stepY;
                    for (int x = tx; x < xEnd; ++x)
                        dst[x] = row[x * stepX];
                }
            }
        }
    }

    if (settings.annotation) {
        for (int y = 0; y < h; ++y) {
            const quint32 *layer = reinterpret_cast<const quint32 *>(
                                       settings.annotation->constScanLine(area.top() + y)) +
                                   area.left();
            drawOver(region.data() + size_t(y) * w, layer, w);
        }
    }
}

void FrameComposer::updateMaps(int cropWidth, int cropHeight, int scaledWidth, int scaledHeight)
{
    // Nearest pixel: scaled pixel d samples the crop at its centre, (d + 0.5) / s.
    const auto fill = [](std::vector<int> &map, int from, int to) {
        map.resize(size_t(to));
        for (int d = 0; d < to; ++d)
            map[size_t(d)] = int((qint64(2 * d + 1) * from) / (2 * qint64(to)));
    };
    if (mappedCrop[0] != cropWidth || mappedScaled[0] != scaledWidth)
        fill(columnMap, cropWidth, scaledWidth);
    if (mappedCrop[1] != cropHeight || mappedScaled[1] != scaledHeight)
        fill(rowMap, cropHeight, scaledHeight);
    mappedCrop[0] = cropWidth;
    mappedCrop[1] = cropHeight;
    mappedScaled[0] = scaledWidth;
    mappedScaled[1] = scaledHeight;
}

QImage FrameComposer::compose(const QImage &picture, const CompositionSettings &settings,
                              const FrameBuffer &out)
{
    if (picture.isNull())
        return picture;
    const int fw = picture.width();
    const int fh = picture.height();
    const bool turned = settings.rotation % 2;
    const QRect bounds(0, 0, turned ? fh : fw, turned ? fw : fh);
    QRect crop = settings.crop & bounds;
    if (crop.isEmpty())
        crop = bounds;
    const bool drawn = settings.annotation && settings.annotation->size() == bounds.size();

    if (settings.rotation == 0 && crop == bounds && !drawn && settings.effect == EFFECT_COLOR &&
        settings.mask == MASK_NONE) {
        store(picture, out);
        return picture;
    }

    // The crop's pixels, turned, drawn on and coloured.
    const quint32 *source;
    int stride;
    if (settings.rotation == 0 && !drawn && settings.effect == EFFECT_COLOR) {
        stride = fw;
        source = reinterpret_cast<const quint32 *>(picture.constBits()) + size_t(crop.top()) * fw +
                 crop.left();
    } else {
        QRect area = crop;
        if (settings.effect == EFFECT_MOSAIC) {
            // Whole mosaic blocks, so their averages see every pixel they cover.
            area.setLeft(crop.left() / MosaicBlock * MosaicBlock);
            area.setTop(crop.top() / MosaicBlock * MosaicBlock);
            area.setRight(std::min((crop.right() / MosaicBlock + 1) * MosaicBlock, bounds.width()) -
                          1);
            area.setBottom(
                std::min((crop.bottom() / MosaicBlock + 1) * MosaicBlock, bounds.height()) - 1);
        }
        CompositionSettings used = settings;
        used.annotation = drawn ? settings.annotation : nullptr;
        buildRegion(picture, used, area);
        switch (settings.effect) {
        case EFFECT_BW:
            blackAndWhite(region.data(), region.size(), out.alpha);
            break;
        case EFFECT_NEGATIVE:
            negative(region.data(), region.size());
            break;
        case EFFECT_MOSAIC:
            mosaic(region.data(), area.width(), area.height());
            break;
        default:
            break;
        }
        stride = area.width();
        source =
            region.data() + size_t(crop.top() - area.top()) * stride + (crop.left() - area.left());
    }

    // Fit to the frame: nearest-pixel scaling, black bars where the crop's
    // shape differs from the frame's.
    const int cw = crop.width();
    const int ch = crop.height();
    int sw = fw;
    int sh = fh;
    if (cw != fw || ch != fh) {
        const double s = std::min(double(fw) / cw, double(fh) / ch);
        sw = int(cw * s);
        sh = int(ch * s);
    }
    const bool scaled = sw != cw || sh != ch;
    if (scaled)
        updateMaps(cw, ch, sw, sh);
    const int offX = (fw - sw) / 2;
    const int offY = (fh - sh) / 2;

    prepare(display, fw, fh);
    quint32 *rows = reinterpret_cast<quint32 *>(display.bits());
    int previousRow = -1;
    for (int y = 0; y < fh; ++y) {
        quint32 *dst = rows + size_t(y) * fw;
        if (y < offY || y >= offY + sh) {
            std::fill(dst, dst + fw, Black);
        } else {
            const int j = scaled ? rowMap[size_t(y - offY)] : y - offY;
            if (j == previousRow) {
                std::memcpy(dst, dst - fw, size_t(fw) * 4);
            } else {
                const quint32 *src = source + size_t(j) * stride;
                const Span keep = maskSpan(settings.mask, j, cw, ch);
                std::fill(dst, dst + offX, Black);
                quint32 *line = dst + offX;
                if (!scaled) {
                    std::fill(line, line + std::max(keep.first, 0), Black);
                    if (keep.last >= keep.first)
                        std::memcpy(line + keep.first, src + keep.first,
                                    size_t(keep.last - keep.first + 1) * 4);
                    std::fill(line + std::max(keep.last + 1, keep.first), line + cw, Black);
                } else {
                    // The map rises, so the kept crop columns are one run of scaled columns.
                    const int *map = columnMap.data();
                    const int from = int(std::lower_bound(map, map + sw, keep.first) - map);
                    const int to = int(std::upper_bound(map, map + sw, keep.last) - map);
                    std::fill(line, line + from, Black);
                    if (sw == 2 * cw)
                        doublePixels(line + from, src + map[from], to - from);
                    else
                        for (int x = from; x < to; ++x)
                            line[x] = src[map[x]];
                    std::fill(line + std::max(to, from), line + sw, Black);
                }
                std::fill(line + sw, dst + fw, Black);
                previousRow = j;
            }
        }
        storeRow(dst, fw, outputRow(out, y, fw, fh), out.alpha);
    }
    return display;
}
