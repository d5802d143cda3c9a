#pragma once

#include "SkinImage.h"

#include <QWidget>

// A plain widget that takes the size of one picture and paints it at (0, 0):
// the base of the control bars and the thumbnail strip.
class ImageWidget : public QWidget
{
    Q_OBJECT
public:
    ImageWidget(const SkinImage &image, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

    SkinImage image;
};
