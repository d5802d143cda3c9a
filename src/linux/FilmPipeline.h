#pragma once

#include "GstPtr.h"

#include <QString>

#include <atomic>
#include <memory>

class GstBusWatch;
class ICaptureCB;

// The GStreamer graph that plays one film: the file's demuxer and decoders,
// the picture branch through the hand-off element to a clocked sink, and the
// sound branch with its volume. Times are GStreamer's nanoseconds.
//
// Seeks are flushing and go one at a time: the newest target waits for the
// pending seek's picture. The end of the film and playback errors are read
// from the bus on the owner's thread and reported by hasReachedEnd().
class FilmPipeline
{
public:
    // callback: the canvas the pictures go to (not owned). audioSink: the
    // element factory that plays the sound.
    FilmPipeline(ICaptureCB *callback, const char *audioSink);
    ~FilmPipeline();
    FilmPipeline(const FilmPipeline &) = delete;
    FilmPipeline &operator=(const FilmPipeline &) = delete;

    // Builds the graph for the file and waits, paused, for its first picture
    // on the canvas. A file whose sound cannot play is opened silent. False
    // (and no graph) for a file that shows no picture.
    bool open(const QString &path);
    void release();
    void run();
    void pause();

    // 0 for a film of unknown length.
    qint64 duration() const { return length; }
    // While a seek is pending, its target.
    qint64 position();
    void seek(qint64 ns);
    bool isSeekPending() const { return seekPending; }
    // The film ended or failed since the last seek.
    bool hasReachedEnd() const { return reachedEnd; }

    bool hasSound() const { return sound; }
    // 1 is full; without sound nothing is set and the gain is 0.
    void setGain(double gain);
    double gain() const;

private:
    enum class Opening
    {
        Playable,
        SoundFailed,
        Refused
    };

    Opening build(const QString &path, bool withSound);
    Opening waitForFirstFrame();
    void handleBusMessage(GstMessage *message);
    void sendSeek();
    void handleDecodedPad(GstPad *pad);
    void noMorePads();

    const char *audioSinkFactory;
    GstObjectPtr<GstElement> filmGrabber;
    GstObjectPtr<GstElement> pipeline;
    GstObjectPtr<GstElement> videoSink;
    GstObjectPtr<GstElement> soundBranch; // added once the file shows a sound stream
    GstObjectPtr<GstElement> volumeControl;
    GstObjectPtr<GstPad> videoInput;
    std::unique_ptr<GstBusWatch> busWatch;
    // Written by the demuxer's streaming thread while the file is opened.
    std::atomic<bool> videoLinked{false};
    std::atomic<bool> soundLinked{false};
    bool sound = false;
    qint64 length = 0;
    // A flushing seek has not delivered its picture yet.
    bool seekPending = false;
    // A newer target came while a seek was pending; it follows that seek.
    bool seekQueued = false;
    qint64 seekTarget = 0;
    bool reachedEnd = false;
};
