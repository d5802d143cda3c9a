/*
 * Runs the Photograph mode's controls: clicks become calls on the photograph source, and the
 * source's signals come back as button and counter state. A step by hand or by the slide show
 * makes the source show a picture, and its photographChanged signal then rewrites the counter. The
 * click handlers emit used() before they act. The slider, its scale, the counter and the thumbnail
 * strip are separate widgets that do not follow the bar, so place() positions them and leave()
 * hides them one by one. All of it starts hidden until enter() shows the bar and the counter.
 */
#include "PhotographBar.h"

#include "Config.h"
#include "HorizontalSlider.h"
#include "ImageButton.h"
#include "ImageCanvas.h"
#include "PhotographSource.h"
#include "Slider.h"
#include "ThumbnailWidget.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>

namespace {
// Slide-show intervals in seconds, indexed by the interval slider's value.
constexpr int SlideSeconds[] = {1, 2, 5, 10, 15, 30};
// Derived from the table, so a new interval also widens the slider's range and the check in
// playIntervalChanged().
constexpr int SlideIntervalCount = int(sizeof(SlideSeconds) / sizeof(SlideSeconds[0]));
} // namespace

PhotographBar::PhotographBar(PhotographSource *photograph, ImageCanvas *canvas, QWidget *parent)
    : ImageWidget(SkinImage(":/icons/Background/PHOTO_CONTROL_BK.png"), parent),
      photograph(photograph)
{
    connect(photograph, &PhotographSource::playDone, this, &PhotographBar::playDone);
    setObjectName("photographBar");
    ImageButton::onBar(this, 20, "ICON_PHOTO_OPEN", tr("Open folder"),
                       &PhotographBar::openDirectory);
    ImageButton::onBar(this, 60, "ICON_PHOTO_BACKWARD", tr("Previous picture"),
                       &PhotographBar::previous);
    slideShow = ImageButton::onBar(this, 100, "ICON_PHOTO_SLIDE", tr("Slide show"),
                                   &PhotographBar::play, true);
    ImageButton::onBar(this, 140, "ICON_PHOTO_FORWARD", tr("Next picture"), &PhotographBar::next);
    thumbnailButton = ImageButton::onBar(this, 180, "ICON_PHOTO_THUMBNIL", tr("Thumbnails"),
                                         &PhotographBar::preview, true);
    intervalButton = ImageButton::onBar(this, 220, "ICON_PHOTO_TIME", tr("Slide show interval"),
                                        &PhotographBar::playInterval, true);
    hide();

    intervalSlider = new Slider(Qt::Horizontal, parent);
    intervalSlider->setObjectName("intervalSlider");
    intervalSlider->setTickPosition(QSlider::TicksBelow);
    intervalSlider->setFixedWidth(160);
    intervalSlider->adjustSize();
    intervalSlider->setPageStep(1);
    intervalSlider->setRange(0, SlideIntervalCount - 1);
    // Position 0 stands for one second, which matches the source's initial interval of 1000 ms, so
    // the two agree before the slider is first moved.
    intervalSlider->setValue(0);
    connect(intervalSlider, &Slider::valueChanged, this, &PhotographBar::playIntervalChanged);
    intervalSlider->hide();

    intervalScale = new ImageButton("TIME_SLIDE_INTERVAL", parent, QPoint(30, 30));
    intervalScale->describe(tr("Seconds between pictures"));
    intervalScale->hide();

    counterLabel = new QLabel(parent);
    counterLabel->setObjectName("counterLabel");
    QFont counterFont("Arial");
    counterFont.setPointSize(15);
    counterLabel->setFont(counterFont);
    QPalette white;
    white.setColor(QPalette::WindowText, Qt::white);
    counterLabel->setPalette(white);
    counterLabel->setText("0/0");
    connect(photograph, &PhotographSource::photographChanged, this, &PhotographBar::idChange);
    counterLabel->hide();

    photoScrollBar =
        new HorizontalSlider(SkinImage(":/icons/Background/PHOTO_SCROLL_BAR.png"), parent);
    photoScrollBar->setObjectName("photoScrollBar");
    photoScrollBar->hide();

    thumbnailStrip = new ThumbnailWidget(photograph, photoScrollBar, canvas);
    thumbnailStrip->setObjectName("thumbnailStrip");
    thumbnailStrip->hide();
}

