#pragma once

#include <QImage>
#include <QWidget>

// A plain widget that takes the size of one picture and paints it at (0, 0):
// the base of the control bars and the thumbnail strip.
class ImageWidget : public QWidget
{
    Q_OBJECT
public:
    ImageWidget(const QImage &image, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

    QImage image;
};
