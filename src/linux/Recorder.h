#pragma once

#include "GstPtr.h"
#include "RecordingFault.h"

#include <QString>
#include <gst/gst.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class CaptureDevice;
class ICaptureCB;
class PreviewPipeline;

// The recording branch of the live graph: the camera's MJPG frames, each
// replaced by the live canvas's newest composed picture, written as AVI with
// the sound of a microphone, or as a silent time-lapse. Opens the canvas's
// recording picture exchange while it records. The branch is a bin of its
// own: when any of its elements fails (a full disk above all), it takes no
// more frames and can be taken out, while the preview goes on.
class Recorder
{
public:
    enum class Ending
    {
        NotRecording = 0, // the graph had no recording branch, or there was no graph
        Complete = 1,     // the end of the stream reached the file: header and index are written
        WriteFailed = 2,  // the file cannot be written
        TimedOut = 3      // the end of the stream did not reach the file in time
    };
    // The microphone to record, or null for none.
    using MicrophoneFinder = std::function<std::shared_ptr<CaptureDevice>()>;

    Recorder(ICaptureCB *callback, MicrophoneFinder findMicrophone);

    // Whether a file can be written at path at all: a trial block is written
    // there and removed again, so a failure leaves no file.
    static RecordingFault tryWrite(const QString &path);
    // A recording file without a single frame is of no use: it goes. True
    // when no recording is left at path.
    static bool discardIfEmpty(const QString &path);

    // The recordings from now on keep one picture every seconds of real time
    // and play them at TimeLapseRate, without sound; 0 records as usual.
    void setTimeLapse(int seconds);
    static constexpr int TimeLapseRate = 30;

    // A new graph's preview branch stands: no picture of the last one is taken.
    void newGraph();
    // Adds the branch to the graph's tee, writing to path, taking pictures of
    // the given frame size. False when it cannot be built.
    bool addBranch(GstBin *bin, GstElement *tee, const QString &path, int width, int height);
    // An error on the graph's bus, by the element it came from. True when it
    // comes from the recording branch, which has then failed.
    bool noteError(GstObject *origin, const GError *error, const char *details);
    // Why the last recording failed; None when it did not.
    RecordingFault fault() const { return m_fault; }
    // Takes a failed branch out of the running graph; the preview goes on.
    // WriteFailed, or NotRecording when there is no failed branch.
    Ending dropFailedBranch(PreviewPipeline &preview);
    // Completes a recording's file (header and index) as far as it can, then
    // stops the graph; says how the recording ended.
    Ending finish(PreviewPipeline &preview);
    // Once the graph is gone: the canvas's recording pictures are given back.
    void release();

private:
    void addMicrophone(GstBin *bin, GstElement *mux);
    void keepTimeLapseFrames(GstElement *entry);
    void watchBranch(GstElement *pipeline);
    void forgetBranch();
    std::thread sendEnd(PreviewPipeline &preview, Ending *ending);

    ICaptureCB *m_callback;
    MicrophoneFinder m_findMicrophone;
    // The branch, its entries and its end, owned by the pipeline; null while
    // the graph does not record.
    GstElement *m_branch = nullptr;
    GstElement *m_recordQueue = nullptr;
    GstElement *m_audioQueue = nullptr;
    GstElement *m_fileWriter = nullptr;
    // The tee's pad into the branch, and the bus whose errors are watched.
    GstObjectPtr<GstPad> m_teePad;
    GstObjectPtr<GstBus> m_bus;
    gulong m_errorWatch = 0;
    // Read on the streaming threads: the branch whose errors end the recording,
    // and whether one has, so that the tee drops its frames from then on.
    std::atomic<GstObject *> m_watched{nullptr};
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_recordingFinished{false}; // the end of the stream reached the file
    RecordingFault m_fault = RecordingFault::None;
    int m_timeLapse = 0;
    // Streaming thread of a time-lapse: when the next kept picture is due (the
    // camera's time), and how many have been kept.
    GstClockTime m_lapseInterval = 0;
    GstClockTime m_lapseDue = GST_CLOCK_TIME_NONE;
    guint64 m_lapseFrames = 0;
};
