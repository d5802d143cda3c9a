#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Reads photographs for showing: upright by their EXIF orientation, and never
// trusting a header's size so far that a few kilobytes can ask for gigabytes.
// A picture that cannot be read, is too large or cannot be allocated comes
// back as a null image.
class PictureReader
{
public:
    // More than this many pixels is treated as unreadable (about 800 MB decoded).
    static constexpr qint64 MaxPixels = 200'000'000;

    static QImage readPicture(const QString &path);
    // Decoded at reduced size (the JPEG decoder scales by 1/2 to 1/8 on the
    // way) to fit within box, keeping the aspect ratio.
    static QImage readThumbnail(const QString &path, QSize box);
};
