/*
 * Copies the compressed streams of noted AVI files, without encoding them again, through filesrc,
 * avidemux, a queue for each stream, avimux and filesink. repairUnfinished() takes the noted paths
 * and starts the thread; run() appends one outcome for each path it gets to, in the same order.
 * settle() then updates the notes on the object's own thread, reached by a queued call or from the
 * destructor after wait(). So the settings are not touched by the worker, and outcomes is not read
 * there by others while it grows.
 */
#include "RecordingRepair.h"

#include "Config.h"
#include "GstPtr.h"
#include "RecordingJournal.h"

#include <QDebug>
#include <QFile>

#include <cstdio>

namespace {

// The file starts as an AVI: anything else was not written by the recorder.
bool isAvi(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Bytes 0 to 3 and 8 to 11 are compared. The size in bytes 4 to 7 is left out, as a file cut
    // off early need not hold the right one.
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "AVI ";
}

// Each stream the demuxer finds goes through its own queue into the mux.
void linkStream(GstElement *demuxer, GstPad *pad, gpointer data)
{
    auto *mux = static_cast<GstElement *>(data);
    GstCapsPtr caps(gst_pad_get_current_caps(pad));
    const GstStructure *s = caps ? gst_caps_get_structure(caps.get(), 0) : nullptr;
    const char *kind = s && g_str_has_prefix(gst_structure_get_name(s), "audio/")       ? "audio_%u"
                       : s && g_str_has_prefix(gst_structure_get_name(s), "image/jpeg") ? "video_%u"
                                                                                        : nullptr;
    if (!kind)
        return;
    // gst_element_get_parent() returns a reference of its own, which is given back once the queue
    // is in the bin.
    auto *bin = GST_BIN(gst_element_get_parent(demuxer));
    GstElement *queue = gst_element_factory_make("queue", nullptr);
    gst_bin_add(bin, queue);
    gst_object_unref(bin);
    GstObjectPtr<GstPad> queueIn(gst_element_get_static_pad(queue, "sink"));
    GstObjectPtr<GstPad> queueOut(gst_element_get_static_pad(queue, "src"));
    GstPad *muxIn = gst_element_request_pad_simple(mux, kind);
    // The far side is linked first: when that fails, the demuxer's pad is not tied to a queue that
    // leads nowhere.
    if (!muxIn || gst_pad_link(queueOut.get(), muxIn) != GST_PAD_LINK_OK ||
        gst_pad_link(pad, queueIn.get()) != GST_PAD_LINK_OK)
        qDebug() << "a stream of the unfinished recording could not be linked";
    if (muxIn)
        gst_object_unref(muxIn); // the mux keeps its request pad
    // The pipeline is already running up when the demuxer shows its pads, so a queue added now
    // must be brought to its state by hand or it would take no data.
    gst_element_sync_state_with_parent(queue);
}

// Runs the copy to its end. A write error of the copy leaves the file for
// another try: it is the room on the disk that is missing, not the recording.
RecordingRepair::Outcome copyStreams(const QString &from, const QString &to,
                                     const std::atomic<bool> &cancelled)
{
    using Outcome = RecordingRepair::Outcome;
    auto pipeline = adoptFloating(gst_pipeline_new("recording repair"));
    GstElement *source = gst_element_factory_make("filesrc", nullptr);
    GstElement *demuxer = gst_element_factory_make("avidemux", nullptr);
    GstElement *mux = gst_element_factory_make("avimux", nullptr);
    GstElement *sink = gst_element_factory_make("filesink", nullptr);
    // Elements not yet in a bin hold floating references; sinking and then dropping them frees
    // those that were made. Interrupted keeps the note, so a later start tries again.
    if (!source || !demuxer || !mux || !sink) {
        for (GstElement *element : {source, demuxer, mux, sink})
            if (element)
                gst_object_unref(gst_object_ref_sink(element));
        return Outcome::Interrupted;
    }
    g_object_set(source, "location", QFile::encodeName(from).constData(), nullptr);
    g_object_set(sink, "location", QFile::encodeName(to).constData(), "async", FALSE, nullptr);
    gst_bin_add_many(GST_BIN(pipeline.get()), source, demuxer, mux, sink, nullptr);
    if (!gst_element_link(source, demuxer) || !gst_element_link(mux, sink))
        return Outcome::Interrupted;
    g_signal_connect(demuxer, "pad-added", G_CALLBACK(linkStream), mux);

    GstObjectPtr<GstBus> bus(gst_element_get_bus(pipeline.get()));
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    Outcome outcome = Outcome::Interrupted;
    bool done = false;
    while (!done && !cancelled) {
        // The wait ends after 200 ms at the latest, so that a cancellation is noticed even when no
        // message comes.
        GstMessage *message = gst_bus_timed_pop_filtered(
            bus.get(), 200 * GST_MSECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        if (!message)
            continue;
        done = true;
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS)
            outcome = Outcome::Repaired;
        else if (GST_MESSAGE_SRC(message) != GST_OBJECT(sink))
            outcome = Outcome::BeyondRepair;
        gst_message_unref(message);
    }
    // Stops the streaming threads and closes both files before the caller checks, renames or
    // removes the copy.
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    return outcome;
}

} // namespace

