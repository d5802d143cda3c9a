/*
 * Builds a small window of fixed labels and an OK button that closes it. The constructor places
 * each label at fixed coordinates through addLabel, and link makes the HTML for those that can be
 * clicked.
 */
#include "AboutToolWindow.h"

#include "Config.h"
#include "ImageButton.h"
#include "ProductInfo.h"

#include <QLabel>

AboutToolWindow::AboutToolWindow(ImageButton *anchor, QWidget *parent, const SkinImage &background)
    : ToolWindow(background, anchor, parent, tr("About"))
{
    // Two decimals and a leading space, so a version of 1.5 follows the translated word as "
    // 1.50".
    const QString version = QString::asprintf(" %.2f", ProductInfo::Version);
    setStyleSheet(QString("QLabel { font-family: Arial; font-size: ") + "14" +
                  "px; color: gray; }QLineEdit { width: 124px; } QComboBox { width: 124px; } ");

    addLabel(tr("Welcome to the Lumivo software"), 20, 70);
    addLabel(tr("Version") + version, 20, 90);
    addLabel(tr(ProductInfo::RightsNotice), 20, 110);
    addLabel(tr("Website : "), 20, 130);
    // The French caption is shorter.
    const int linkX = Config::instance()->language() == "fr" ? 65 : 90;
    // The link is a label of its own on the caption's line, so its x has to clear the caption's
    // width.
    addLabel(link(ProductInfo::WebsiteTarget, ProductInfo::WebsiteText), linkX, 130);
    addLabel(tr("Email : ") + link(ProductInfo::EmailTarget, ProductInfo::EmailText), 20, 150);
    addLabel(tr(ProductInfo::TelephoneLine), 20, 170);

    auto *ok = new ImageButton("POPUP_BUTTON", this, QPoint(200, 210));
    ok->setText(tr("OK"));
    ok->describe(ok->text());
    connect(ok, &ImageButton::clicked, this, &AboutToolWindow::AboutOk);
}

void AboutToolWindow::addLabel(const QString &text, int x, int y)
{
    auto *label = new QLabel(text, this);
    label->setOpenExternalLinks(true);
    label->move(x, y);
}

// Translates first and escapes afterwards, so a quote or an ampersand in a translation cannot
// break the markup.
QString AboutToolWindow::link(const char *target, const char *text) const
{
    // The default link blue is hard to read on the dark skin: the skin's light blue instead.
    return QString("<a href=\"%1\" style=\"color: #62a8ff;\">%2</a>")
        .arg(tr(target).toHtmlEscaped(), tr(text).toHtmlEscaped());
}

void AboutToolWindow::AboutOk()
{
    close();
}
