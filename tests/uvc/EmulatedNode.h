#pragma once

#include "EmulatedControls.h"
#include "EmulatedFormats.h"
#include "UvcCameraModel.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

// One V4L2 video node of an emulated UVC camera: answers the system calls
// made on its descriptors as uvcvideo and videobuf2 do, streams test pictures
// at the frame rate set, and can be stalled or pulled out.
//
// Each open() gets one end of a socket pair as its descriptor, so poll() on
// it works unchanged: a byte waits in it while a frame can be dequeued, and
// the other end hangs up when the camera is pulled out.
class EmulatedNode : public std::enable_shared_from_this<EmulatedNode>
{
public:
    // An open file description: shared by descriptors made with dup().
    struct File
    {
        ~File();
        std::shared_ptr<EmulatedNode> node;
        int descriptor = -1; // the program's end
        int own = -1;        // our copy of it, to take the waiting byte back
        int peer = -1;       // the other end
        bool nonBlocking = false;
        bool readable = false;
    };
    using StreamFormat = EmulatedFormats::StreamFormat;

    EmulatedNode(std::string path, int index, UvcCameraModel model);
    ~EmulatedNode();

    const std::string &path() const { return m_path; }
    int index() const { return m_index; }
    const UvcCameraModel &model() const { return m_model; }

    // The system calls. Negative errno values on failure.
    std::shared_ptr<File> open(int flags, int *error);
    int ioctl(File &file, unsigned long request, void *argument);
    void *mmap(void *address, size_t length, int protection, int flags, off_t offset, int *error);

    // The fixture's side.
    void unplug();
    void setStalled(bool stalled);
    std::vector<EmulatedControls::Request> requests() const;
    std::vector<EmulatedControls::CameraWrite> cameraWrites() const;
    int32_t controlValue(uint32_t id) const;
    int focusRuns() const;
    int framesSent() const;
    int streamsStarted() const;
    int openFiles() const;
    StreamFormat streamFormat() const; // the format of the last stream started

private:
    struct Buffer
    {
        bool queued = false;
        uint32_t bytesUsed = 0;
        uint32_t sequence = 0;
        timeval timestamp = {};
    };

    void release(File *file);
    int queryCapabilities(v4l2_capability *caps) const;
    int requestBuffers(File &file, v4l2_requestbuffers *request);
    int queryBuffer(v4l2_buffer *buffer) const;
    int queueBuffer(File &file, v4l2_buffer *buffer);
    int dequeueBuffer(File &file, v4l2_buffer *buffer, std::unique_lock<std::mutex> &lock);
    int streamOn(File &file);
    void streamOff();
    void freeBuffers();
    void describe(uint32_t index, v4l2_buffer *buffer) const;
    bool frameReady() const;
    void updateReadiness();

    const std::string m_path;
    const int m_index;
    const UvcCameraModel m_model;

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    EmulatedControls m_controls;
    EmulatedFormats m_formats;
    std::vector<File *> m_files;
    bool m_gone = false;
    bool m_stalled = false;

    StreamFormat m_lastStream;
    std::vector<Buffer> m_buffers;
    std::deque<uint32_t> m_queue; // queued buffers, oldest first
    size_t m_slot = 0;            // bytes per buffer, page aligned
    int m_memory = -1;            // the buffers' memory, a memfd
    uint8_t *m_mapped = nullptr;  // our mapping of it
    File *m_owner = nullptr;      // the file that allocated the buffers
    bool m_streaming = false;
    uint32_t m_sequence = 0;
    int m_framesSent = 0;
    int m_streamsStarted = 0;
    std::chrono::steady_clock::time_point m_nextFrame;
};
