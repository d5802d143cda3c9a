// The control bars of the Film and Photograph modes and the commands behind them.
#include "MainWindow.h"

#include "Config.h"
#include "FilmSource.h"
#include "HorizontalSlider.h"
#include "ImageButton.h"
#include "ImageCanvas.h"
#include "ImageWidget.h"
#include "PhotographSource.h"
#include "Slider.h"
#include "ThumbnailWidget.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>

namespace {
// Slide-show intervals in seconds, indexed by the interval slider's value.
constexpr int SlideSeconds[] = {1, 2, 5, 10, 15, 30};
// Six entries, so valid slider values run from 0 to 5. The slider's range and the check in
// photographPlayIntervalChanged both follow this count when the table grows.
constexpr int SlideIntervalCount = int(sizeof(SlideSeconds) / sizeof(SlideSeconds[0]));
} // namespace

// Places a button on the bar at a fixed height of 5 and ties its click to a slot of this window. A
// checkable button flips before it emits clicked, so handlers that call isChecked() read the new
// state. Callers keep the returned pointer where that state is needed later.
ImageButton *MainWindow::addBarButton(QWidget *bar, int x, const char *icon, Slot clicked,
                                      bool checkable)
{
    auto *button = new ImageButton(icon, bar, QPoint(x, 5));
    button->setCheckable(checkable);
    connect(button, &ImageButton::clicked, this, clicked);
    return button;
}

// The film source must exist before this runs, because the sliders and the tick are connected to
// it. Both sliders are children of the window, not of the bar, so hiding the bar does not hide
// them.
void MainWindow::createFilmBar()
{
    filmBar = new ImageWidget(QImage(":/icons/Background/FILM_CONTROL_BK.png"), this);
    filmBar->setObjectName("filmBar");
    addBarButton(filmBar, 20, "ICON_FILM_OPEN", &MainWindow::filmOpenFile);
    addBarButton(filmBar, 60, "ICON_FILM_PLAY", &MainWindow::filmPlay);
    addBarButton(filmBar, 100, "ICON_FILM_PAUSE", &MainWindow::filmPause);
    addBarButton(filmBar, 140, "ICON_FILM_STOP", &MainWindow::filmStop);
    addBarButton(filmBar, 180, "ICON_FILM_BACKWARD", &MainWindow::filmBackward);
    addBarButton(filmBar, 220, "ICON_FILM_FORWARD", &MainWindow::filmForward);
    volumeButton = addBarButton(filmBar, 260, "ICON_FILM_VOLUME", &MainWindow::filmVolume, true);
    filmBar->hide();

    volumeSlider = new Slider(Qt::Vertical, this);
    volumeSlider->setObjectName("volumeSlider");
    volumeSlider->setFixedSize(QImage(":/icons/Background/POP_VOL_BK.png").size());
    volumeSlider->setRange(1, 100);
    // Set before the connection below, so this starting value is not sent to the film source.
    volumeSlider->setValue(100);
    connect(volumeSlider, &Slider::valueChanged, film, &FilmSource::setVolume);
    volumeSlider->hide();

    positionSlider = new HorizontalSlider(QImage(":/icons/Background/FILM_SCROLL_BAR.png"), this);
    positionSlider->setObjectName("positionSlider");
    positionSlider->setHandleWidth(22);
    positionSlider->setRange(0, 100);
    connect(positionSlider, &HorizontalSlider::valueChanged, film, &FilmSource::setPosition);
    positionSlider->hide();

    connect(film, &FilmSource::tick, this, &MainWindow::filmTick);
}

// Needs the photograph source and the Photograph canvas to exist already: one is a signal's
// sender, the other is handed to the thumbnail strip. As with the film bar, the extra controls
// start hidden and are shown separately from the bar.
void MainWindow::createPhotographBar()
{
    photographBar = new ImageWidget(QImage(":/icons/Background/PHOTO_CONTROL_BK.png"), this);
    photographBar->setObjectName("photographBar");
    addBarButton(photographBar, 20, "ICON_PHOTO_OPEN", &MainWindow::photographOpenDirectory);
    addBarButton(photographBar, 60, "ICON_PHOTO_BACKWARD", &MainWindow::photographPrevious);
    slideShowButton =
        addBarButton(photographBar, 100, "ICON_PHOTO_SLIDE", &MainWindow::photographPlay, true);
    addBarButton(photographBar, 140, "ICON_PHOTO_FORWARD", &MainWindow::photographNext);
    thumbnailButton = addBarButton(photographBar, 180, "ICON_PHOTO_THUMBNIL",
                                   &MainWindow::photographPreview, true);
    intervalButton = addBarButton(photographBar, 220, "ICON_PHOTO_TIME",
                                  &MainWindow::photographPlayInterval, true);
    photographBar->hide();

    intervalSlider = new Slider(Qt::Horizontal, this);
    intervalSlider->setObjectName("intervalSlider");
    intervalSlider->setTickPosition(QSlider::TicksBelow);
    intervalSlider->setFixedWidth(160);
    intervalSlider->adjustSize();
    // A slider's default page step is 10, which would jump across all six intervals at once. With
    // 1, each page step moves to the neighbouring interval.
    intervalSlider->setPageStep(1);
    // The value is an index into SlideSeconds, not a time: 0 means 1 second and 5 means 30.
    intervalSlider->setRange(0, SlideIntervalCount - 1);
    intervalSlider->setValue(0);
    connect(intervalSlider, &Slider::valueChanged, this,
            &MainWindow::photographPlayIntervalChanged);
    intervalSlider->hide();

    intervalScale = new ImageButton("TIME_SLIDE_INTERVAL", this, QPoint(30, 30));
    intervalScale->hide();

    counterLabel = new QLabel(this);
    counterLabel->setObjectName("counterLabel");
    QFont counterFont("Arial");
    counterFont.setPointSize(15);
    counterLabel->setFont(counterFont);
    QPalette white;
    white.setColor(QPalette::WindowText, Qt::white);
    counterLabel->setPalette(white);
    // Stands until the first photographChanged signal makes photographIdChange write real numbers.
    counterLabel->setText("0/0");
    connect(photograph, &PhotographSource::photographChanged, this,
            &MainWindow::photographIdChange);
    counterLabel->hide();

    photoScrollBar = new HorizontalSlider(QImage(":/icons/Background/PHOTO_SCROLL_BAR.png"), this);
    photoScrollBar->setObjectName("photoScrollBar");
    photoScrollBar->hide();

    // The strip takes the scroll bar as an argument, so the bar has to be created first.
    thumbnailStrip = new ThumbnailWidget(photograph, photoScrollBar, canvases[Photograph]);
    thumbnailStrip->setObjectName("thumbnailStrip");
    thumbnailStrip->hide();
}

