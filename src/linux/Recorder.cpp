#include "Recorder.h"

#include "CameraBackend.h"
#include "GstElements.h"
#include "GstTransformFilter.h"
#include "ICaptureCB.h"
#include "PreviewPipeline.h"

#include <QDebug>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const qint64 RecordingEndMs = 3000;
// About the header and the first frames of a recording.
const int TrialBytes = 64 * 1024;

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

// The file writer says why it failed; a full disk is told apart, since
// freeing room is what the user can do about it.
RecordingFault faultOf(bool fromWriter, const GError *error, const char *details)
{
    if (!fromWriter || error->domain != GST_RESOURCE_ERROR)
        return RecordingFault::CannotRecord;
    if (error->code == GST_RESOURCE_ERROR_NO_SPACE_LEFT)
        return RecordingFault::DiskFull;
    // Other write errors name their cause in the details only.
    for (const int cause : {EFBIG, EDQUOT}) {
        if (details && std::strstr(details, g_strerror(cause)))
            return RecordingFault::DiskFull;
    }
    return RecordingFault::NotWritable;
}

} // namespace

Recorder::Recorder(ICaptureCB *callback, MicrophoneFinder findMicrophone)
    : m_callback(callback), m_findMicrophone(std::move(findMicrophone))
{
    m_callback->recordingFrames.close();
}

RecordingFault Recorder::tryWrite(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // A device is written as it comes: a failure then ends the recording.
    struct stat info = {};
    if (::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return RecordingFault::None;
    const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0)
        return RecordingFault::NotWritable;
    const QByteArray block(TrialBytes, '\0');
    const ssize_t written = ::write(file, block.constData(), block.size());
    const int cause = errno;
    ::close(file);
    ::unlink(name.constData());
    if (written == block.size())
        return RecordingFault::None;
    return written >= 0 || cause == ENOSPC || cause == EFBIG || cause == EDQUOT
               ? RecordingFault::DiskFull
               : RecordingFault::NotWritable;
}

// The frames follow the header, which is a few kilobytes long. Only a regular
// file is ours to remove; a device keeps no recording.
bool Recorder::discardIfEmpty(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return true;
    if (!S_ISREG(info.st_mode))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(16 * TrialBytes);
    const int frames = head.indexOf("movi");
    // The first video chunk is "00db" or "00dc", by the muxer.
    return !(frames >= 0 && head.indexOf("00d", frames) >= 0) && file.remove();
}

void Recorder::setTimeLapse(int seconds)
{
    m_timeLapse = seconds;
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
    GstElement *branch = gst_bin_new("Recording");
    gst_bin_add(bin, branch);
    GstBin *inner = GST_BIN(branch);
    GstElement *queue = GstElements::addNew(inner, "queue", "Record Queue");
    // A bin's children need distinct names: the preview one is "Grabber".
    GstElement *grabber = GstTransformFilter::create(m_callback, Record);
    gst_object_set_name(GST_OBJECT(grabber), "Recording Grabber");
    gst_bin_add(inner, grabber);
    GstElement *rate = GstElements::addNew(inner, "videorate", "Frame Rate");
    GstElement *interleave = GstElements::addNew(inner, "queue", "Interleave Queue");
    GstElement *mux = GstElements::addNew(inner, "avimux", "AVI Mux");
    GstElement *writer = GstElements::addNew(inner, "filesink", "File Writer");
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
    GstObjectPtr<GstPad> entry(gst_element_get_static_pad(queue, "sink"));
    if (!gst_element_link_many(queue, grabber, rate, interleave, mux, writer, nullptr) ||
        !gst_element_add_pad(branch, gst_ghost_pad_new("sink", entry.get())) ||
        !gst_element_link(tee, branch)) {
        gst_bin_remove(bin, branch);
        return false;
    }
    m_branch = branch;
    m_recordQueue = queue;
    m_fileWriter = writer;
    m_recordingFinished = false;
    m_failed = false;
    m_fault = RecordingFault::None;
    watchBranch(GST_ELEMENT(bin));
    if (m_timeLapse > 0)
        keepTimeLapseFrames(interleave);
    else
        addMicrophone(inner, mux);

    // Without room for the pictures the canvas encodes nothing and the file stays empty.
    if (!m_callback->recordingFrames.open(qint64(width) * height * 4))
        qDebug("allocate buffer fail");
    return true;
}

// An error of the branch ends the recording at once, on the thread that posts
// it: the tee drops the branch's frames before the error flows back up into
// it, where it would stop the camera's stream. The bus is read later.
void Recorder::watchBranch(GstElement *pipeline)
{
    m_watched = GST_OBJECT(m_branch);
    m_bus.reset(gst_element_get_bus(pipeline));
    gst_bus_enable_sync_message_emission(m_bus.get());
    m_errorWatch =
        g_signal_connect(m_bus.get(), "sync-message::error",
                         G_CALLBACK(+[](GstBus *, GstMessage *message, gpointer self) {
                             auto *recorder = static_cast<Recorder *>(self);
                             GstObject *branch = recorder->m_watched;
                             GstObject *origin = GST_MESSAGE_SRC(message);
                             if (branch && origin &&
                                 (origin == branch || gst_object_has_as_ancestor(origin, branch)))
                                 recorder->m_failed = true;
                         }),
                         this);
    // The end of the stream can reach the file before it is sent: a camera
    // that is pulled out ends its stream itself.
    GstObjectPtr<GstPad> end(gst_element_get_static_pad(m_fileWriter, "sink"));
    gst_pad_add_probe(
        end.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
        [](GstPad *, GstPadProbeInfo *info, gpointer self) {
            if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_EOS)
                static_cast<Recorder *>(self)->m_recordingFinished = true;
            return GST_PAD_PROBE_OK;
        },
        this, nullptr);
    GstObjectPtr<GstPad> entry(gst_element_get_static_pad(m_branch, "sink"));
    m_teePad.reset(gst_pad_get_peer(entry.get()));
    gst_pad_add_probe(
        m_teePad.get(), GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
        [](GstPad *, GstPadProbeInfo *, gpointer self) {
            return static_cast<Recorder *>(self)->m_failed ? GST_PAD_PROBE_DROP : GST_PAD_PROBE_OK;
        },
        this, nullptr);
}

