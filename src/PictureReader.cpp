#include "PictureReader.h"

#include <QImageReader>

namespace {

// The upright size of the picture, or an invalid size if it is unreadable or
// too large to decode.
QSize checkedSize(QImageReader &reader)
{
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty() ||
        qint64(stored.width()) * stored.height() > PictureReader::MaxPixels)
        return {};
    return stored;
}

bool turnsQuarter(const QImageReader &reader)
{
    return reader.transformation() & QImageIOHandler::TransformationRotate90;
}

} // namespace

QImage PictureReader::readPicture(const QString &path)
{
    QImageReader reader(path);
    if (!checkedSize(reader).isValid())
        return {};
    return reader.read();
}

QImage PictureReader::readThumbnail(const QString &path, QSize box)
{
    QImageReader reader(path);
    const QSize stored = checkedSize(reader);
    if (!stored.isValid())
        return {};
    // The decoder scales the stored picture; turning follows, so a picture
    // stored on its side is fitted into the box turned the same way.
    const bool turned = turnsQuarter(reader);
    QSize fitted = (turned ? stored.transposed() : stored).scaled(box, Qt::KeepAspectRatio);
    fitted = fitted.expandedTo(QSize(1, 1));
    reader.setScaledSize(turned ? fitted.transposed() : fitted);
    return reader.read();
}
