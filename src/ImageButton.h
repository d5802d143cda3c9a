#pragma once

#include <QImage>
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
    QImage normalImage;
    QImage overImage;
    QImage clickImage;
    QTimer *holdTimer;
    QString name;
};
