/*
 * Builds one output frame with plain QImage steps and writes it back into the caller's buffer. The
 * pixels are copied out, turned, drawn on, given the effect, cropped, masked and fitted to the
 * frame size. The order shows in the result: mosaic blocks are laid out on the whole turned
 * picture before the crop, while the mask is measured on the crop. The helpers work on raw bytes
 * and rely on 24 or 32 bits per pixel.
 */
#include "ReferenceComposition.h"

#include "EffectKind.h"
#include "MaskKind.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

void applyEffect(QImage &picture, int effect)
{
    const int bpp = picture.depth() / 8;
    if (effect == EFFECT_NEGATIVE) {
        picture.invertPixels(QImage::InvertRgb);
        return;
    }
    if (effect == EFFECT_BW) {
        for (int y = 0; y < picture.height(); ++y) {
            uchar *p = picture.scanLine(y);
            for (int x = 0; x < picture.width(); ++x, p += bpp) {
                // The weights add up to 16, so the shift brings the sum back to 0..255: bytes 100,
                // 200, 50 give 2400 >> 4 = 150. They go by byte position, whatever colour the
                // format keeps there.
                const int g = (5 * p[0] + 9 * p[1] + 2 * p[2]) >> 4;
                p[0] = p[1] = p[2] = uchar(g);
            }
        }
        return;
    }
    if (effect != EFFECT_MOSAIC)
        return;
    for (int by = 0; by < picture.height(); by += 8) {
        for (int bx = 0; bx < picture.width(); bx += 8) {
            // Blocks at the right and bottom edges shrink to what is left: a width of 20 gives
            // blocks of 8, 8 and 4, and the average divides by the real pixel count.
            const int bw = std::min(8, picture.width() - bx);
            const int bh = std::min(8, picture.height() - by);
            int sum[3] = {0, 0, 0};
            for (int y = by; y < by + bh; ++y) {
                const uchar *row = picture.constScanLine(y);
                for (int x = bx; x < bx + bw; ++x)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += row[x * bpp + c];
            }
            for (int y = by; y < by + bh; ++y) {
                uchar *row = picture.scanLine(y);
                for (int x = bx; x < bx + bw; ++x)
                    for (int c = 0; c < 3; ++c)
                        row[x * bpp + c] = uchar(sum[c] / (bw * bh));
            }
        }
    }
}

void applyMask(QImage &picture, int mask)
{
    const int w = picture.width();
    const int h = picture.height();
    const int cx = w / 2;
    const int cy = h / 2;
    const int bpp = picture.depth() / 8;
    if (mask == MASK_LEFT || mask == MASK_TOP) {
        QPainter painter(&picture);
        // QRect counts its bottom-right corner as inside, hence the - 1: at a width of 640 the
        // left mask blackens columns 0 to 319.
        const QPoint corner =
            mask == MASK_LEFT ? QPoint(w / 2 - 1, h - 1) : QPoint(w - 1, h / 2 - 1);
        painter.fillRect(QRect(QPoint(0, 0), corner), QColor(0, 0, 0, 255));
        return;
    }
    if (mask != MASK_CIRCLE && mask != MASK_RECTANGLE)
        return;
    const int r = int(std::min(w, h) * 0.48);
    const int hx = int(w * 0.3);
    const int hy = int(h * 0.3);
    for (int j = 0; j < h; ++j) {
        uchar *p = picture.scanLine(j);
        for (int i = 0; i < w; ++i, p += bpp) {
            // Pixels exactly on the limit stay visible. At 640x480 the circle has radius 230, and
            // the rectangle reaches 192 columns and 144 rows either side of the centre.
            const bool hidden = mask == MASK_CIRCLE
                                    ? (cx - i) * (cx - i) + (cy - j) * (cy - j) > r * r
                                    : std::abs(i - cx) > hx || std::abs(j - cy) > hy;
            if (hidden)
                p[0] = p[1] = p[2] = 0;
        }
    }
}