// The frame rate element passes one frame per camera interval, stamped on the
// camera's clock from the start of the stream; of these, the first at or after
// each due time is kept and restamped as the next frame at the playing rate.
// The stamps and the rate in the caps are what the muxer writes.
void Recorder::keepTimeLapseFrames(GstElement *entry)
{
    m_lapseInterval = m_timeLapse * GST_SECOND;
    m_lapseDue = GST_CLOCK_TIME_NONE;
    m_lapseFrames = 0;
    GstObjectPtr<GstPad> pad(gst_element_get_static_pad(entry, "sink"));
    gst_pad_add_probe(
        pad.get(), GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
        [](GstPad *, GstPadProbeInfo *info, gpointer self) {
            auto *recorder = static_cast<Recorder *>(self);
            if (info->type & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
                GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
                if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS)
                    return GST_PAD_PROBE_OK;
                GstCaps *caps = nullptr;
                gst_event_parse_caps(event, &caps);
                caps = gst_caps_copy(caps);
                gst_caps_set_simple(caps, "framerate", GST_TYPE_FRACTION, TimeLapseRate, 1,
                                    nullptr);
                GST_PAD_PROBE_INFO_DATA(info) = gst_event_new_caps(caps);
                gst_caps_unref(caps);
                gst_event_unref(event);
                return GST_PAD_PROBE_OK;
            }
            GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
            const GstClockTime time = GST_BUFFER_PTS(buffer);
            if (!GST_CLOCK_TIME_IS_VALID(time))
                return GST_PAD_PROBE_DROP;
            if (!GST_CLOCK_TIME_IS_VALID(recorder->m_lapseDue))
                recorder->m_lapseDue = time;
            if (time < recorder->m_lapseDue)
                return GST_PAD_PROBE_DROP;
            recorder->m_lapseDue += recorder->m_lapseInterval;
            buffer = gst_buffer_make_writable(buffer);
            const GstClockTime frame = GST_SECOND / TimeLapseRate;
            GST_BUFFER_PTS(buffer) = recorder->m_lapseFrames++ * frame;
            GST_BUFFER_DTS(buffer) = GST_CLOCK_TIME_NONE;
            GST_BUFFER_DURATION(buffer) = frame;
            GST_PAD_PROBE_INFO_DATA(info) = buffer;
            return GST_PAD_PROBE_OK;
        },
        this, nullptr);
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

bool Recorder::noteError(GstObject *origin, const GError *error, const char *details)
{
    GstObject *branch = GST_OBJECT(m_branch);
    if (!branch || !(origin == branch || gst_object_has_as_ancestor(origin, branch)))
        return false;
    // Nothing more reaches a file that cannot be written: no end of stream either.
    m_failed = true;
    if (m_fault == RecordingFault::None)
        m_fault = faultOf(origin == GST_OBJECT(m_fileWriter), error, details);
    return true;
}

Recorder::Ending Recorder::dropFailedBranch(PreviewPipeline &preview)
{
    if (!m_branch || !m_failed || !preview.pipeline())
        return Ending::NotRecording;
    GstObjectPtr<GstElement> branch(GST_ELEMENT(gst_object_ref(m_branch)));
    GstObjectPtr<GstPad> teePad = std::move(m_teePad);
    forgetBranch();
    // The tee's probe keeps dropping the frames until its pad is gone.
    gst_bin_remove(GST_BIN(preview.pipeline()), branch.get());
    gst_element_set_state(branch.get(), GST_STATE_NULL);
    GstObjectPtr<GstElement> tee(gst_pad_get_parent_element(teePad.get()));
    gst_element_release_request_pad(tee.get(), teePad.get());
    release();
    return Ending::WriteFailed;
}

void Recorder::forgetBranch()
{
    m_watched = nullptr;
    if (m_bus) {
        g_signal_handler_disconnect(m_bus.get(), m_errorWatch);
        gst_bus_disable_sync_message_emission(m_bus.get());
        m_bus.reset();
    }
    m_teePad.reset();
    m_branch = nullptr;
    m_recordQueue = nullptr;
    m_audioQueue = nullptr;
    m_fileWriter = nullptr;
}

Recorder::Ending Recorder::finish(PreviewPipeline &preview)
{
    Ending ending = Ending::NotRecording;
    std::thread sender;
    if (preview.pipeline() && m_fileWriter)
        sender = sendEnd(preview, &ending);
    forgetBranch();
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
    if (m_failed) {
        *ending = Ending::WriteFailed;
        return {};
    }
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
    preview.readBusUntil([this] { return m_recordingFinished || m_failed; }, RecordingEndMs);
    *ending = m_failed              ? Ending::WriteFailed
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
