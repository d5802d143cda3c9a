#pragma once

#include <QImage>
#include <QPushButton>

// One tile of the thumbnail strip: a flat, checkable 56 x 50 button that
// paints its small picture on black inside a coloured border.
class ThumbnailButton : public QPushButton
{
    Q_OBJECT
public:
    static constexpr int TileWidth = 56;
    static constexpr int TileHeight = 50;

    explicit ThumbnailButton(QWidget *parent = nullptr);

    void setThumbnail(const QImage &image);
    bool hasThumbnail() const { return hasPicture; }
    const QImage &thumbnail() const { return picture; }

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool hover = false;
    bool hasPicture = false;
    QImage picture;
};
