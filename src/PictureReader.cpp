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

// Mean difference per colour channel (0 to 255) of two pictures of one size.
int meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += qAbs(qRed(p[col]) - qRed(q[col])) + qAbs(qGreen(p[col]) - qGreen(q[col])) +
                   qAbs(qBlue(p[col]) - qBlue(q[col]));
    }
    return int(sum / (3 * qMax<qint64>(1, qint64(x.width()) * x.height())));
}

// Editors that turn, mirror or negate a photograph often leave the camera's
// preview as it was. Decoded at an eighth of its size (the decoder's cheapest
// scale) and only down to the rows asked for, a strip along the top of the
// photograph costs a few per cent of a scaled decode, and such an edit shows there.
bool showsThePicture(const QString &path, QSize stored, const QImage &preview)
{
    // Beyond JPEG noise and the preview's softness; a negative is far beyond it.
    constexpr int Tolerance = 40;
    const QSize eighth((stored.width() + 7) / 8, (stored.height() + 7) / 8);
    const int rows = qMin(eighth.height(), 8);
    const int previewRows = qMax(1, rows * preview.height() / eighth.height());
    QImageReader photograph(path);
    photograph.setScaledSize(eighth);
    photograph.setScaledClipRect(QRect(0, 0, eighth.width(), rows));
    const QImage top = photograph.read();
    if (top.size() != QSize(eighth.width(), rows))
        return false;
    const QImage band =
        top.scaled(preview.width(), previewRows, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return meanDifference(band, preview.copy(0, 0, preview.width(), previewRows)) <= Tolerance;
}

// The picture's embedded preview decoded at size (stored orientation), if it
// has one that shows the whole picture, as it is now, at least that large.
// Previews with another aspect ratio carry bars and are not used.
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
    const QImage whole = reader.read();
    if (whole.isNull() || !showsThePicture(path, stored, whole))
        return {};
    return whole.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
