#pragma once

#include "SkinImage.h"

#include <QWidget>

// A position bar drawn from two stretched pictures: the track and the handle.
// The track between x = 6 and width - 7 is cut into one cell per value.
class HorizontalSlider : public QWidget
{
    Q_OBJECT
public:
    HorizontalSlider(const SkinImage &handle, QWidget *parent = nullptr);

    void setRange(int minimum, int maximum);
    void setHandleWidth(int width);
    // Stored as given (not clamped); repaints at once and never emits.
    void setValue(int value);
    int currentValue() const { return value; }

signals:
    void valueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void pointerAt(int x);

    SkinImage trackImage;
    SkinImage handleImage;
    int handleWidth = 96;
    int value = 0;
    int minimum = 0;
    int maximum = 100;
};