void PhotographBar::place(int x, int y, const QRect &display)
{
    move(x, y);
    const int besideBar = x + width() + 10;
    const int H = parentWidget()->height();
    intervalSlider->move(besideBar, H - 50);
    placeCounter();
    intervalScale->move(besideBar, H - 32);
    // The strip is placed in the canvas's coordinates and the scroll bar in the parent's. With a
    // display 600 high the strip covers rows 533 to 592 of it, and the scroll bar starts just
    // below the display.
    thumbnailStrip->setGeometry(0, display.height() - 67, display.width(), 60);
    photoScrollBar->setGeometry(display.x(), display.y() + display.height(), display.width() + 2,
                                10);
}

void PhotographBar::enter()
{
    show();
    raise();
    counterLabel->show();
}

void PhotographBar::leave()
{
    hide();
    // Unchecked together with hiding what they open, so that button and widget agree at the next
    // enter(). The slide show button is left alone because a running show goes on in other modes.
    intervalButton->setChecked(false);
    thumbnailButton->setChecked(false);
    for (QWidget *widget : std::initializer_list<QWidget *>{
             intervalSlider, intervalScale, thumbnailStrip, photoScrollBar, counterLabel})
        widget->hide();
}

void PhotographBar::clearThumbnails()
{
    thumbnailStrip->clearTiles();
}

void PhotographBar::openDirectory()
{
    emit used();
    const QString path =
        QFileDialog::getOpenFileName(parentWidget(), QString(), Config::instance()->snapshotPath());
    const QFileInfo chosen(path);
    // A cancelled dialog returns an empty path.
    if (path.isEmpty() || !chosen.dir().exists())
        return;
    // Opening a folder stops the slide show without a playDone signal, so the button is released
    // here. If the chosen file is not a listed picture, the source changes nothing and the button
    // keeps its state.
    if (photograph->openFolder(chosen.dir(), chosen.fileName()))
        slideShow->setChecked(false);
}

void PhotographBar::previous()
{
    emit used();
    photograph->previous();
}

// At the last picture the source shows that one again, whereas the slide show wraps round to the
// first.
void PhotographBar::next()
{
    emit used();
    photograph->next();
}

void PhotographBar::play()
{
    emit used();
    // The click has already toggled the button, so checked means start. stop() emits playDone,
    // which reaches playDone() below and finds the button already released.
    if (slideShow->isChecked())
        photograph->play();
    else
        photograph->stop();
}

void PhotographBar::playDone()
{
    slideShow->setChecked(false);
}

void PhotographBar::preview()
{
    emit used();
    const bool open = thumbnailButton->isChecked();
    thumbnailStrip->setVisible(open);
    photoScrollBar->setVisible(open);
}

void PhotographBar::playInterval()
{
    emit used();
    const bool open = intervalButton->isChecked();
    intervalSlider->setVisible(open);
    intervalScale->setVisible(open);
}

void PhotographBar::playIntervalChanged(int value)
{
    // Position 3 gives 10 seconds, passed on as 10000 ms. A running slide show keeps its old pace
    // until it is started again.
    if (value >= 0 && value < SlideIntervalCount)
        photograph->setInterval(SlideSeconds[value] * 1000);
}

void PhotographBar::idChange(int id)
{
    // Ids count from zero: id 0 of 12 pictures reads "1/12". The new text may differ in width, so
    // the label is placed again.
    counterLabel->setText(QString("%1/%2").arg(id + 1).arg(photograph->count()));
    placeCounter();
}

// The counter keeps its place at the right edge and grows to the left when
// its text needs more than the usual 70 pixels ("1999/2000"), keeping a gap
// to the window's frame.
void PhotographBar::placeCounter()
{
    // A text 50 wide needs 62 and gets the usual 70; one 80 wide gets 92, so in a window 1000 wide
    // the label starts at 908.
    const int w = qMax(CounterWidth, counterLabel->sizeHint().width() + CounterGap);
    const QWidget *window = parentWidget();
    counterLabel->setGeometry(window->width() - w, window->height() - 60, w, 30);
}
