#include "Recorder.h"

#include "CameraBackend.h"
#include "GstElements.h"
#include "GstTransformFilter.h"
#include "ICaptureCB.h"
#include "PreviewPipeline.h"

#include <QDebug>

#include <vector>

namespace {

const qint64 RecordingEndMs = 3000;

bool recordingElementsAvailable()
{
    static const bool available = GstElements::available({"videorate", "avimux", "filesink"},
                                                         "the camera cannot be recorded");
    return available;
}

bool soundElementsAvailable()
{
    static const bool available = GstElements::available(
        {"audioconvert", "audioresample", "audiorate"}, "recordings have no sound");
    return available;
}

} // namespace

Recorder::Recorder(ICaptureCB *callback, MicrophoneFinder findMicrophone)
    : m_callback(callback), m_findMicrophone(std::move(findMicrophone))
{
    m_callback->recordingFrames.close();
}

// No picture of an earlier graph is taken for a new one.
void Recorder::newGraph()
{
    m_callback->recordingFrames.close();
}

bool Recorder::addBranch(GstBin *bin, GstElement *tee, const QString &path, int width, int height)
{
    if (!recordingElementsAvailable())
        return false;
    GstElement *queue = GstElements::addNew(bin, "queue", "Record Queue");
    // A bin's children need distinct names: the preview one is "Grabber".
    GstElement *grabber = GstTransformFilter::create(m_callback, Record);
    gst_object_set_name(GST_OBJECT(grabber), "Recording Grabber");
    gst_bin_add(bin, grabber);
    GstElement *rate = GstElements::addNew(bin, "videorate", "Frame Rate");
    GstElement *interleave = GstElements::addNew(bin, "queue", "Interleave Queue");
    GstElement *mux = GstElements::addNew(bin, "avimux", "AVI Mux");
    GstElement *writer = GstElements::addNew(bin, "filesink", "File Writer");
    // avimux holds each frame until it has sound from half a second later.
    // This queue takes that wait, so the grabber above it keeps up with the
    // camera and picks the picture composed from the very frame it replaces.
    g_object_set(interleave, "max-size-buffers", 0u, "max-size-bytes", 0u, "max-size-time",
                 guint64(2 * GST_SECOND), nullptr);
    // avimux ignores time stamps: a dropped or late frame would shift the
    // picture against the sound, so the file gets one frame per frame interval
    // at the camera's rate. It starts with the stream, as the sound does: the
    // first composed picture also stands for the frames dropped before it.
    g_object_set(rate, "skip-to-first", FALSE, nullptr);
    g_object_set(writer, "location", path.toLocal8Bit().constData(), "async", FALSE, "sync", FALSE,
                 nullptr);
    if (!gst_element_link_many(tee, queue, grabber, rate, interleave, mux, writer, nullptr)) {
        GstElements::removeAll(bin, {queue, grabber, rate, interleave, mux, writer});
        return false;
    }
    m_recordQueue = queue;
    m_recordMux = mux;
    m_fileWriter = writer;
    m_recordingFinished = false;
    m_recordingFailed = false;
    addMicrophone(bin, mux);

    // Without room for the pictures the canvas encodes nothing and the file stays empty.
    if (!m_callback->recordingFrames.open(qint64(width) * height * 4))
        qDebug("allocate buffer fail");
    return true;
}

// Raw 16-bit sound of the microphone; none leaves the recording silent.
void Recorder::addMicrophone(GstBin *bin, GstElement *mux)
{
    const std::shared_ptr<CaptureDevice> microphone = m_findMicrophone();
    if (!microphone || !soundElementsAvailable())
        return;
    GstElement *source = microphone->createSource();
    if (!source) {
        qDebug("the microphone could not be opened; the recording has no sound");
        return;
    }
    gst_bin_add(bin, source);
    // Lost samples are filled with silence, for the same reason as the frames.
    GstElement *elements[] = {source,
                              GstElements::addNew(bin, "audioconvert"),
                              GstElements::addNew(bin, "audioresample"),
                              GstElements::addNew(bin, "capsfilter"),
                              GstElements::addNew(bin, "audiorate"),
                              GstElements::addNew(bin, "queue", "Audio Queue")};
    GstCaps *caps = gst_caps_from_string(
        "audio/x-raw,format=S16LE,layout=interleaved,channels=[1,2],rate=[8000,96000]");
    g_object_set(elements[3], "caps", caps, nullptr);
    gst_caps_unref(caps);
    if (gst_element_link_many(elements[0], elements[1], elements[2], elements[3], elements[4],
                              elements[5], mux, nullptr)) {
        m_audioQueue = elements[5];
        return;
    }
    qDebug("the microphone could not be linked; the recording has no sound");
    GstElements::removeAll(
        bin, {elements[0], elements[1], elements[2], elements[3], elements[4], elements[5]});
}

void Recorder::noteError(GstObject *origin)
{
    // Nothing more reaches a file that cannot be written: no end of stream either.
    if (origin == GST_OBJECT(m_fileWriter) || origin == GST_OBJECT(m_recordMux))
        m_recordingFailed = true;
}

Recorder::Ending Recorder::finish(PreviewPipeline &preview)
{
    Ending ending = Ending::NotRecording;
    std::thread sender;
    if (preview.pipeline() && m_fileWriter)
        sender = sendEnd(preview, &ending);
    m_recordQueue = nullptr;
    m_audioQueue = nullptr;
    m_recordMux = nullptr;
    m_fileWriter = nullptr;
    preview.stop();
    if (sender.joinable())
        sender.join();
    return ending;
}

// Sends the end of the stream into the recording branch below the camera and
// the microphone, so that the muxer completes the file (header and index) even
// when the camera has stalled, and waits for it at the file writer. Bounded:
// a file that cannot be written never sees it. The end goes in on a thread of
// its own, since a branch stuck behind a failed writer can hold the entry until
// the pipeline is stopped; the returned thread is done once it has been.
std::thread Recorder::sendEnd(PreviewPipeline &preview, Ending *ending)
{
    preview.drainBus();
    if (m_recordingFailed) {
        *ending = Ending::WriteFailed;
        return {};
    }
    GstObjectPtr<GstPad> end(gst_element_get_static_pad(m_fileWriter, "sink"));
    const gulong probe = gst_pad_add_probe(
        end.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
        [](GstPad *, GstPadProbeInfo *info, gpointer self) {
            if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_EOS)
                static_cast<Recorder *>(self)->m_recordingFinished = true;
            return GST_PAD_PROBE_OK;
        },
        this, nullptr);
    std::vector<GstObjectPtr<GstPad>> entries;
    for (GstElement *entry : {m_recordQueue, m_audioQueue}) {
        if (entry)
            entries.emplace_back(gst_element_get_static_pad(entry, "sink"));
    }
    std::thread sender([entries = std::move(entries)] {
        for (const GstObjectPtr<GstPad> &pad : entries)
            gst_pad_send_event(pad.get(), gst_event_new_eos());
    });
    // Bus messages are read here while the GUI waits: a write error ends the wait.
    preview.readBusUntil([this] { return m_recordingFinished || m_recordingFailed; },
                         RecordingEndMs);
    gst_pad_remove_probe(end.get(), probe);
    *ending = m_recordingFailed     ? Ending::WriteFailed
              : m_recordingFinished ? Ending::Complete
                                    : Ending::TimedOut;
    if (*ending == Ending::TimedOut)
        qDebug("the recording did not end within %lld ms", RecordingEndMs);
    return sender;
}

void Recorder::release()
{
    m_callback->recordingFrames.close();
}
