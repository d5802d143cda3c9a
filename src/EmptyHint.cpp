#include "EmptyHint.h"

#include <QEvent>
#include <QPainter>

namespace {
constexpr int PaddingX = 16;
constexpr int PaddingY = 8;
constexpr int Radius = 6;
// The hint's middle, as a share of the canvas's height: under the camera
// illustration, clear of the camera and its cable.
constexpr double Height = 0.86;
} // namespace

EmptyHint::EmptyHint(const QString &text, bool action, QWidget *canvas)
    : QAbstractButton(canvas), action(action)
{
    setText(text);
    QFont font("Arial");
    font.setPixelSize(16);
    font.setUnderline(action);
    setFont(font);
    if (action) {
        setCursor(Qt::PointingHandCursor);
    } else {
        // Only words: drawing on the canvas goes on under them.
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    resize(sizeHint());
    canvas->installEventFilter(this);
    place();
}

QSize EmptyHint::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2 * PaddingX, metrics.height() + 2 * PaddingY};
}

void EmptyHint::place()
{
    const QWidget *canvas = parentWidget();
    move((canvas->width() - width()) / 2, int(canvas->height() * Height) - height() / 2);
}

bool EmptyHint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        place();
    return false;
}

void EmptyHint::enterEvent(QEvent *event)
{
    update();
    QAbstractButton::enterEvent(event);
}

void EmptyHint::leaveEvent(QEvent *event)
{
    update();
    QAbstractButton::leaveEvent(event);
}

// The on-screen display's plate; a link in the accent's light blue, brighter
// under the pointer or pressed.
void EmptyHint::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool lit = action && (underMouse() || isDown() || hasFocus());
    painter.setPen(QColor(255, 255, 255, lit ? 90 : 36));
    painter.setBrush(QColor(14, 14, 14, 200));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius, Radius);
    painter.setFont(font());
    painter.setPen(!action ? QColor(0xf0, 0xf0, 0xf0)
                   : lit   ? QColor(0xa8, 0xd0, 0xf8)
                           : QColor(0x7c, 0xb6, 0xf0));
    painter.drawText(rect(), Qt::AlignCenter, text());
}
