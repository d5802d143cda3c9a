#pragma once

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
// the sound of a microphone. Opens the canvas's recording picture exchange
// while it records.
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

    // A new graph's preview branch stands: no picture of the last one is taken.
    void newGraph();
    // Adds the branch to the graph's tee, writing to path, taking pictures of
    // the given frame size. False when it cannot be built.
    bool addBranch(GstBin *bin, GstElement *tee, const QString &path, int width, int height);
    // An error on the graph's bus, by the element it came from.
    void noteError(GstObject *origin);
    // Completes a recording's file (header and index) as far as it can, then
    // stops the graph; says how the recording ended.
    Ending finish(PreviewPipeline &preview);
    // Once the graph is gone: the canvas's recording pictures are given back.
    void release();

private:
    void addMicrophone(GstBin *bin, GstElement *mux);
    std::thread sendEnd(PreviewPipeline &preview, Ending *ending);

    ICaptureCB *m_callback;
    MicrophoneFinder m_findMicrophone;
    // The branch's entries and its end, owned by the pipeline; null while the
    // graph does not record.
    GstElement *m_recordQueue = nullptr;
    GstElement *m_audioQueue = nullptr;
    GstElement *m_recordMux = nullptr;
    GstElement *m_fileWriter = nullptr;
    std::atomic<bool> m_recordingFinished{false}; // the end of the stream reached the file
    bool m_recordingFailed = false;               // the file cannot be written
};
