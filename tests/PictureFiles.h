#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtEndian>

// Picture files written by the tests: plain pictures, pictures carrying an
// EXIF orientation, and broken or hostile files of the kinds users meet.
namespace PictureFiles {

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Left half `left`, right half `right`, so a turn or a mirror shows.
inline QImage halves(int width, int height, QColor left, QColor right)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(right);
    QPainter(&image).fillRect(0, 0, width / 2, height, left);
    return image;
}

inline QByteArray encode(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A 20x10 GIF, red on the left and blue on the right (Qt writes no GIF).
inline QByteArray redBlueGif()
{
    static const unsigned char bytes[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x14, 0x00, 0x0a, 0x00, 0xf0, 0x00, 0x00, 0xff,
        0x00, 0x00, 0x00, 0x00, 0xff, 0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c,
        0x00, 0x00, 0x00, 0x00, 0x14, 0x00, 0x0a, 0x00, 0x00, 0x02, 0x19, 0x84, 0x8f, 0xa1,
        0xcb, 0xe8, 0xc0, 0x62, 0x78, 0x49, 0x2e, 0x7a, 0xec, 0xc5, 0x50, 0x4f, 0xee, 0x7d,
        0x58, 0xc8, 0x75, 0x5a, 0x49, 0x82, 0x5e, 0x01, 0x00, 0x3b};
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

// The JPEG with an EXIF APP1 segment giving the orientation (6: turn a
// quarter clockwise to show it upright) and, as cameras write it, an embedded
// preview JPEG when one is given.
inline QByteArray jpegWithExif(QByteArray jpeg, quint16 orientation, const QByteArray &preview = {})
{
    const auto u16 = [](QByteArray &to, quint16 value) {
        to += char(value & 0xff);
        to += char(value >> 8);
    };
    const auto u32 = [&](QByteArray &to, quint32 value) {
        u16(to, quint16(value & 0xffff));
        u16(to, quint16(value >> 16));
    };
    const auto entry = [&](QByteArray &to, quint16 tag, quint16 type, quint32 value) {
        u16(to, tag);
        u16(to, type);
        u32(to, 1);
        if (type == 3) {
            u16(to, quint16(value));
            u16(to, 0);
        } else {
            u32(to, value);
        }
    };
    QByteArray tiff("II*\0", 4);
    u32(tiff, 8); // first directory
    u16(tiff, 1);
    entry(tiff, 0x0112, 3, orientation);
    const quint32 previewDirectory = 26;
    u32(tiff, preview.isEmpty() ? 0 : previewDirectory);
    if (!preview.isEmpty()) {
        u16(tiff, 2);
        entry(tiff, 0x0201, 4, previewDirectory + 2 + 2 * 12 + 4); // preview offset
        entry(tiff, 0x0202, 4, quint32(preview.size()));
        u32(tiff, 0);
        tiff += preview;
    }
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    const quint16 length = quint16(payload.size() + 2);
    segment += char(length >> 8);
    segment += char(length & 0xff);
    segment += payload;
    return jpeg.insert(2, segment); // right after the start-of-image marker
}

inline quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (uchar byte : data) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    const QByteArray body = QByteArray(type, 4) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(body), crc.data());
    return chunk + body + crc;
}

// A valid PNG header announcing width x height, followed by a few bytes of
// picture data: a plain load would try to allocate the whole picture.
inline QByteArray pngBomb(quint32 width, quint32 height)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = 8;                                                    // bit depth
    header[9] = 2;                                                    // RGB
    const QByteArray data = qCompress(QByteArray(1024, '\0')).mid(4); // zlib stream
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", data) +
           pngChunk("IEND", {});
}

// A real JPEG whose frame header is rewritten to announce width x height.
inline QByteArray jpegBomb(quint16 width, quint16 height)
{
    QByteArray jpeg = encode(halves(64, 48, Qt::red, Qt::blue), "JPG");
    const int sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    qToBigEndian<quint16>(height, jpeg.data() + sof + 5);
    qToBigEndian<quint16>(width, jpeg.data() + sof + 7);
    return jpeg;
}

} // namespace PictureFiles
