#include "FilmSource.h"

#include "GstBusWatch.h"
#include "GstTransformFilter.h"
#include "ICaptureCB.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>

#include <gst/base/gstbasesink.h>

#include <cmath>

const int FilmSource::speedTable[FilmSource::SpeedCount] = {-2, 1, 2, 4, 8, 16, 32, 100};

namespace {

constexpr qint64 NsPerMediaUnit = 100;
constexpr qint64 MediaUnitsPerMs = 10000;
// A file that shows no picture within this time is refused.
constexpr qint64 OpenTimeoutMs = 10000;
// Posted on the bus when the demuxer has shown every stream and none was video.
const char *const NoVideoMessage = "film-no-video";

GstElement *addNew(GstBin *bin, const char *factory, const char *name = nullptr)
{
    GstElement *element = gst_element_factory_make(factory, name);
    if (!element) {
        qDebug("GStreamer element %s is missing", factory);
        return nullptr;
    }
    gst_bin_add(bin, element);
    return element;
}

// The sound branch, ending in the given sink, as one bin with a sink pad; null
// (with a debug line) if one of its elements is missing.
GstObjectPtr<GstElement> makeSoundBranch(const char *sinkFactory, GstElement **volume)
{
    GstObjectPtr<GstElement> bin = adoptFloating(gst_bin_new("Audio Renderer"));
    GstBin *b = GST_BIN(bin.get());
    GstElement *convert = addNew(b, "audioconvert");
    GstElement *resample = addNew(b, "audioresample");
    *volume = addNew(b, "volume", "Volume");
    GstElement *sink = addNew(b, sinkFactory, "Audio Sink");
    if (!convert || !resample || !*volume || !sink ||
        !gst_element_link_many(convert, resample, *volume, sink, nullptr))
        return nullptr;
    GstObjectPtr<GstPad> input(gst_element_get_static_pad(convert, "sink"));
    gst_element_add_pad(bin.get(), gst_ghost_pad_new("sink", input.get()));
    return bin;
}

} // namespace

FilmSource::FilmSource(ICaptureCB *callback, QObject *parent, const char *audioSink)
    : QObject(parent), callback(callback), audioSinkFactory(audioSink),
      filmGrabber(adoptFloating(GstTransformFilter::create(callback, Film)))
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
    Opening result = build(path, true);
    if (result == Opening::SoundFailed) {
        qDebug("film sound cannot play, playing silent");
        result = build(path, false);
    }
    if (result != Opening::Playable) {
        releaseGraph();
        return false;
    }
    sound = soundLinked;
    gint64 length = 0;
    filmDuration =
        gst_element_query_duration(pipeline.get(), GST_FORMAT_TIME, &length) && length > 0
            ? length / NsPerMediaUnit
            : 0;
    busWatch = std::make_unique<GstBusWatch>(
        pipeline.get(), [this](GstMessage *message) { handleBusMessage(message); });
    // A new film starts at normal speed: a fast-play factor left from the last
    // film would otherwise step the new one by seeks while it runs.
    speedIndex = 1;
    runGraph();
    opened = true;
    started = true;
    tickTimer.start();
    return true;
}

FilmSource::Opening FilmSource::build(const QString &path, bool withSound)
{
    releaseGraph();
    pipeline = adoptFloating(gst_pipeline_new("Film Playback"));
    if (!pipeline)
        return Opening::Refused;
    GstBin *bin = GST_BIN(pipeline.get());
    GstElement *source = addNew(bin, "filesrc", "Source Filter");
    GstElement *splitter = addNew(bin, "decodebin", "Splitter");
    GstElement *convert = addNew(bin, "videoconvert");
    GstElement *format = addNew(bin, "capsfilter");
    GstElement *renderer = addNew(bin, "fakesink", "Video Renderer");
    if (!source || !splitter || !convert || !format || !renderer)
        return Opening::Refused;
    gst_bin_add(bin, filmGrabber.get());
    g_object_set(source, "location", QFile::encodeName(path).constData(), nullptr);
    GstCapsPtr bgrx(gst_caps_from_string("video/x-raw, format=(string)BGRx"));
    g_object_set(format, "caps", bgrx.get(), nullptr);
    // Pictures come at the film's pace, not as fast as they decode.
    g_object_set(renderer, "sync", TRUE, nullptr);
    if (!gst_element_link(source, splitter) ||
        !gst_element_link_many(convert, format, filmGrabber.get(), renderer, nullptr))
        return Opening::Refused;
    videoInput.reset(gst_element_get_static_pad(convert, "sink"));
    videoSink.reset(GST_ELEMENT(gst_object_ref(renderer)));
    if (withSound) {
        GstElement *volume = nullptr;
        soundBranch = makeSoundBranch(audioSinkFactory, &volume);
        if (soundBranch)
            volumeControl.reset(GST_ELEMENT(gst_object_ref(volume)));
    }
    g_signal_connect(splitter, "pad-added",
                     G_CALLBACK(+[](GstElement *, GstPad *pad, gpointer self) {
                         static_cast<FilmSource *>(self)->handleDecodedPad(pad);
                     }),
                     this);
    g_signal_connect(splitter, "no-more-pads", G_CALLBACK(+[](GstElement *, gpointer self) {
                         static_cast<FilmSource *>(self)->noMorePads();
                     }),
                     this);
    return waitForFirstFrame();
}

