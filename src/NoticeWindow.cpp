#include "NoticeWindow.h"

#include "ImageButton.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {
constexpr int TextTop = 26;
constexpr int TextMargin = 16;
constexpr int ButtonBand = 36; // the OK button and the space around it
// Rows of the picture kept whole at its top and bottom when it grows.
constexpr int KeptRows = 50;

// The popup picture, its middle rows stretched to the given height. Heights
// are logical rows; a copy of the picture at ratio r has r pixels to a row.
QImage pictureOfHeight(const QImage &picture, int height)
{
    const qreal ratio = picture.devicePixelRatioF();
    const int w = qRound(picture.width() / ratio), h = qRound(picture.height() / ratio);
    if (height <= h)
        return picture;
    QImage taller(QSize(w, height) * ratio, QImage::Format_ARGB32_Premultiplied);
    taller.setDevicePixelRatio(ratio);
    taller.fill(Qt::transparent);
    QPainter painter(&taller);
    const auto rows = [&](int top, int count) { return QRectF(0, top, w, count); };
    const auto pixels = [&](int top, int count) {
        return QRectF(0, top * ratio, w * ratio, count * ratio);
    };
    painter.drawImage(rows(0, KeptRows), picture, pixels(0, KeptRows));
    painter.drawImage(rows(KeptRows, height - 2 * KeptRows), picture,
                      pixels(KeptRows, h - 2 * KeptRows));
    painter.drawImage(rows(height - KeptRows, KeptRows), picture, pixels(h - KeptRows, KeptRows));
    return taller;
}
} // namespace

NoticeWindow::NoticeWindow(QWidget *parent)
    : ToolWindow(SkinImage(":/icons/Background/POP_BK_NOTICE.png"), nullptr, parent, QString()),
      picture(QString(":/icons/Background/POP_BK_NOTICE.png")), textLabel(new QLabel(this)),
      okButton(new ImageButton("POPUP_BUTTON", this, QPoint()))
{
    textLabel->setStyleSheet("font-family: Arial; font-size: 14px; color: white;");
    textLabel->setWordWrap(true);
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textLabel->ensurePolished();
    fitText();
    auto *ok = okButton;
    ok->setText(tr("OK"));
    ok->describe(ok->text());
    connect(ok, &ImageButton::clicked, this, &NoticeWindow::next);
    // The title bar's cross dismisses this notice too, not all waiting ones.
    disconnect(closeButton, &ImageButton::clicked, this, &ToolWindow::close);
    connect(closeButton, &ImageButton::clicked, this, &NoticeWindow::next);
}

QString NoticeWindow::shownText() const
{
    return isVisible() ? textLabel->text() : QString();
}

void NoticeWindow::tell(const QString &title, const QString &text)
{
    if (isVisible()) {
        queue.append({title, text});
        return;
    }
    setTitle(title);
    textLabel->setText(text);
    fitText();
    centreOverParent();
    show();
}

void NoticeWindow::next()
{
    hide();
    if (!queue.isEmpty()) {
        const Notice notice = queue.takeFirst();
        tell(notice.title, notice.text);
    }
}

void NoticeWindow::centreOverParent()
{
    const QWidget *over = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = over && over->isVisible()
                           ? over->frameGeometry()
                           : QGuiApplication::primaryScreen()->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

// A long text (several files named) makes the popup taller, never cut off.
void NoticeWindow::fitText()
{
    const int textWidth = picture.width() - 2 * TextMargin;
    const int textHeight = textLabel->heightForWidth(textWidth);
    const int fixedRows = TextTop + ButtonBand;
    const int rows = std::max(picture.height(), textHeight + fixedRows);
    setBackground(
        picture.changed([rows](const QImage &copy) { return pictureOfHeight(copy, rows); }));
    textLabel->setGeometry(TextMargin, TextTop, textWidth, height() - fixedRows);
    okButton->move((width() - okButton->width()) / 2, height() - 30);
}
