#include "FilmPipeline.h"

#include "GstBusWatch.h"
#include "GstTransformFilter.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>

#include <gst/base/gstbasesink.h>

namespace {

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

FilmPipeline::FilmPipeline(ICaptureCB *callback, const char *audioSink)
    : audioSinkFactory(audioSink),
      filmGrabber(adoptFloating(GstTransformFilter::create(callback, Film)))
{
}

FilmPipeline::~FilmPipeline()
{
    release();
}

bool FilmPipeline::open(const QString &path)
{
    Opening result = build(path, true);
    if (result == Opening::SoundFailed) {
        qDebug("film sound cannot play, playing silent");
        result = build(path, false);
    }
    if (result != Opening::Playable) {
        release();
        return false;
    }
    sound = soundLinked;
    gint64 ns = 0;
    length = gst_element_query_duration(pipeline.get(), GST_FORMAT_TIME, &ns) && ns > 0 ? ns : 0;
    busWatch = std::make_unique<GstBusWatch>(
        pipeline.get(), [this](GstMessage *message) { handleBusMessage(message); });
    return true;
}

FilmPipeline::Opening FilmPipeline::build(const QString &path, bool withSound)
{
    release();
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
                         static_cast<FilmPipeline *>(self)->handleDecodedPad(pad);
                     }),
                     this);
    g_signal_connect(splitter, "no-more-pads", G_CALLBACK(+[](GstElement *, gpointer self) {
                         static_cast<FilmPipeline *>(self)->noMorePads();
                     }),
                     this);
    return waitForFirstFrame();
}

// Runs on the demuxer's streaming thread: joins the first video stream to the
// picture branch and the first sound stream to the sound branch.
void FilmPipeline::handleDecodedPad(GstPad *pad)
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
void FilmPipeline::noMorePads()
{
    if (!videoLinked)
        gst_element_post_message(
            pipeline.get(), gst_message_new_application(GST_OBJECT(pipeline.get()),
                                                        gst_structure_new_empty(NoVideoMessage)));
}

// Pauses the new graph and waits until its first picture has reached the
// canvas: a file that gets there is playable.
FilmPipeline::Opening FilmPipeline::waitForFirstFrame()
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

void FilmPipeline::release()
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
    length = 0;
    seekPending = false;
    seekQueued = false;
    seekTarget = 0;
    reachedEnd = false;
}

void FilmPipeline::handleBusMessage(GstMessage *message)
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

void FilmPipeline::run()
{
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
}

void FilmPipeline::pause()
{
    gst_element_set_state(pipeline.get(), GST_STATE_PAUSED);
}

qint64 FilmPipeline::position()
{
    // Until a seek has delivered its picture the graph may still report the
    // old position; the target is where the film is going to be.
    gint64 ns = 0;
    if (seekPending || !gst_element_query_position(pipeline.get(), GST_FORMAT_TIME, &ns))
        return seekTarget;
    return ns;
}

void FilmPipeline::seek(qint64 ns)
{
    reachedEnd = false;
    seekTarget = ns;
    // One seek at a time: a flushing seek sent while the last one is still
    // prerolling can be lost along with it, so only the newest target waits.
    if (seekPending)
        seekQueued = true;
    else
        sendSeek();
}

void FilmPipeline::sendSeek()
{
    seekQueued = false;
    // A flushing seek always ends in an ASYNC_DONE on the bus, which clears
    // the pending flag.
    seekPending = gst_element_seek_simple(
        pipeline.get(), GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
        seekTarget);
}

void FilmPipeline::setGain(double gain)
{
    if (!sound)
        return;
    g_object_set(volumeControl.get(), "volume", gain, nullptr);
}

double FilmPipeline::gain() const
{
    if (!sound)
        return 0.0;
    double gain = 0.0;
    g_object_get(volumeControl.get(), "volume", &gain, nullptr);
    return gain;
}
