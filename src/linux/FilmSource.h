#pragma once

#include "GstPtr.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>

class GstBusWatch;
class ICaptureCB;

// Plays a video file in the Film mode: pictures go to the film canvas through
// the hand-off element, sound to the sound card. Fast play and rewind are done
// by seeking from a 100 ms tick.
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
    // Playing or playing fast, as opposed to paused, stopped or ended.
    bool isPlaying() const { return tickTimer.isActive(); }
    bool hasSound() const { return sound; }
    int speed() const { return speedTable[speedIndex]; }
    qint64 duration() const { return filmDuration; }
    // The gain the sound is played with (1 is full); 0 without sound.
    double outputGain() const;

signals:
    void tick();

public slots:
    void setPosition(int position);
    void setVolume(int volume);
    void tickEvent();

private:
    enum class Opening
    {
        Playable,
        SoundFailed,
        Refused
    };

    Opening build(const QString &path, bool withSound);
    Opening waitForFirstFrame();
    void releaseGraph();
    void handleBusMessage(GstMessage *message);
    void runGraph();
    void pauseGraph();
    qint64 currentPosition(); // media time
    void seekTo(qint64 mediaTime);
    void sendSeek();
    void handleDecodedPad(GstPad *pad);
    void noMorePads();

    ICaptureCB *callback; // not owned
    const char *audioSinkFactory;
    GstObjectPtr<GstElement> filmGrabber;
    bool opened = false;
    bool started = false;
    bool sound = false;
    int speedIndex = 1;
    qint64 filmDuration = 0;
    QTimer tickTimer;
    QElapsedTimer speedClock;

    GstObjectPtr<GstElement> pipeline;
    GstObjectPtr<GstElement> videoSink;
    GstObjectPtr<GstElement> soundBranch; // added once the file shows a sound stream
    GstObjectPtr<GstElement> volumeControl;
    GstObjectPtr<GstPad> videoInput;
    std::unique_ptr<GstBusWatch> busWatch;
    // Written by the demuxer's streaming thread while the file is opened.
    std::atomic<bool> videoLinked{false};
    std::atomic<bool> soundLinked{false};
    // A flushing seek has not delivered its picture yet.
    bool seekPending = false;
    // A newer target came while a seek was pending; it follows that seek.
    bool seekQueued = false;
    qint64 seekTarget = 0;
    bool reachedEnd = false;
};
