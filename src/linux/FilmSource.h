#pragma once

#include "FilmPipeline.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class ICaptureCB;

// Plays a video file in the Film mode: pictures go to the film canvas through
// the hand-off element, sound to the sound card. Fast play and rewind are done
// by seeking from a 100 ms tick. This is the transport the film bar drives;
// the graph that plays the file is a FilmPipeline.
//
// Times are kept in media time (100 ns units) as the control bar's arithmetic
// expects; GStreamer's nanoseconds are converted where they are queried or
// sought.
class FilmSource : public QObject
{
    Q_OBJECT
public:
    static constexpr int SpeedCount = 8;
    static const int speedTable[SpeedCount];

    // audioSink: the element factory that plays the sound.
    explicit FilmSource(ICaptureCB *callback, QObject *parent = nullptr,
                        const char *audioSink = "autoaudiosink");
    ~FilmSource() override;

    bool openFile(const QString &path);
    void closeFile();
    void play();
    void pause();
    void stop();
    void backward();
    void forward();
    // Percent of the duration; 0 for a film of no length.
    int position();
    void activate();
    void deactivate();

    bool isOpened() const { return opened; }
    bool isStarted() const { return started; }
    // Playing or playing fast, as opposed to paused, stopped or ended. An
    // ended film keeps its tick but is not playing: play starts it again.
    bool isPlaying() const { return started && tickTimer.isActive(); }
    bool hasSound() const { return playback.hasSound(); }
    int speed() const { return speedTable[speedIndex]; }
    qint64 duration() const;
    // The gain the sound is played with (1 is full); 0 without sound.
    double outputGain() const;

signals:
    void tick();
    // An open film was asked for: isOpened() says whether one is open now.
    void openedChanged();

public slots:
    void setPosition(int position);
    // 0 (silence) to 100 (full).
    void setVolume(int volume);
    void tickEvent();

private:
    qint64 currentPosition(); // media time
    void seekTo(qint64 mediaTime);

    ICaptureCB *callback; // not owned
    FilmPipeline playback;
    bool opened = false;
    bool started = false;
    int speedIndex = 1;
    QTimer tickTimer;
    QElapsedTimer speedClock;
};
