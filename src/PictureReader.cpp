#include "PictureReader.h"

#include "ExifPreview.h"

#include <QBuffer>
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

// The picture's embedded preview decoded at size (stored orientation), if it
// has one that shows the whole picture at least that large. Previews with
// another aspect ratio carry bars and are not used.
QImage embeddedPreview(const QString &path, QSize stored, QSize size)
{
    QByteArray bytes = ExifPreview::read(path);
    if (bytes.isEmpty())
        return {};
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "jpeg");
    const QSize preview = reader.size();
    if (preview.width() < size.width() || preview.height() < size.height())
        return {};
    const qint64 across = qint64(preview.width()) * stored.height();
    const qint64 down = qint64(preview.height()) * stored.width();
    if (qAbs(across - down) * 50 > qMax(across, down)) // more than 2 % apart
        return {};
    reader.setScaledSize(size);
    return reader.read();
}

// Turns a picture as the EXIF orientation says, the way the image reader does.
QImage upright(const QImage &image, QImageIOHandler::Transformations transformation)
{
    QImage turned = image.mirrored(transformation & QImageIOHandler::TransformationMirror,
                                   transformation & QImageIOHandler::TransformationFlip);
    if (transformation & QImageIOHandler::TransformationRotate90)
        turned = turned.transformed(QTransform().rotate(90));
    return turned;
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
    const QSize decoded = turned ? fitted.transposed() : fitted;
    if (reader.format() == "jpeg") {
        const QImage preview = embeddedPreview(path, stored, decoded);
        if (!preview.isNull())
            return upright(preview, reader.transformation());
    }
    reader.setScaledSize(decoded);
    return reader.read();
}
