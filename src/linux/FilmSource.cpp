#include "FilmSource.h"

#include "ICaptureCB.h"

const int FilmSource::speedTable[FilmSource::SpeedCount] = {-2, 1, 2, 4, 8, 16, 32, 100};

namespace {

constexpr qint64 NsPerMediaUnit = 100;
constexpr qint64 MediaUnitsPerMs = 10000;

} // namespace

FilmSource::FilmSource(ICaptureCB *callback, QObject *parent, const char *audioSink)
    : QObject(parent), callback(callback), playback(callback, audioSink)
{
    tickTimer.setInterval(100);
    connect(&tickTimer, &QTimer::timeout, this, &FilmSource::tickEvent);
    speedClock.start();
}

FilmSource::~FilmSource()
{
    closeFile();
}

bool FilmSource::openFile(const QString &path)
{
    closeFile();
    if (!playback.open(path)) {
        emit openedChanged(); // the film before is closed all the same
        return false;
    }
    // A new film starts at normal speed: a fast-play factor left from the last
    // film would otherwise step the new one by seeks while it runs.
    speedIndex = 1;
    playback.run();
    opened = true;
    started = true;
    tickTimer.start();
    emit openedChanged();
    return true;
}

void FilmSource::closeFile()
{
    playback.release();
    opened = false;
    started = false;
    tickTimer.stop();
}

qint64 FilmSource::duration() const
{
    return playback.duration() / NsPerMediaUnit;
}

qint64 FilmSource::currentPosition()
{
    return playback.position() / NsPerMediaUnit;
}

void FilmSource::seekTo(qint64 mediaTime)
{
    playback.seek(mediaTime * NsPerMediaUnit);
}

void FilmSource::play()
{
    if (!opened)
        return;
    speedIndex = 1;
    started = true;
    playback.run();
    tickTimer.start();
    speedClock.restart();
    // The arriving pictures repaint the canvas now.
    callback->stopRefresh();
}

void FilmSource::pause()
{
    if (!opened)
        return;
    playback.pause();
    tickTimer.stop();
    callback->startRefresh();
}

void FilmSource::stop()
{
    if (!opened)
        return;
    playback.pause();
    seekTo(0);
    emit tick();
    tickTimer.stop();
    callback->startRefresh();
}

void FilmSource::backward()
{
    if (!started)
        return;
    speedIndex = qMax(speedIndex - 1, 0);
    if (speed() == 1) {
        playback.run();
    } else {
        playback.pause();
        speedClock.restart();
    }
}

void FilmSource::forward()
{
    if (!started)
        return;
    speedIndex = qMin(speedIndex + 1, SpeedCount - 1);
    if (speed() == 1) {
        playback.run();
    } else {
        playback.pause();
        speedClock.restart();
    }
}

void FilmSource::tickEvent()
{
    const qint64 filmDuration = duration();
    qint64 position = currentPosition();
    // Fast play steps by seeking; while a seek is still looking for its
    // picture this tick is skipped and the next one covers the time.
    if (started && speed() != 1 && !playback.isSeekPending() && speedClock.elapsed() >= 100) {
        position += speedClock.elapsed() * speed() * MediaUnitsPerMs;
        speedClock.restart();
        if (position >= 0 && position < filmDuration)
            seekTo(position);
    }
    // A film of unknown length ends only by its end of stream.
    const bool pastEnd = filmDuration > 0 && position >= filmDuration;
    if (playback.hasReachedEnd() || position < 0 || pastEnd) {
        started = false;
        playback.pause();
        seekTo(0);
        callback->startRefresh();
    }
    emit tick();
}

void FilmSource::setPosition(int position)
{
    if (!opened)
        return;
    seekTo(qint64(duration() * (position / 100.0)));
}

int FilmSource::position()
{
    const qint64 filmDuration = duration();
    if (filmDuration <= 0)
        return 0;
    return int(double(currentPosition()) / double(filmDuration) * 100.0);
}

void FilmSource::setVolume(int volume)
{
    // The gain grows with the cube of the share, so that equal moves of the
    // slider sound about equally loud anywhere on its travel: half way is
    // -18 dB, a tenth -60 dB. Steps of a decibel each would leave most of the
    // travel silent.
    const double share = qBound(0, volume, 100) / 100.0;
    playback.setGain(share * share * share);
}

double FilmSource::outputGain() const
{
    return playback.gain();
}

void FilmSource::activate()
{
    callback->startRefresh();
}

void FilmSource::deactivate()
{
    if (opened)
        pause();
    callback->stopRefresh();
}
