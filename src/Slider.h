#pragma once

#include <QSlider>

// A QSlider dressed in the skin's groove and handle pictures.
class Slider : public QSlider
{
    Q_OBJECT
public:
    explicit Slider(Qt::Orientation orientation, QWidget *parent = nullptr);

public slots:
    void showOrHide();
};
