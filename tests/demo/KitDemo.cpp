// A small window that shows the skinned widget kit together: the frame, the
// side panel with real skin buttons, both sliders and a tool window beside a
// button. Pictures the linked skin does not hold yet are replaced by plain
// stand-ins (drawn below), so the layout can be looked at before the art exists.
#include "HorizontalSlider.h"
#include "ImageButton.h"
#include "Panel.h"
#include "SkinFixture.h"
#include "Slider.h"
#include "StyleWindow.h"
#include "ToolWindow.h"

#include <QApplication>
#include <QPainterPath>

namespace {
// Clears the image first because QImage leaves its pixels uninitialised; the areas that rounded()
// and corner() never paint would otherwise hold random data.
QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The rectangle is inset by half a pixel so that the one-pixel outline falls on pixel centres and
// stays inside the picture: at 60x48 it runs from 0.5 to 59.5 across and from 0.5 to 47.5 down.
QImage rounded(int w, int h, QColor fill, int radius, const QString &label = {})
{
    QImage image = canvas(w, h);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(fill);
    painter.setPen(fill.lighter(150));
    painter.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), radius, radius);
    if (!label.isEmpty()) {
        painter.setPen(Qt::white);
        QFont font("Arial");
        // Half the height, but at most 11 pixels: a 48-pixel button gets 11, an 18-pixel window
        // button 9 and the 12-pixel close button 6.
        font.setPixelSize(qMin(11, h / 2));
        painter.setFont(font);
        painter.drawText(image.rect(), Qt::AlignCenter, label);
    }
    return image;
}

QImage plain(int w, int h, QColor fill)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// A title bar: the fold arrow at the left, the caption is the button's own.
QImage titleBar(const QString &arrow)
{
    QImage image = rounded(120, 20, QColor(40, 40, 40), 3);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.drawText(QRect(6, 0, 14, 20), Qt::AlignCenter, arrow);
    return image;
}

// A corner piece of the frame: grey, with the outer corner cut round.
QImage corner(int w, int h, Qt::Corner which)
{
    QImage image = canvas(w, h);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The rounded rectangle is made 2 * r larger than the picture both ways and is then aligned at
    // the outer corner, so that just this one curve falls inside the picture. For the 82x52 top
    // right piece r is 10 and the rectangle 102x72, running from x = -20 to 82. A top left piece
    // needs no move.
    const int r = qMin(qMin(w, h), 10);
    QRectF big(0, 0, w + 2 * r, h + 2 * r);
    if (which == Qt::TopRightCorner)
        big.moveTopRight({double(w), 0});
    if (which == Qt::BottomLeftCorner)
        big.moveBottomLeft({0, double(h)});
    if (which == Qt::BottomRightCorner)
        big.moveBottomRight({double(w), double(h)});
    QPainterPath path;
    path.addRoundedRect(big, r, r);
    painter.fillPath(path, QColor(72, 72, 72));
    return image;
}

// The names are paths below the icons folder of the resources: "Background/FILM_SCROLL_BAR.png"
// here is what KitDemo loads as ":/icons/Background/FILM_SCROLL_BAR.png". A name spelt differently
// in the two places would leave the widget with a null picture.
void standIns(SkinFixture &skin)
{
    const QStringList buttons = {"ICON_LINE",   "ICON_RETANGLE",  "ICON_FREEHAND", "ICON_CIRCLE",
                                 "ICON_ARROW",  "ICON_ZOOM_OUT",  "ICON_ZOOM_IN",  "ICON_ROTATE",
                                 "ICON_FREEZE", "ICON_RECORDING", "ICON_CAPTURE",  "ICON_SETTING"};
    for (const QString &name : buttons) {
        // Drops the five characters of "ICON_" and keeps at most six more, so ICON_RETANGLE is
        // labelled RETANG and ICON_LINE is labelled LINE.
        const QString label = name.mid(5, 6);
        skin.add("Normal/" + name + ".png", rounded(60, 48, QColor(64, 64, 64), 6, label));
        skin.add("Over/" + name + ".png", rounded(60, 48, QColor(96, 96, 96), 6, label));
        skin.add("Click/" + name + ".png", rounded(60, 48, QColor(30, 110, 170), 6, label));
    }
    skin.add("Normal/TOOL_TITLE_OPEN.png", titleBar("▾"));
    skin.add("Normal/TOOL_TITLE_CLOSE.png", titleBar("▸"));
    const QMap<QString, QString> titles = {
        {"WINDOWS_MIN", "_"}, {"WINDOWS_MAX", "□"}, {"WINDOWS_CLOSE", "×"}};
    for (auto it = titles.cbegin(); it != titles.cend(); ++it) {
        skin.add("Normal/" + it.key() + ".png", rounded(17, 18, QColor(90, 90, 90), 2, it.value()));
        skin.add("Over/" + it.key() + ".png", rounded(17, 18, QColor(200, 60, 60), 2, it.value()));
    }
    skin.add("Normal/POPUP_CLOSE.png", rounded(12, 12, QColor(120, 120, 120), 2, "×"));
    skin.add("Background_Sub/VIDEO_FRAME_TOP_MID.png", plain(3, 52, QColor(72, 72, 72)));
    skin.add("Background_Sub/VIDEO_FRAME_TOP_RIGHT.png", corner(82, 52, Qt::TopRightCorner));
    skin.add("Background_Sub/VIDEO_FRAME_MID_LEFT.png", plain(3, 1, QColor(72, 72, 72)));
    skin.add("Background_Sub/VIDEO_FRAME_MID_MID.png", plain(1, 1, QColor(48, 48, 48)));
    skin.add("Background_Sub/VIDEO_FRAME_MID_RIGHT.png", plain(3, 1, QColor(72, 72, 72)));
    skin.add("Background_Sub/VIDEO_FRAME_BOT_LEFT.png", corner(10, 81, Qt::BottomLeftCorner));
    skin.add("Background_Sub/VIDEO_FRAME_BOT_MID.png", plain(2, 81, QColor(72, 72, 72)));
    skin.add("Background_Sub/VIDEO_FRAME_BOT_RIGHT.png", corner(11, 81, Qt::BottomRightCorner));
    skin.add("Background_Sub/ICON_BK_TOP.png", rounded(135, 10, QColor(60, 60, 60), 4));
    skin.add("Background_Sub/ICON_BK_MID.png", plain(135, 1, QColor(60, 60, 60)));
    skin.add("Background_Sub/ICON_BK_BOT.png", rounded(135, 10, QColor(60, 60, 60), 4));
    skin.add("Background/FILM_SCROLL_BACKGROUND.png", rounded(822, 12, QColor(30, 30, 30), 5));
    skin.add("Background/FILM_SCROLL_BAR.png", rounded(22, 8, QColor(30, 110, 170), 3));
    skin.add("Background/TIME_SLIDE_BK_1.png", rounded(160, 8, QColor(30, 30, 30), 3));
    skin.add("Background/TIME_SLIDE_ADJUSTMENT.png", rounded(14, 14, QColor(200, 200, 200), 7));
    skin.add("Background/POP_VOL_BK.png", rounded(33, 93, QColor(30, 30, 30), 6));
    skin.add("Background/POP_BK_TOOL.png", rounded(248, 67, QColor(40, 40, 40, 235), 10));
}