// Runs on the demuxer's streaming thread: joins the first video stream to the
// picture branch and the first sound stream to the sound branch.
void FilmSource::handleDecodedPad(GstPad *pad)
{
    GstCapsPtr caps(gst_pad_get_current_caps(pad));
    if (!caps)
        caps.reset(gst_pad_query_caps(pad, nullptr));
    if (!caps || gst_caps_is_empty(caps.get()))
        return;
    const QByteArray kind = gst_structure_get_name(gst_caps_get_structure(caps.get(), 0));
    if (kind.startsWith("video/") && !videoLinked) {
        videoLinked = gst_pad_link(pad, videoInput.get()) == GST_PAD_LINK_OK;
    } else if (kind.startsWith("audio/") && soundBranch && !soundLinked) {
        gst_bin_add(GST_BIN(pipeline.get()), soundBranch.get());
        gst_element_sync_state_with_parent(soundBranch.get());
        GstObjectPtr<GstPad> input(gst_element_get_static_pad(soundBranch.get(), "sink"));
        soundLinked = gst_pad_link(pad, input.get()) == GST_PAD_LINK_OK;
    }
}

// Streaming thread: a file without a picture stream is refused at once rather
// than after the opening times out.
void FilmSource::noMorePads()
{
    if (!videoLinked)
        gst_element_post_message(
            pipeline.get(), gst_message_new_application(GST_OBJECT(pipeline.get()),
                                                        gst_structure_new_empty(NoVideoMessage)));
}

// Pauses the new graph and waits until its first picture has reached the
// canvas: a file that gets there is playable.
FilmSource::Opening FilmSource::waitForFirstFrame()
{
    GstTransformFilter::setUpDone();
    const bool failed =
        gst_element_set_state(pipeline.get(), GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE;
    GstObjectPtr<GstBus> bus(gst_element_get_bus(pipeline.get()));
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // After a failed state change only the error already posted is read.
        const qint64 remaining = failed ? 0 : OpenTimeoutMs - clock.elapsed();
        GstMessage *message = gst_bus_timed_pop_filtered(
            bus.get(), GstClockTime(qMax<qint64>(remaining, 0)) * GST_MSECOND,
            GstMessageType(GST_MESSAGE_ERROR | GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_APPLICATION));
        if (!message) {
            qDebug("film refused: no picture within %lld ms", OpenTimeoutMs);
            return Opening::Refused;
        }
        std::unique_ptr<GstMessage, decltype(&gst_message_unref)> owned(message, gst_message_unref);
        switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ERROR: {
            GError *error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            qDebug("film opening error: %s", error ? error->message : "unknown error");
            g_clear_error(&error);
            const bool fromSound =
                soundBranch &&
                gst_object_has_as_ancestor(GST_MESSAGE_SRC(message), GST_OBJECT(soundBranch.get()));
            return fromSound ? Opening::SoundFailed : Opening::Refused;
        }
        case GST_MESSAGE_APPLICATION:
            if (gst_message_has_name(message, NoVideoMessage)) {
                qDebug("film refused: no video stream");
                return Opening::Refused;
            }
            break;
        case GST_MESSAGE_ASYNC_DONE: {
            // A file that prerolls without a picture (an empty video stream) is bad.
            GstSample *sample = gst_base_sink_get_last_sample(GST_BASE_SINK(videoSink.get()));
            if (!sample) {
                qDebug("film refused: no picture");
                return Opening::Refused;
            }
            gst_sample_unref(sample);
            return Opening::Playable;
        }
        default:
            break;
        }
    }
}

void FilmSource::releaseGraph()
{
    busWatch.reset();
    if (pipeline) {
        gst_element_set_state(pipeline.get(), GST_STATE_NULL);
        // The grabber outlives the graph and joins the next one.
        if (GST_OBJECT_PARENT(filmGrabber.get()) == GST_OBJECT(pipeline.get()))
            gst_bin_remove(GST_BIN(pipeline.get()), filmGrabber.get());
    }
    videoInput.reset();
    videoSink.reset();
    volumeControl.reset();
    soundBranch.reset();
    pipeline.reset();
    videoLinked = false;
    soundLinked = false;
    sound = false;
    filmDuration = 0;
    seekPending = false;
    seekQueued = false;
    seekTarget = 0;
    reachedEnd = false;
}