// Nearest pixel, sampled at the centre of each scaled pixel.
QImage scaleNearest(const QImage &picture, int width, int height)
{
    QImage scaled(width, height, picture.format());
    const int bpp = picture.depth() / 8;
    for (int y = 0; y < height; ++y) {
        // Integer form of (y + 0.5) * source height / target height, with 64 bits for the product.
        // Shrinking 4 rows to 2 picks rows 1 and 3; the result stays below the source height.
        const int sy = int((2LL * y + 1) * picture.height() / (2LL * height));
        for (int x = 0; x < width; ++x) {
            const int sx = int((2LL * x + 1) * picture.width() / (2LL * width));
            std::memcpy(scaled.scanLine(y) + x * bpp, picture.constScanLine(sy) + sx * bpp, bpp);
        }
    }
    return scaled;
}

} // namespace

QImage referenceCompose(uchar *buffer, int width, int height, bool flip, bool alpha,
                        const ReferenceSettings &settings)
{
    const int bpp = alpha ? 4 : 3;
    const int rowBytes = width * bpp;

    // 1. Input.
    if (alpha)
        for (int i = 0; i < width * height; ++i)
            buffer[i * 4 + 3] = 255;
    QImage working = QImage(buffer, width, height, rowBytes,
                            alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888)
                         .copy();
    if (flip)
        working = working.mirrored();
    // Taken before the rotation, because a quarter turn swaps the sides and step 9 has to return
    // to this size.
    const int frameWidth = working.width();
    const int frameHeight = working.height();

    // 4. Rotation.
    if (settings.view.rotation)
        working = working.transformed(QTransform().rotate(90 * settings.view.rotation),
                                      Qt::FastTransformation);
    // 5. Drawings. The picture is opaque, so drawing onto it is source-over
    // onto an opaque picture; the framework's path for non-premultiplied
    // 32-bit pictures rounds translucent pixels differently by one step.
    if (settings.annotation) {
        if (working.format() == QImage::Format_ARGB32)
            working = working.convertToFormat(QImage::Format_RGB32);
        QPainter painter(&working);
        painter.drawImage(0, 0, *settings.annotation);
    }
    // 6. Colour effect.
    applyEffect(working, settings.effect);
    // 7. Zoom crop.
    QImage cropped = working.copy(settings.view.cropRect());
    // 8. Mask.
    applyMask(cropped, settings.mask);
    // 9. Fit to the frame size.
    QImage composed = cropped;
    // The smaller ratio keeps the whole crop in view. A 480x640 crop in a 640x480 frame gets s =
    // 0.75, becomes 360x480 and is centred at x = 140 between black bars.
    if (cropped.width() != frameWidth || cropped.height() != frameHeight) {
        const double s =
            std::min(double(frameWidth) / cropped.width(), double(frameHeight) / cropped.height());
        const QImage scaled =
            scaleNearest(cropped, int(cropped.width() * s), int(cropped.height() * s));
        if (scaled.width() >= frameWidth && scaled.height() >= frameHeight) {
            composed = scaled;
        } else {
            composed = QImage(frameWidth, frameHeight, QImage::Format_RGB888);
            composed.fill(Qt::black);
            QPainter painter(&composed);
            painter.drawImage((frameWidth - scaled.width()) / 2,
                              (frameHeight - scaled.height()) / 2, scaled);
        }
    }
    // 12. Output.
    QImage out = composed.convertToFormat(alpha ? QImage::Format_RGB32 : QImage::Format_RGB888);
    // Undoes the flip of step 1 for the buffer only; the returned picture stays in the working
    // orientation.
    if (flip)
        out = out.mirrored();
    // Copied row by row because QImage pads its rows to 4 bytes and the buffer does not: 5 RGB888
    // pixels take 15 bytes here but 16 there.
    for (int y = 0; y < height; ++y)
        std::memcpy(buffer + y * rowBytes, out.constScanLine(y), rowBytes);
    return composed;
}