class KitDemo : public StyleWindow
{
public:
    // The widgets are children of the window, which deletes them. layoutContents() uses panel,
    // position, volume and interval without a null check, so they must be set before it first
    // runs.
    KitDemo()
    {
        setMinimumSize(800, 640);
        panel = new Panel(this);
        const QList<QPair<QString, QStringList>> groups = {
            {"Annotate",
             {"ICON_LINE", "ICON_RETANGLE", "ICON_FREEHAND", "ICON_CIRCLE", "ICON_ARROW"}},
            {"Adjust", {"ICON_ZOOM_OUT", "ICON_ZOOM_IN", "ICON_ROTATE", "ICON_FREEZE"}},
            {"Record", {"ICON_RECORDING", "ICON_CAPTURE", "ICON_SETTING"}}};
        for (const auto &group : groups) {
            panel->addGroup(group.first);
            for (const QString &name : group.second) {
                auto *button = new ImageButton(name, name.mid(5).toLower(), QPoint());
                panel->addButton(button);
                // This button is kept because it opens the tool window and is handed to it. If no
                // group listed ICON_LINE, the pointer would stay null and the connect() below
                // would have no sender.
                if (name == "ICON_LINE")
                    lineButton = button;
            }
        }
        panel->addStretch();
        panel->showAllGroups();
        position = new HorizontalSlider(QImage(":/icons/Background/FILM_SCROLL_BAR.png"), this);
        // Equal to the width of the 22x8 handle picture added in standIns().
        position->setHandleWidth(22);
        position->setValue(30);
        volume = new Slider(Qt::Vertical, this);
        // The size comes from the picture itself, 33x93 as drawn above, so the slider follows the
        // skin's own picture where that has other measures.
        volume->setFixedSize(QImage(":/icons/Background/POP_VOL_BK.png").size());
        volume->setRange(1, 100);
        volume->setValue(70);
        interval = new Slider(Qt::Horizontal, this);
        interval->setFixedWidth(160);
        interval->setRange(0, 5);
        resize(938, 680);
        connect(lineButton, &ImageButton::hold, this, &KitDemo::openPopup);
    }

    // Runs once from main() and again whenever the button is held. The former tool window goes
    // first, so at most one exists; on the first call the pointer is null and delete does nothing.
    void openPopup()
    {
        delete popup;
        popup =
            new ToolWindow(QImage(":/icons/Background/POP_BK_TOOL.png"), lineButton, this, "Line");
        popup->show();
    }

protected:
    void layoutContents() override
    {
        // At the starting size of 938x680 the panel is 580 high, the position slider lies at (174,
        // 605) and is 747 wide, the volume slider lies at (878, 547) if 93 high, and the interval
        // slider at (200, 630).
        const int w = width(), h = height();
        panel->setGeometry(40, 30, panel->width(), h - 100);
        position->setGeometry(138 + 36, 25 + h - 100, w - 138 - 55 + 2, 10);
        volume->move(w - 60, h - 40 - volume->height());
        interval->move(200, h - 50);
    }

private:
    Panel *panel;
    ImageButton *lineButton = nullptr;
    HorizontalSlider *position;
    Slider *volume;
    Slider *interval;
    ToolWindow *popup = nullptr;
};
} // namespace

int main(int argc, char **argv)
{
    // The application object must exist before standIns() draws text, since fonts need it.
    QApplication app(argc, argv);
    SkinFixture skin;
    standIns(skin);
    // Must come before KitDemo is built, because its constructor already loads pictures from the
    // resources. A failure is only reported; the window still opens.
    if (!skin.registerMissing())
        qWarning("kit-demo: cannot register the stand-in pictures");
    KitDemo window;
    window.move(60, 40);
    window.show();
    // Shows the tool window at once, without the button having to be held.
    window.openPopup();
    return app.exec();
}
