#include "ImageButton.h"

#include <QKeyEvent>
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
    connect(holdTimer, &QTimer::timeout, this, [this] {
        pressHeld = true;
        emit hold();
    });
    move(position);
}

ImageButton::ImageButton(const QString &name, const QString &toolTip, const QPoint &position)
    : ImageButton(name, nullptr, position)
{
    describe(toolTip);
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

void ImageButton::describe(const QString &what)
{
    setToolTip(what);
    // A screen reader names a captioned button by what it shows, so that a
    // user who sees "Live" can ask for "Live"; the description says more.
    setAccessibleName(text().isEmpty() || what.contains(text()) ? what : text());
    setAccessibleDescription(what);
}

void ImageButton::mousePressEvent(QMouseEvent *event)
{
    // A second button pressed during a hold must not push the hold back.
    if ((event->buttons() & Qt::LeftButton) && !holdTimer->isActive()) {
        pressHeld = false;
        holdTimer->start();
    }
    QPushButton::mousePressEvent(event);
}

void ImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        holdTimer->stop();
    if (holdInsteadOfClick && pressHeld && event->button() == Qt::LeftButton) {
        setDown(false);
        return;
    }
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
    if (showsFocusMark())
        paintFocusMark(painter);
    if (text().isEmpty())
        return;
    const QFontMetrics metrics(font());
    const int x = (width() - metrics.horizontalAdvance(text())) / 2;
    const qreal y = captionBaseline.cached(font(), text(), height(), devicePixelRatioF());
    painter.setFont(font());
    painter.setPen(captionColor.isValid() ? captionColor : QColor(Qt::black));
    painter.drawText(QPointF(x, y), text());
}

// Like :focus-visible: a button the mouse focused shows no mark, so clicking
// leaves none behind.
void ImageButton::focusInEvent(QFocusEvent *event)
{
    keyboardFocus =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QPushButton::focusInEvent(event);
}

void ImageButton::focusOutEvent(QFocusEvent *event)
{
    keyboardFocus = false;
    QPushButton::focusOutEvent(event);
}

namespace {
bool activatesButton(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

bool ImageButton::event(QEvent *event)
{
    // A button reached by Tab takes Space and Enter before the window's keys
    // do; after a mouse click Space keeps its meaning for the window.
    if (event->type() == QEvent::ShortcutOverride && showsFocusMark()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (activatesButton(key->key())) {
                event->accept();
                return true;
            }
        }
    }
    return QPushButton::event(event);
}

void ImageButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    // The menu key, as for a context menu, stands for the long press that
    // opens a tool's window.
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        emit hold();
        return;
    }
    QPushButton::keyPressEvent(event);
}

// Two rings inside the button's rect: the skin's accent outside and white
// inside, so the mark shows on the dark plates and on the accent-coloured
// pressed ones alike.
void ImageButton::paintFocusMark(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x5b, 0x9f, 0xe4), 2));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
    painter.setPen(QPen(QColor(Qt::white), 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5), 2, 2);
    painter.restore();
}
