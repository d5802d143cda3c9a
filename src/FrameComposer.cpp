#include "FrameComposer.h"
#include "PixelKernels.h"
#include "ScratchBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

using namespace PixelKernels;

namespace {

constexpr quint32 Black = 0xff000000u;
constexpr int RotationTile = 32;
// Rows composed at a time: a whole number of mosaic blocks, few enough that
// the band stays in the cache until its rows are written out.
constexpr int BandRows = 32;

// Makes image a detached width x height RGB32 picture, reusing its memory when
// it can; true when it takes new memory.
bool prepare(QImage &image, int width, int height)
{
    if (image.width() == width && image.height() == height && image.isDetached())
        return false;
    image = QImage(width, height, QImage::Format_RGB32);
    return true;
}

uchar *outputRow(const FrameBuffer &out, int y, int width, int height)
{
    const size_t rowBytes = size_t(width) * (out.alpha ? 4 : 3);
    return out.bytes + size_t(out.flip ? height - 1 - y : y) * rowBytes;
}

} // namespace

QImage FrameComposer::load(const uchar *buffer, int width, int height, bool flip, bool alpha,
                           bool lent)
{
    if (width <= 0 || height <= 0)
        return QImage();
    if (lent) {
        // A frame read in place needs no picture of the composer's own: what
        // still pictures took is given back while a stream goes on.
        raw[0] = QImage();
        raw[1] = QImage();
        return lentPicture(buffer, width, height);
    }
    rawIndex ^= 1;
    QImage &picture = raw[rawIndex];
    prepare(picture, width, height);
    quint32 *dst = reinterpret_cast<quint32 *>(picture.bits());
    const size_t rowBytes = size_t(width) * (alpha ? 4 : 3);
    for (int y = 0; y < height; ++y, dst += width) {
        const uchar *src = buffer + size_t(flip ? height - 1 - y : y) * rowBytes;
        if (alpha) {
            copyOpaque(reinterpret_cast<uchar *>(dst), src, size_t(width));
        } else {
            for (int x = 0; x < width; ++x)
                dst[x] = Black | quint32(src[3 * x]) << 16 | quint32(src[3 * x + 1]) << 8 |
                         src[3 * x + 2];
        }
    }
    return picture;
}

QImage FrameComposer::lentPicture(const uchar *buffer, int width, int height)
{
    // A picture somebody holds stays as it is, so that their writes keep
    // detaching from the memory; one nobody holds is reused, or replaced.
    QImage *spare = nullptr;
    for (QImage &picture : lentPictures) {
        if (!picture.isNull() && !picture.isDetached())
            continue;
        if (picture.constBits() == buffer && picture.width() == width &&
            picture.height() == height) {
            picture.bits(); // a new cache key: the memory holds a new frame
            return picture;
        }
        if (!spare || !spare->isNull())
            spare = &picture;
    }
    if (!spare)
        return QImage(buffer, width, height, QImage::Format_RGB32);
    // Writable for the cache key's sake alone: the composer keeps a
    // reference, so whoever writes to the picture copies it.
    *spare = QImage(const_cast<uchar *>(buffer), width, height, QImage::Format_RGB32);
    return *spare;
}

void FrameComposer::store(const QImage &frame, const FrameBuffer &out)
{
    if (!out.bytes)
        return;
    for (int y = 0; y < frame.height(); ++y)
        storeRow(reinterpret_cast<const quint32 *>(frame.constScanLine(y)), frame.width(),
                 outputRow(out, y, frame.width(), frame.height()), out.alpha);
}

void FrameComposer::releaseScratch()
{
    std::vector<quint32>().swap(region);
}

