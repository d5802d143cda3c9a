#pragma once

#include "SkinImage.h"

#include <QPushButton>

class QTimer;

// The push button of the skinned interface: a picture per state (normal, over,
// click) from the skin, a centred caption, and hold() after a 500 ms press.
class ImageButton : public QPushButton
{
    Q_OBJECT
public:
    ImageButton(const QString &name, QWidget *parent, const QPoint &position);
    // Without a parent: a container adopts it when it adds it to its layout.
    ImageButton(const QString &name, const QString &toolTip, const QPoint &position);

    // A button on a control bar at x, whose click runs one of the bar's slots.
    template <typename Bar>
    static ImageButton *onBar(Bar *bar, int x, const char *icon, void (Bar::*clicked)(),
                              bool checkable = false)
    {
        auto *button = new ImageButton(icon, bar, QPoint(x, 5));
        button->setCheckable(checkable);
        connect(button, &ImageButton::clicked, bar, clicked);
        return button;
    }

    void setImage(const QString &name);
    void setCaptionColor(const QColor &color);
    QString imageName() const { return name; }

signals:
    void hold();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool hovered = false;
    QColor captionColor; // invalid until set: painted as opaque black
    SkinImage normalImage;
    SkinImage overImage;
    SkinImage clickImage;
    QTimer *holdTimer;
    QString name;
};
