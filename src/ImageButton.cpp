#include "ImageButton.h"

#include "CaptionBaseline.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

ImageButton::ImageButton(const QString &name, QWidget *parent, const QPoint &position)
    : QPushButton(parent), holdTimer(new QTimer(this))
{
    holdTimer->setObjectName("holdTimer");
    setImage(name);
    setFlat(true);
    holdTimer->setSingleShot(true);
    holdTimer->setInterval(500);
    connect(holdTimer, &QTimer::timeout, this, &ImageButton::hold);
    move(position);
}

ImageButton::ImageButton(const QString &name, const QString &toolTip, const QPoint &position)
    : ImageButton(name, nullptr, position)
{
    setToolTip(toolTip);
}

void ImageButton::setImage(const QString &name)
{
    this->name = name;
    normalImage = SkinImage(QString(":/icons/Normal/%1.png").arg(name));
    clickImage = SkinImage(QString(":/icons/Click/%1.png").arg(name));
    if (clickImage.isNull())
        clickImage = normalImage;
    overImage = SkinImage(QString(":/icons/Over/%1.png").arg(name));
    if (overImage.isNull())
        overImage = normalImage;
    setFixedSize(normalImage.size());
    update();
}

void ImageButton::setCaptionColor(const QColor &color)
{
    captionColor = color;
}

void ImageButton::mousePressEvent(QMouseEvent *event)
{
    // A second button pressed during a hold must not push the hold back.
    if ((event->buttons() & Qt::LeftButton) && !holdTimer->isActive())
        holdTimer->start();
    QPushButton::mousePressEvent(event);
}

void ImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        holdTimer->stop();
    QPushButton::mouseReleaseEvent(event);
}

void ImageButton::enterEvent(QEvent *event)
{
    hovered = true;
    setCursor(Qt::ArrowCursor);
    update();
    QPushButton::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent *event)
{
    hovered = false;
    update();
    QPushButton::leaveEvent(event);
}

void ImageButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const SkinImage &picture = (isDown() || isChecked()) ? clickImage
                               : hovered                 ? overImage
                                                         : normalImage;
    picture.draw(painter, QPoint(0, 0));
    if (text().isEmpty())
        return;
    const QFontMetrics metrics(font());
    const int x = (width() - metrics.horizontalAdvance(text())) / 2;
    const qreal y = CaptionBaseline::centred(font(), text(), height(), devicePixelRatioF());
    painter.setFont(font());
    painter.setPen(captionColor.isValid() ? captionColor : QColor(Qt::black));
    painter.drawText(QPointF(x, y), text());
}
