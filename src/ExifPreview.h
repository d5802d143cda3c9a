#pragma once

#include <QByteArray>
#include <QString>

// The small JPEG preview that cameras and phones embed in a photograph's EXIF
// block. Decoding it costs a fraction of decoding the photograph, even at the
// decoder's smallest scale, so thumbnails use it where it is good enough.
class ExifPreview
{
public:
    // The embedded preview of the JPEG file at path, or an empty array when the
    // file has none or its EXIF block does not hold together.
    static QByteArray read(const QString &path);
    // The same, from the first bytes of a JPEG file.
    static QByteArray find(const QByteArray &head);
};
