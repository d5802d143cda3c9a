#include "PixelKernels.h"
#include "ScratchBuffer.h"

namespace PixelKernels {

void packRgb(const QImage &image, std::vector<uchar> &rgb)
{
    const int width = image.width();
    const int height = image.height();
    const size_t rowBytes = size_t(width) * 3;
    resizeScratch(rgb, rowBytes * height);
    // 32-bit opaque pictures (the canvas's own last frame among them) are
    // packed directly; everything else goes through the framework.
    const QImage source = image.format() == QImage::Format_RGB32
                              ? image
                              : image.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uchar *dst = rgb.data() + y * rowBytes;
        if (source.format() == QImage::Format_RGB888) {
            std::memcpy(dst, source.constScanLine(y), rowBytes);
            continue;
        }
        const QRgb *src = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            dst[3 * x] = uchar(qRed(src[x]));
            dst[3 * x + 1] = uchar(qGreen(src[x]));
            dst[3 * x + 2] = uchar(qBlue(src[x]));
        }
    }
}

} // namespace PixelKernels
