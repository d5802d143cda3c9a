#pragma once

#include "ImageWidget.h"

class FilmSource;
class HorizontalSlider;
class ImageButton;
class Slider;

// The Film mode's control bar: open, play, pause, stop, backward, forward and
// the volume button, with the volume slider beside it and the position bar
// under the display. The two sliders are the bar's siblings in its parent.
class FilmBar : public ImageWidget
{
    Q_OBJECT
public:
    FilmBar(FilmSource *film, QWidget *parent);

    // x, y: the bar's place; display: the canvases' area, in the parent.
    void place(int x, int y, const QRect &display);
    void enter();
    void leave();

public slots:
    void openFile();
    void play();
    void pause();
    void stop();
    void backward();
    void forward();
    void playOrPause();

signals:
    // A bar button was used: an open popup closes.
    void used();

private slots:
    void volume();
    void tick();

private:
    FilmSource *film;
    ImageButton *volumeButton = nullptr;
    Slider *volumeSlider = nullptr;
    HorizontalSlider *positionSlider = nullptr;
};
