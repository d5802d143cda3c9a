#include "NoticeWindow.h"

#include "ImageButton.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

NoticeWindow::NoticeWindow(QWidget *parent)
    : ToolWindow(QImage(":/icons/Background/POP_BK_NOTICE.png"), nullptr, parent, QString()),
      textLabel(new QLabel(this))
{
    textLabel->setStyleSheet("font-family: Arial; font-size: 14px; color: white;");
    textLabel->setWordWrap(true);
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textLabel->setGeometry(16, 26, width() - 32, height() - 26 - 36);
    auto *ok = new ImageButton("POPUP_BUTTON", this, QPoint((width() - 78) / 2, height() - 30));
    ok->setText(tr("OK"));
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
    titleLabel->setText(title);
    titleLabel->adjustSize();
    textLabel->setText(text);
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
