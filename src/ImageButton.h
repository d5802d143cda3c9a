#pragma once

#include "CaptionBaseline.h"
#include "SkinImage.h"

#include <QPushButton>

class QTimer;

// The push button of the skinned interface: a picture per state (normal, over,
// click) from the skin, a centred caption, and hold() after a 500 ms press.
// Reached by Tab, it shows a focus mark, Space or Enter clicks it, and the
// menu key (or Shift+F10) holds it.
class ImageButton : public QPushButton
{
    Q_OBJECT
public:
    ImageButton(const QString &name, QWidget *parent, const QPoint &position);
    // Without a parent: a container adopts it when it adds it to its layout.
    ImageButton(const QString &name, const QString &toolTip, const QPoint &position);

    // A button on a control bar at x, whose click runs one of the bar's slots.
    template <typename Bar>
    static ImageButton *onBar(Bar *bar, int x, const char *icon, const QString &what,
                              void (Bar::*clicked)(), bool checkable = false)
    {
        auto *button = new ImageButton(icon, bar, QPoint(x, 5));
        button->describe(what);
        button->setCheckable(checkable);
        connect(button, &ImageButton::clicked, bar, clicked);
        return button;
    }

    void setImage(const QString &name);
    void setCaptionColor(const QColor &color);
    // What the button does: its tooltip, and the name and description a
    // screen reader says. After setText: a caption is part of the name.
    void describe(const QString &what);
    // The keyboard focus came by Tab: the focus mark shows.
    bool showsFocusMark() const { return keyboardFocus && hasFocus(); }
    QString imageName() const { return name; }
    // A press long enough to hold the button does not also click it on its
    // release: for a button whose click would start something.
    void setHoldInsteadOfClick(bool instead) { holdInsteadOfClick = instead; }

signals:
    void hold();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void paintFocusMark(QPainter &painter) const;

    bool hovered = false;
    bool keyboardFocus = false;
    QColor captionColor;             // invalid until set: painted as opaque black
    CaptionBaseline captionBaseline; // the caption's measure, kept between repaints
    SkinImage normalImage;
    SkinImage overImage;
    SkinImage clickImage;
    QTimer *holdTimer;
    bool holdInsteadOfClick = false;
    bool pressHeld = false; // the press going on, or the last one, held the button
    QString name;
};
