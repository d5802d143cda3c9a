/*
 * Styles both orientations with one sheet, sharing the handle picture, and adds a visibility
 * toggle.
 */
#include "Slider.h"

Slider::Slider(Qt::Orientation orientation, QWidget *parent) : QSlider(orientation, parent)
{
    setStyleSheet("QSlider::groove:horizontal {  border-image: "
                  "url(:/icons/Background/TIME_SLIDE_BK_1.png);}"
                  "QSlider::handle:horizontal {  image: "
                  "url(:/icons/Background/TIME_SLIDE_ADJUSTMENT.png);}"
                  "QSlider::groove:vertical {  border-image: "
                  "url(:/icons/Background/POP_VOL_BK.png);  border-width: 10px}"
                  "QSlider::handle:vertical {  image: "
                  "url(:/icons/Background/TIME_SLIDE_ADJUSTMENT.png);}");
}

void Slider::showOrHide()
{
    // isHidden reflects the slider's own state, whereas isVisible is also false while a parent is
    // hidden.
    setVisible(isHidden());
}