// A cancelled dialog returns an empty path, and a path that is not an existing file is refused
// too. In both cases the film already loaded is left alone.
void MainWindow::filmOpenFile()
{
    closePopup();
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), Config::instance()->recordPath(), "AVI Files (*.avi);;WMV Files (*.wmv)");
    if (!path.isEmpty() && QFileInfo(path).isFile())
        film->openFile(path);
}

void MainWindow::filmPlay()
{
    closePopup();
    film->play();
}

void MainWindow::filmPause()
{
    closePopup();
    film->pause();
}

void MainWindow::filmStop()
{
    closePopup();
    film->stop();
}

void MainWindow::filmBackward()
{
    closePopup();
    film->backward();
}

void MainWindow::filmForward()
{
    closePopup();
    film->forward();
}

void MainWindow::filmVolume()
{
    closePopup();
    volumeSlider->setVisible(volumeButton->isChecked());
    // The slider shares its parent with the window's other widgets, so it is raised to keep them
    // from covering it.
    volumeSlider->raise();
}

// The position is passed on unscaled, so it has to be in the slider's own units, 0 to 100.
void MainWindow::filmTick()
{
    positionSlider->setValue(film->position());
}

// The user picks one picture, but its whole folder is opened, with the picture's name passed
// along. Picking b.png hands over the folder and "b.png".
void MainWindow::photographOpenDirectory()
{
    closePopup();
    const QString path =
        QFileDialog::getOpenFileName(this, QString(), Config::instance()->snapshotPath());
    const QFileInfo chosen(path);
    // The empty path of a cancelled dialog needs its own test: QFileInfo would give the working
    // folder for it, and that exists.
    if (path.isEmpty() || !chosen.dir().exists())
        return;
    // The slide-show button is released only when the folder was opened; after a failed open it
    // keeps its state. setChecked emits no clicked signal, so photographPlay does not run.
    if (photograph->openFolder(chosen.dir(), chosen.fileName()))
        slideShowButton->setChecked(false);
}

// The counter is not touched here; it follows the source's photographChanged signal through
// photographIdChange.
void MainWindow::photographPrevious()
{
    closePopup();
    photograph->previous();
}

void MainWindow::photographNext()
{
    closePopup();
    photograph->next();
}

// One button starts and stops the show: its new checked state decides which.
void MainWindow::photographPlay()
{
    closePopup();
    if (slideShowButton->isChecked())
        photograph->play();
    else
        photograph->stop();
}

// Only the button is released. As this emits no clicked signal, the source gets no stop() call
// from here.
void MainWindow::photographPlayDone()
{
    slideShowButton->setChecked(false);
}

// The strip and its scroll bar are separate widgets, so both must follow the button or one would
// stay behind alone.
void MainWindow::photographPreview()
{
    closePopup();
    const bool open = thumbnailButton->isChecked();
    thumbnailStrip->setVisible(open);
    photoScrollBar->setVisible(open);
}

// The slider and the picture of its scale are separate widgets too, and are shown and hidden
// together.
void MainWindow::photographPlayInterval()
{
    closePopup();
    const bool open = intervalButton->isChecked();
    intervalSlider->setVisible(open);
    intervalScale->setVisible(open);
}

// Turns the index into milliseconds: value 3 selects 10 seconds and sets 10000. The range check
// keeps any other value from reading outside the table.
void MainWindow::photographPlayIntervalChanged(int value)
{
    if (value >= 0 && value < SlideIntervalCount)
        photograph->setInterval(SlideSeconds[value] * 1000);
}

// Ids count from zero and the label from one: id 0 of 12 photographs reads "1/12". An id of -1
// with a count of 0 would read "0/0", like the starting text.
void MainWindow::photographIdChange(int id)
{
    counterLabel->setText(QString("%1/%2").arg(id + 1).arg(photograph->count()));
}
