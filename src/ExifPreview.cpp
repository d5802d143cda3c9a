/*
 * Digs the embedded preview out of a JPEG without decoding the picture. The head of the file goes
 * to find, where exifTiff walks the JPEG segments to the TIFF block and TiffReader steps from its
 * first directory to the second, whose two tags give the preview's offset and length. A stage that
 * fails gives an empty array.
 */
#include "ExifPreview.h"

#include <QFile>

namespace {

// EXIF lives in the first application segment, which is at most 64 KiB long;
// a JFIF segment in front of it is small.
constexpr qint64 HeadBytes = 128 * 1024;

constexpr quint16 TagPreviewOffset = 0x0201;
constexpr quint16 TagPreviewLength = 0x0202;

// Bounds-checked reads from the TIFF structure of the EXIF block.
class TiffReader
{
public:
    // Only a reference is kept, so the array must outlive the reader.
    explicit TiffReader(const QByteArray &tiff) : data(tiff) {}

    bool readHeader(quint32 &firstDirectory)
    {
        // As a plain C string the first literal ends at its zero byte, so three characters are
        // compared; the second has its zero in the middle and needs the explicit length. The byte
        // order found here governs the later reads, so this call comes first.
        if (data.startsWith("II*\0"))
            bigEndian = false;
        else if (data.startsWith(QByteArray("MM\0*", 4)))
            bigEndian = true;
        else
            return false;
        return read32(4, firstDirectory);
    }

    bool read16(quint32 offset, quint16 &value) const
    {
        if (qint64(offset) + 2 > data.size())
            return false;
        const auto *p = reinterpret_cast<const uchar *>(data.constData()) + offset;
        value = bigEndian ? quint16(p[0] << 8 | p[1]) : quint16(p[1] << 8 | p[0]);
        return true;
    }

    bool read32(quint32 offset, quint32 &value) const
    {
        quint16 first = 0;
        quint16 second = 0;
        if (!read16(offset, first) || !read16(offset + 2, second))
            return false;
        value = bigEndian ? quint32(first) << 16 | second : quint32(second) << 16 | first;
        return true;
    }

    // The offset of the directory that follows the one at offset.
    bool nextDirectory(quint32 offset, quint32 &next) const
    {
        quint16 count = 0;
        return read16(offset, count) && read32(offset + 2 + 12u * count, next);
    }

    // The LONG or SHORT value of tag in the directory at offset.
    bool tagValue(quint32 offset, quint16 tag, quint32 &value) const
    {
        quint16 count = 0;
        if (!read16(offset, count))
            return false;
        for (quint32 i = 0; i < count; ++i) {
            const quint32 entry = offset + 2 + 12 * i;
            quint16 entryTag = 0;
            quint16 type = 0;
            if (!read16(entry, entryTag) || !read16(entry + 2, type))
                return false;
            if (entryTag != tag)
                continue;
            if (type == 3) {
                quint16 shortValue = 0;
                // A short value fills only the first two bytes of the four-byte field, so it is
                // read as 16 bits: big-endian 00 A0 00 00 is 160, where a 32-bit read would give
                // 10485760.
                if (!read16(entry + 8, shortValue))
                    return false;
                value = shortValue;
                return true;
            }
            return type == 4 && read32(entry + 8, value);
        }
        return false;
    }

private:
    const QByteArray &data;
    bool bigEndian = false;
};

// The TIFF structure inside the JPEG's EXIF segment, or an empty array.
QByteArray exifTiff(const QByteArray &head)
{
    const auto *bytes = reinterpret_cast<const uchar *>(head.constData());
    if (head.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return {};
    int at = 2;
    while (at + 4 <= head.size() && bytes[at] == 0xFF) {
        const uchar marker = bytes[at + 1];
        if (marker == 0xDA || marker == 0xD9) // image data or end: no EXIF before them
            return {};
        const int length = bytes[at + 2] << 8 | bytes[at + 3];
        if (length < 2)
            return {};
        // The segment length counts its own two bytes but not the two marker bytes. With the
        // six-byte signature that leaves length - 8 bytes of TIFF data, starting ten bytes after
        // the marker: a length of 1000 gives 992.
        if (marker == 0xE1 && length >= 8 && head.mid(at + 4, 6) == QByteArray("Exif\0\0", 6))
            return head.mid(at + 10, length - 8);
        at += 2 + length;
    }
    return {};
}

} // namespace

QByteArray ExifPreview::find(const QByteArray &head)
{
    const QByteArray tiff = exifTiff(head);
    TiffReader reader(tiff);
    quint32 firstDirectory = 0;
    quint32 previewDirectory = 0;
    quint32 offset = 0;
    quint32 length = 0;
    if (!reader.readHeader(firstDirectory) ||
        !reader.nextDirectory(firstDirectory, previewDirectory) || previewDirectory == 0 ||
        !reader.tagValue(previewDirectory, TagPreviewOffset, offset) ||
        !reader.tagValue(previewDirectory, TagPreviewLength, length))
        return {};
    // The offset counts from the start of the TIFF block. The sum is made in 64 bits so that two
    // large values cannot wrap round and pass.
    if (length < 4 || qint64(offset) + length > tiff.size())
        return {};
    const QByteArray preview = tiff.mid(int(offset), int(length));
    return preview.startsWith("\xFF\xD8") ? preview : QByteArray();
}

QByteArray ExifPreview::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return find(file.read(HeadBytes));
}
