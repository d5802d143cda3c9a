/*
 * Turns button clicks into calls on the film and keeps two sliders beside the bar in step with it.
 * The button slots emit used before they act; the sliders send their values straight to the film,
 * and the film's tick brings its position back to the position bar. As the sliders are not the
 * bar's children, place, enter and leave have to move, show and hide them separately.
 */
#include "FilmBar.h"

#include "Config.h"
#include "FilmSource.h"
#include "HorizontalSlider.h"
#include "ImageButton.h"
#include "Slider.h"

#include <QFileDialog>
#include <QFileInfo>

FilmBar::FilmBar(FilmSource *film, QWidget *parent)
    : ImageWidget(SkinImage(":/icons/Background/FILM_CONTROL_BK.png"), parent), film(film)
{
    setObjectName("filmBar");
    ImageButton::onBar(this, 20, "ICON_FILM_OPEN", tr("Open film"), &FilmBar::openFile);
    ImageButton::onBar(this, 60, "ICON_FILM_PLAY", tr("Play"), &FilmBar::play);
    ImageButton::onBar(this, 100, "ICON_FILM_PAUSE", tr("Pause"), &FilmBar::pause);
    ImageButton::onBar(this, 140, "ICON_FILM_STOP", tr("Stop"), &FilmBar::stop);
    ImageButton::onBar(this, 180, "ICON_FILM_BACKWARD", tr("Backward"), &FilmBar::backward);
    ImageButton::onBar(this, 220, "ICON_FILM_FORWARD", tr("Forward"), &FilmBar::forward);
    volumeButton =
        ImageButton::onBar(this, 260, "ICON_FILM_VOLUME", tr("Volume"), &FilmBar::volume, true);
    hide();

    volumeSlider = new Slider(Qt::Vertical, parent);
    volumeSlider->setObjectName("volumeSlider");
    volumeSlider->setFixedSize(SkinImage(":/icons/Background/POP_VOL_BK.png").size());
    volumeSlider->setRange(1, 100);
    volumeSlider->setValue(100);
    // Connected after the starting value is set, so building the bar sends no volume to the film.
    connect(volumeSlider, &Slider::valueChanged, film, &FilmSource::setVolume);
    volumeSlider->hide();

    positionSlider =
        new HorizontalSlider(SkinImage(":/icons/Background/FILM_SCROLL_BAR.png"), parent);
    positionSlider->setObjectName("positionSlider");
    positionSlider->setHandleWidth(22);
    positionSlider->setRange(0, 100);
    connect(positionSlider, &HorizontalSlider::valueChanged, film, &FilmSource::setPosition);
    positionSlider->hide();

    connect(film, &FilmSource::tick, this, &FilmBar::tick);
}

void FilmBar::place(int x, int y, const QRect &display)
{
    move(x, y);
    // The slider stands to the right of the bar with their bottom edges level: a bar at y 600 and
    // 40 high puts a slider 120 high at y 520.
    volumeSlider->move(x + width(), y + height() - volumeSlider->height());
    positionSlider->setGeometry(display.x(), display.y() + display.height(), display.width() + 2,
                                10);
}

void FilmBar::enter()
{
    show();
    raise();
    positionSlider->show();
}

void FilmBar::leave()
{
    hide();
    // Unchecked together with hiding the slider, so that on the next enter the button does not
    // look pressed with no slider showing.
    volumeButton->setChecked(false);
    volumeSlider->hide();
    positionSlider->hide();
}

void FilmBar::openFile()
{
    // Emitted before the file dialog, which blocks here until it is closed.
    emit used();
    const QString path =
        QFileDialog::getOpenFileName(parentWidget(), QString(), Config::instance()->recordPath(),
                                     "AVI Files (*.avi);;WMV Files (*.wmv)");
    // The path is empty when the dialog is cancelled; the film then stays as it is.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        film->openFile(path);
}

void FilmBar::play()
{
    emit used();
    film->play();
}

void FilmBar::pause()
{
    emit used();
    film->pause();
}

void FilmBar::stop()
{
    emit used();
    film->stop();
}

void FilmBar::backward()
{
    emit used();
    film->backward();
}

void FilmBar::forward()
{
    emit used();
    film->forward();
}

void FilmBar::playOrPause()
{
    // Goes through the bar's own slots, so used is emitted here too.
    film->isPlaying() ? pause() : play();
}

void FilmBar::volume()
{
    emit used();
    volumeSlider->setVisible(volumeButton->isChecked());
    volumeSlider->raise();
}

void FilmBar::tick()
{
    positionSlider->setValue(film->position());
}
