#pragma once

#include "ImageWidget.h"

class HorizontalSlider;
class ImageButton;
class ImageCanvas;
class PhotographSource;
class QLabel;
class Slider;
class ThumbnailWidget;

// The Photograph mode's control bar: open, previous, slide show, next, the
// thumbnail strip's and the interval slider's buttons. The interval slider
// with its scale, the counter and the strip's scroll bar are the bar's
// siblings in its parent; the thumbnail strip lies over the canvas.
class PhotographBar : public ImageWidget
{
    Q_OBJECT
public:
    PhotographBar(PhotographSource *photograph, ImageCanvas *canvas, QWidget *parent);

    // x, y: the bar's place; display: the canvases' area, in the parent.
    void place(int x, int y, const QRect &display);
    void enter();
    void leave();
    void clearThumbnails();
    ImageButton *slideShowButton() const { return slideShow; }

public slots:
    void openDirectory();
    void previous();
    void next();

signals:
    // A bar button was used: an open popup closes.
    void used();

private slots:
    void play();
    void playDone();
    void preview();
    void playInterval();
    void playIntervalChanged(int value);
    void idChange(int id);

private:
    static constexpr int CounterWidth = 70;
    static constexpr int CounterGap = 12;

    void placeCounter();

    PhotographSource *photograph;
    ImageButton *slideShow = nullptr;
    ImageButton *thumbnailButton = nullptr;
    ImageButton *intervalButton = nullptr;
    Slider *intervalSlider = nullptr;
    ImageButton *intervalScale = nullptr;
    QLabel *counterLabel = nullptr;
    HorizontalSlider *photoScrollBar = nullptr;
    ThumbnailWidget *thumbnailStrip = nullptr;
};