RecordingRepair::RecordingRepair(QObject *parent) : QThread(parent) {}

RecordingRepair::~RecordingRepair()
{
    // The flag must be set before the wait, which would otherwise last until all files are done.
    // settle(false) then records what was finished if the queued call has not run, without a
    // signal from an object being destroyed.
    cancelled = true;
    wait();
    settle(false);
}

void RecordingRepair::repairUnfinished(Config &config)
{
    store = &config;
    paths = RecordingJournal(store).unfinished();
    if (paths.isEmpty())
        return;
    settled = false;
    start(QThread::LowPriority);
}

void RecordingRepair::run()
{
    for (const QString &path : qAsConst(paths)) {
        if (cancelled)
            break;
        outcomes.append(repair(path, cancelled));
        qDebug() << (outcomes.last() == Outcome::Repaired ? "repaired the unfinished recording"
                                                          : "left the unfinished recording")
                 << path;
    }
    // The QThread object belongs to the thread that created it, so the queued call runs there and
    // not on this worker.
    QMetaObject::invokeMethod(
        this, [this] { settle(true); }, Qt::QueuedConnection);
}

// On the object's own thread once the repairs are over, or cut short.
void RecordingRepair::settle(bool announce)
{
    if (settled)
        return;
    settled = true;
    RecordingJournal journal(store);
    QStringList repaired;
    // Runs over outcomes, which is shorter than paths after a cancellation. Of three paths with
    // the second cut short, outcomes holds Repaired and Interrupted: the first note goes, the
    // other two stay.
    for (int i = 0; i < outcomes.size(); ++i) {
        if (outcomes[i] != Outcome::Interrupted)
            journal.finish(paths[i]);
        if (outcomes[i] == Outcome::Repaired)
            repaired << paths[i];
    }
    if (announce)
        emit repairsDone(repaired);
}

RecordingRepair::Outcome RecordingRepair::repair(const QString &path,
                                                 const std::atomic<bool> &cancelled)
{
    // The copy lies in the same directory because rename() cannot move a file across file systems.
    const QString copy = path + ".repairing";
    QFile::remove(copy);
    if (!isAvi(path))
        return Outcome::BeyondRepair;
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    Outcome outcome = copyStreams(path, copy, cancelled);
    // The end of the stream alone does not prove that an AVI was written, so the copy must pass
    // the header test before it may replace the recording.
    if (outcome == Outcome::Repaired && !isAvi(copy))
        outcome = Outcome::BeyondRepair;
    // rename() replaces the broken file in one step: at no moment is there
    // no recording at all.
    if (outcome == Outcome::Repaired &&
        std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) != 0)
        outcome = Outcome::Interrupted;
    if (outcome != Outcome::Repaired)
        QFile::remove(copy);
    return outcome;
}