void FrameComposer::buildBand(const QImage &picture, const CompositionSettings &settings,
                              QRect area, QRect crop, int top, bool bgr)
{
    const int fw = picture.width();
    const int fh = picture.height();
    const int w = area.width();
    const int rows = std::min(BandRows, area.height() - top);
    resizeScratch(region, size_t(BandRows) * w);
    const quint32 *src = reinterpret_cast<const quint32 *>(picture.constBits());

    // The columns of each row that show through the mask, in area columns.
    // A mosaic block is composed whole wherever any of it shows, so that its
    // average sees every pixel it covers.
    const int shiftX = crop.left() - area.left();
    const int shiftY = crop.top() - area.top();
    Span spans[BandRows];
    for (int r = 0; r < rows; ++r) {
        const int j = top + r - shiftY;
        const Span keep = j >= 0 && j < crop.height()
                              ? maskSpan(settings.mask, j, crop.width(), crop.height())
                              : Span{0, -1};
        spans[r] =
            keep.first <= keep.last ? Span{keep.first + shiftX, keep.last + shiftX} : Span{0, -1};
    }
    if (settings.effect == EFFECT_MOSAIC) {
        for (int r0 = 0; r0 < rows; r0 += MosaicBlock) {
            const int r1 = std::min(r0 + MosaicBlock, rows);
            Span block{w, -1};
            for (int r = r0; r < r1; ++r)
                if (spans[r].first <= spans[r].last) {
                    block.first = std::min(block.first, spans[r].first);
                    block.last = std::max(block.last, spans[r].last);
                }
            if (block.first <= block.last)
                block = {block.first / MosaicBlock * MosaicBlock,
                         std::min((block.last / MosaicBlock + 1) * MosaicBlock, w) - 1};
            else
                block = {0, -1};
            std::fill(spans + r0, spans + r1, block);
        }
    }

    // Each band row's drawings are a few kilobytes of a row of the layer,
    // too short for the hardware to foresee: a row is asked for while the
    // one before is composed (the first, while the band is turned).
    const auto prefetchDrawings = [&](int r) {
        if (!settings.annotation || r >= rows)
            return;
        const quint32 *layer = reinterpret_cast<const quint32 *>(
                                   settings.annotation->constScanLine(area.top() + top + r)) +
                               area.left();
        for (int x = spans[r].first; x <= spans[r].last; x += 16)
            __builtin_prefetch(layer + x);
    };
    prefetchDrawings(0);

    // Walk the raw picture in the direction the turn gives: one step right in
    // the area is stepX raw pixels, one step down stepY.
    const qint64 left = area.left();
    const qint64 first = area.top() + top;
    qint64 start, stepX, stepY;
    switch (settings.rotation) {
    case 1:
        start = (fh - 1 - left) * fw + first;
        stepX = -fw;
        stepY = 1;
        break;
    case 2:
        start = (fh - 1 - first) * fw + (fw - 1 - left);
        stepX = -1;
        stepY = -fw;
        break;
    case 3:
        start = left * fw + (fw - 1 - first);
        stepX = fw;
        stepY = -1;
        break;
    default:
        start = first * fw + left;
        stepX = 1;
        stepY = fw;
        break;
    }
    if (stepX == 1) {
        for (int r = 0; r < rows; ++r)
            if (spans[r].first <= spans[r].last)
                std::memcpy(region.data() + size_t(r) * w + spans[r].first,
                            src + start + r * stepY + spans[r].first,
                            size_t(spans[r].last - spans[r].first + 1) * 4);
    } else {
        // Tiles keep the strided reads of a turn within the cache. A quarter
        // turn reads a short piece of each of many raw rows, which the
        // hardware does not foresee: the next tile's pieces are asked for
        // while this one is copied.
        int used = w;
        int usedEnd = -1;
        for (int r = 0; r < rows; ++r)
            if (spans[r].first <= spans[r].last) {
                used = std::min(used, spans[r].first);
                usedEnd = std::max(usedEnd, spans[r].last);
            }
        const bool across = stepY == 1 || stepY == -1;
        for (int tx = used / RotationTile * RotationTile; tx <= usedEnd; tx += RotationTile) {
            const int tEnd = std::min(tx + RotationTile, w) - 1;
            if (across)
                for (int x = tx + RotationTile; x <= std::min(tEnd + RotationTile, usedEnd); ++x) {
                    const quint32 *piece = src + start + x * stepX;
                    __builtin_prefetch(piece);
                    __builtin_prefetch(piece + rows / 2 * stepY);
                    __builtin_prefetch(piece + (rows - 1) * stepY);
                }
            for (int r = 0; r < rows; ++r) {
                quint32 *dst = region.data() + size_t(r) * w;
                const quint32 *row = src + start + r * stepY;
                const int xEnd = std::min(tEnd, spans[r].last);
                for (int x = std::max(tx, spans[r].first); x <= xEnd; ++x)
                    dst[x] = row[x * stepX];
            }
        }
    }

    for (int r = 0; r < rows; ++r) {
        prefetchDrawings(r + 1);
        const Span s = spans[r];
        if (s.first > s.last)
            continue;
        quint32 *dst = region.data() + size_t(r) * w + s.first;
        const int count = s.last - s.first + 1;
        if (settings.annotation)
            drawOver(dst,
                     reinterpret_cast<const quint32 *>(
                         settings.annotation->constScanLine(area.top() + top + r)) +
                         area.left() + s.first,
                     count);
        if (settings.effect == EFFECT_BW)
            blackAndWhite(dst, size_t(count), bgr);
        else if (settings.effect == EFFECT_NEGATIVE)
            negative(dst, size_t(count));
    }
    if (settings.effect == EFFECT_MOSAIC)
        for (int r0 = 0; r0 < rows; r0 += MosaicBlock)
            if (spans[r0].first <= spans[r0].last)
                mosaic(region.data() + size_t(r0) * w + spans[r0].first,
                       spans[r0].last - spans[r0].first + 1, std::min(MosaicBlock, rows - r0),
                       size_t(w));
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

    // The crop's pixels, turned, drawn on and coloured, come from the raw
    // picture directly or from the band of the area they lie in.
    const bool direct = settings.rotation == 0 && !drawn && settings.effect == EFFECT_COLOR;
    QRect area = crop;
    if (settings.effect == EFFECT_MOSAIC) {
        // Whole mosaic blocks, so their averages see every pixel they cover.
        area.setLeft(crop.left() / MosaicBlock * MosaicBlock);
        area.setTop(crop.top() / MosaicBlock * MosaicBlock);
        area.setRight(std::min((crop.right() / MosaicBlock + 1) * MosaicBlock, bounds.width()) - 1);
        area.setBottom(std::min((crop.bottom() / MosaicBlock + 1) * MosaicBlock, bounds.height()) -
                       1);
    }
    CompositionSettings used = settings;
    used.annotation = drawn ? settings.annotation : nullptr;
    int bandTop = -BandRows;
    const auto cropRow = [&](int j) -> const quint32 * {
        if (direct)
            return reinterpret_cast<const quint32 *>(picture.constBits()) +
                   size_t(crop.top() + j) * fw + crop.left();
        const int a = j + crop.top() - area.top();
        if (a < bandTop || a >= bandTop + BandRows) {
            bandTop = a / BandRows * BandRows;
            buildBand(picture, used, area, crop, bandTop, out.alpha);
        }
        return region.data() + size_t(a - bandTop) * area.width() + (crop.left() - area.left());
    };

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

    // The bars and the masked-out parts are black in every frame of one
    // layout: a display still holding the last frame of this layout keeps them.
    const std::array<int, 5> layout{fw, fh, cw, ch, settings.mask};
    const bool blackKept = !prepare(display, fw, fh) && layout == blackLayout;
    quint32 *rows = reinterpret_cast<quint32 *>(display.bits());
    int previousRow = -1;
    int from = 0; // the visible run of the row, in columns of the scaled crop
    int to = 0;
    for (int y = 0; y < fh; ++y) {
        quint32 *dst = rows + size_t(y) * fw;
        quint32 *line = dst + offX;
        if (y < offY || y >= offY + sh) {
            if (!blackKept)
                std::fill(dst, dst + fw, Black);
        } else {
            const int j = scaled ? rowMap[size_t(y - offY)] : y - offY;
            if (j == previousRow) {
                if (blackKept)
                    std::memcpy(line + from, line - fw + from, size_t(to - from) * 4);
                else
                    std::memcpy(dst, dst - fw, size_t(fw) * 4);
            } else {
                const quint32 *src = cropRow(j);
                const Span keep = maskSpan(settings.mask, j, cw, ch);
                if (!scaled) {
                    from = keep.first;
                    to = std::max(keep.last + 1, from);
                    std::memcpy(line + from, src + from, size_t(to - from) * 4);
                } else {
                    // The map rises, so the kept crop columns are one run of scaled columns.
                    const int *map = columnMap.data();
                    from = int(std::lower_bound(map, map + sw, keep.first) - map);
                    to = std::max(int(std::upper_bound(map, map + sw, keep.last) - map), from);
                    if (sw == 2 * cw)
                        doublePixels(line + from, src + map[from], to - from);
                    else
                        for (int x = from; x < to; ++x)
                            line[x] = src[map[x]];
                }
                if (!blackKept) {
                    std::fill(dst, line + from, Black);
                    std::fill(line + to, dst + fw, Black);
                }
                previousRow = j;
            }
        }
        if (out.bytes)
            storeRow(dst, fw, outputRow(out, y, fw, fh), out.alpha);
    }
    blackLayout = layout;
    return display;
}
