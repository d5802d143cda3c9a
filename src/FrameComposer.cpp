#include "FrameComposer.h"
#include "PixelKernels.h"
#include "ScratchBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace PixelKernels;

namespace {

constexpr quint32 Black = 0xff000000u;
constexpr int RotationTile = 32;

// Makes image a detached width x height RGB32 picture, reusing its memory when it can.
void prepare(QImage &image, int width, int height)
{
    if (image.width() != width || image.height() != height || !image.isDetached())
        image = QImage(width, height, QImage::Format_RGB32);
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
