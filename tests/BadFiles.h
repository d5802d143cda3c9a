#pragma once

#include "PictureFiles.h"

#include <QByteArray>
#include <QDataStream>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

#include <turbojpeg.h>

// Pictures of the odd and hostile kinds users keep in their folders, made in
// memory so nothing of them needs to be checked in.
namespace BadFiles {

using namespace PictureFiles;

// The 20x10 red and blue GIF playing as two frames, looping forever.
inline QByteArray animatedGif()
{
    const QByteArray gif = redBlueGif();
    const int frameStart = 19; // after the screen and its palette
    const QByteArray frame = gif.mid(frameStart, gif.size() - frameStart - 1); // up to the trailer
    const QByteArray loop("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    return gif.left(frameStart) + loop + frame + frame + gif.right(1);
}

// The GIF with its screen and its frame announcing width x height.
inline QByteArray gifBomb(quint16 width, quint16 height)
{
    QByteArray gif = redBlueGif();
    for (int at : {6, 27 + 5}) { // logical screen, image descriptor
        qToLittleEndian<quint16>(width, gif.data() + at);
        qToLittleEndian<quint16>(height, gif.data() + at + 2);
    }
    return gif;
}

// A 1-bit BMP header announcing width x height, with a few bytes of rows.
inline QByteArray bmpBomb(qint32 width, qint32 height)
{
    QByteArray bmp;
    QDataStream out(&bmp, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(62 + 64) << quint32(0) << quint32(62);              // size, reserved, rows at
    out << quint32(40) << width << height << quint16(1) << quint16(1); // planes, bits
    out << quint32(0) << quint32(64) << qint32(2835) << qint32(2835);  // plain, row bytes, dpi
    out << quint32(2) << quint32(0);                                   // colours
    out << quint32(0x00000000) << quint32(0x00ffffff);                 // black, white
    out.writeRawData(QByteArray(64, '\x55').constData(), 64);
    return bmp;
}

// The JPEG carrying an EXIF block with an embedded preview, with the 16-bit
// or 32-bit value at offset into the file replaced: a block that does not
// hold together.
inline QByteArray jpegWithBrokenExif(const QImage &image, int offset, quint32 value, int bytes)
{
    const QByteArray preview = encode(image.scaled(160, 90), "JPG");
    QByteArray jpeg = jpegWithExif(encode(image, "JPG"), 1, preview);
    if (bytes == 2)
        qToBigEndian<quint16>(quint16(value), jpeg.data() + offset); // segment lengths
    else
        qToLittleEndian<quint32>(value, jpeg.data() + offset); // TIFF values
    return jpeg;
}

inline QByteArray progressiveJpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return bytes;
}

// A four-channel JPEG with an Adobe marker, as print workflows write them:
// left half red, right half blue. The channels are stored inverted, as the
// Adobe convention has it (255 is no ink).
inline QByteArray cmykJpeg(int width, int height)
{
    QByteArray cmyk(width * height * 4, '\0');
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            char *p = cmyk.data() + (y * width + x) * 4;
            const bool left = x < width / 2;
            p[0] = char(left ? 255 : 0); // red: magenta and yellow; blue: cyan and magenta
            p[1] = 0;
            p[2] = char(left ? 0 : 255);
            p[3] = char(255);
        }
    }
    tjhandle handle = tjInitCompress();
    unsigned char *jpeg = nullptr;
    unsigned long size = 0;
    QByteArray bytes;
    if (tjCompress2(handle, reinterpret_cast<const unsigned char *>(cmyk.constData()), width,
                    width * 4, height, TJPF_CMYK, &jpeg, &size, TJSAMP_444, 90, 0) == 0)
        bytes = QByteArray(reinterpret_cast<const char *>(jpeg), int(size));
    tjFree(jpeg);
    tjDestroy(handle);
    return bytes;
}

} // namespace BadFiles