void FilmSource::closeFile()
{
    releaseGraph();
    opened = false;
    started = false;
    tickTimer.stop();
}

void FilmSource::handleBusMessage(GstMessage *message)
{
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ASYNC_DONE:
        seekPending = false;
        if (seekQueued)
            sendSeek();
        break;
    case GST_MESSAGE_EOS:
        reachedEnd = true;
        break;
    case GST_MESSAGE_ERROR: {
        GError *error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        qDebug("film playback error: %s", error ? error->message : "unknown error");
        g_clear_error(&error);
        // Treated as the end of the film: the next tick rewinds and pauses.
        // No picture follows, so no seek is waited for any more.
        reachedEnd = true;
        seekPending = false;
        break;
    }
    default:
        break;
    }
}

void FilmSource::runGraph()
{
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
}

void FilmSource::pauseGraph()
{
    gst_element_set_state(pipeline.get(), GST_STATE_PAUSED);
}

qint64 FilmSource::currentPosition()
{
    // Until a seek has delivered its picture the graph may still report the
    // old position; the target is where the film is going to be.
    gint64 ns = 0;
    if (seekPending || !gst_element_query_position(pipeline.get(), GST_FORMAT_TIME, &ns))
        return seekTarget;
    return ns / NsPerMediaUnit;
}

void FilmSource::seekTo(qint64 mediaTime)
{
    reachedEnd = false;
    seekTarget = mediaTime;
    // One seek at a time: a flushing seek sent while the last one is still
    // prerolling can be lost along with it, so only the newest target waits.
    if (seekPending)
        seekQueued = true;
    else
        sendSeek();
}

void FilmSource::sendSeek()
{
    seekQueued = false;
    // A flushing seek always ends in an ASYNC_DONE on the bus, which clears
    // the pending flag.
    seekPending = gst_element_seek_simple(
        pipeline.get(), GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
        seekTarget * NsPerMediaUnit);
}

void FilmSource::play()
{
    if (!opened)
        return;
    speedIndex = 1;
    started = true;
    runGraph();
    tickTimer.start();
    speedClock.restart();
    // The arriving pictures repaint the canvas now.
    callback->stopRefresh();
}

void FilmSource::pause()
{
    if (!opened)
        return;
    pauseGraph();
    tickTimer.stop();
    callback->startRefresh();
}

void FilmSource::stop()
{
    if (!opened)
        return;
    pauseGraph();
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
        runGraph();
    } else {
        pauseGraph();
        speedClock.restart();
    }
}

void FilmSource::forward()
{
    if (!started)
        return;
    speedIndex = qMin(speedIndex + 1, SpeedCount - 1);
    if (speed() == 1) {
        runGraph();
    } else {
        pauseGraph();
        speedClock.restart();
    }
}

void FilmSource::tickEvent()
{
    qint64 position = currentPosition();
    // Fast play steps by seeking; while a seek is still looking for its
    // picture this tick is skipped and the next one covers the time.
    if (started && speed() != 1 && !seekPending && speedClock.elapsed() >= 100) {
        position += speedClock.elapsed() * speed() * MediaUnitsPerMs;
        speedClock.restart();
        if (position >= 0 && position < filmDuration)
            seekTo(position);
    }
    // A film of unknown length ends only by its end of stream.
    const bool pastEnd = filmDuration > 0 && position >= filmDuration;
    if (reachedEnd || position < 0 || pastEnd) {
        started = false;
        pauseGraph();
        seekTo(0);
        callback->startRefresh();
    }
    emit tick();
}

void FilmSource::setPosition(int position)
{
    if (!opened)
        return;
    seekTo(qint64(filmDuration * (position / 100.0)));
}

int FilmSource::position()
{
    if (filmDuration <= 0)
        return 0;
    return int(double(currentPosition()) / double(filmDuration) * 100.0);
}

void FilmSource::setVolume(int volume)
{
    if (!opened || !sound)
        return;
    // Hundredths of a decibel, -10000 (silence) to 0 (full).
    const int level = (volume - 100) * 100;
    const double gain = level <= -10000 ? 0.0 : std::pow(10.0, level / 2000.0);
    g_object_set(volumeControl.get(), "volume", gain, nullptr);
}

double FilmSource::outputGain() const
{
    if (!sound)
        return 0.0;
    double gain = 0.0;
    g_object_get(volumeControl.get(), "volume", &gain, nullptr);
    return gain;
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
