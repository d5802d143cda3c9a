/*
 * Plays the driver's part for one camera: hands out descriptors, owns the shared buffer memory and
 * fills a queued buffer with a test picture when the program dequeues it. There is no streaming
 * thread; pacing comes from m_nextFrame, which dequeueBuffer() waits for. The usual order is
 * requestBuffers, mmap, queueBuffer, streamOn, then dequeue and queue in turn. One file owns the
 * buffers at a time, and its socket tells poll() whether a frame is ready. All of this state is
 * under m_lock, which the public calls take and the private helpers expect to be held, except
 * release(), which takes it itself.
 */
#include "EmulatedNode.h"

#include "TestPictures.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <linux/version.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const uint32_t MaxBuffers = 32; // videobuf2's limit
const uint32_t Capture = V4L2_BUF_TYPE_VIDEO_CAPTURE;

} // namespace

// Must not run with m_lock held, because release() takes it. That call comes first, since stopping
// the stream may still take the waiting byte back through own. The program's descriptor is not
// closed here; its own close() does that.
EmulatedNode::File::~File()
{
    node->release(this);
    ::close(own);
    ::close(peer);
}

// The controls and formats keep references to m_model, not to the parameter, so m_model must stay
// declared before them.
EmulatedNode::EmulatedNode(std::string path, int index, UvcCameraModel model)
    : m_path(std::move(path)), m_index(index), m_model(std::move(model)), m_controls(m_model),
      m_formats(m_model)
{
}

EmulatedNode::~EmulatedNode()
{
    freeBuffers();
}

std::shared_ptr<EmulatedNode::File> EmulatedNode::open(int flags, int *error)
{
    // The node must be held by a shared_ptr, as shared_from_this() below needs one. Each File then
    // keeps the node alive, even after the path has been removed.
    const std::lock_guard<std::mutex> hold(m_lock);
    *error = m_gone ? ENOENT : m_model.openError;
    int ends[2];
    if (!*error && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        *error = errno;
    if (*error)
        return nullptr;
    auto file = std::make_shared<File>();
    file->node = shared_from_this();
    file->descriptor = ends[0];
    file->peer = ends[1];
    // A second descriptor for the program's end of the socket. Reading through it takes the byte
    // back even when the program has already closed its descriptor.
    file->own = ::fcntl(ends[0], F_DUPFD_CLOEXEC, 0);
    file->nonBlocking = flags & O_NONBLOCK;
    // A plain pointer that owns nothing; release() removes it before the File is gone.
    m_files.push_back(file.get());
    return file;
}

void EmulatedNode::release(File *file)
{
    const std::lock_guard<std::mutex> hold(m_lock);
    m_files.erase(std::remove(m_files.begin(), m_files.end(), file), m_files.end());
    // Closing the owner ends the stream and frees the buffers for other files. The stream stops
    // first, because freeBuffers() clears m_owner, which is needed to take back the waiting byte.
    if (m_owner == file) {
        streamOff();
        freeBuffers();
    }
}

int EmulatedNode::ioctl(File &file, unsigned long request, void *argument)
{
    // A unique_lock, since dequeueBuffer() has to let go of it while waiting so that other threads
    // can queue, stop or unplug.
    std::unique_lock<std::mutex> lock(m_lock);
    if (m_gone)
        return -ENODEV;
    int result = 0;
    // Allocated buffers are reported as such even when the stream is off, which is what blocks a
    // change of format until they are freed.
    if (m_controls.handle(request, argument, &result) ||
        m_formats.handle(request, argument, !m_buffers.empty(), m_streaming, &result))
        return result;
    switch (request) {
    case VIDIOC_QUERYCAP:
        return queryCapabilities(static_cast<v4l2_capability *>(argument));
    case VIDIOC_ENUMINPUT: {
        auto *input = static_cast<v4l2_input *>(argument);
        if (input->index != 0)
            return -EINVAL;
        std::memset(input, 0, sizeof *input);
        std::strcpy(reinterpret_cast<char *>(input->name), "Camera 1");
        input->type = V4L2_INPUT_TYPE_CAMERA;
        return 0;
    }
    case VIDIOC_G_INPUT:
        *static_cast<int *>(argument) = 0;
        return 0;
    case VIDIOC_S_INPUT:
        return *static_cast<int *>(argument) == 0 ? 0 : -EINVAL;
    case VIDIOC_REQBUFS:
        return requestBuffers(file, static_cast<v4l2_requestbuffers *>(argument));
    case VIDIOC_QUERYBUF:
        return queryBuffer(static_cast<v4l2_buffer *>(argument));
    case VIDIOC_QBUF:
        return queueBuffer(file, static_cast<v4l2_buffer *>(argument));
    case VIDIOC_DQBUF:
        return dequeueBuffer(file, static_cast<v4l2_buffer *>(argument), lock);
    case VIDIOC_STREAMON:
    case VIDIOC_STREAMOFF:
        // A file that does not own the buffers can neither start nor stop the stream. Without
        // buffers there is no owner, so the request fails then too.
        if (*static_cast<int *>(argument) != int(Capture) || m_owner != &file)
            return -EINVAL;
        if (request == VIDIOC_STREAMON)
            return streamOn(file);
        streamOff();
        return 0;
    }
    return -ENOTTY;
}

int EmulatedNode::queryCapabilities(v4l2_capability *caps) const
{
    std::memset(caps, 0, sizeof *caps);
    std::strcpy(reinterpret_cast<char *>(caps->driver), "uvcvideo");
    // One byte less than the field is copied, so a long name is cut and still ends in the zero set
    // by memset.
    std::strncpy(reinterpret_cast<char *>(caps->card), m_model.name.c_str(), sizeof caps->card - 1);
    std::snprintf(reinterpret_cast<char *>(caps->bus_info), sizeof caps->bus_info,
                  "usb-0000:00:14.0-%d", m_index + 1);
    caps->version = KERNEL_VERSION(6, 1, 0);
    caps->device_caps = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING | V4L2_CAP_EXT_PIX_FORMAT;
    // device_caps describes this node, capabilities the whole device, which is why metadata
    // capture appears in the second alone.
    caps->capabilities = caps->device_caps | V4L2_CAP_DEVICE_CAPS | V4L2_CAP_META_CAPTURE;
    return 0;
}

int EmulatedNode::requestBuffers(File &file, v4l2_requestbuffers *request)
{
    if (request->type != Capture || request->memory != V4L2_MEMORY_MMAP)
        return -EINVAL;
    // Even the owner must stop streaming before it may ask again, as the old buffers are dropped
    // next.
    if (m_streaming || (m_owner && m_owner != &file))
        return -EBUSY;
    freeBuffers();
    request->capabilities = V4L2_BUF_CAP_SUPPORTS_MMAP;
    // A count of zero just frees the buffers and gives up ownership, so another file can then
    // allocate.
    if (request->count == 0)
        return 0;
    const uint32_t count = std::min(request->count, MaxBuffers);
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    const size_t image = TestPictures::imageSize(
        m_formats.current().fourcc, m_formats.current().width, m_formats.current().height);
    // Rounded up to whole pages, because each buffer is mapped at its own offset and mmap needs
    // page-aligned offsets. An image of 10000 bytes with pages of 4096 gives 14095 / 4096 = 3
    // pages, or 12288 bytes.
    m_slot = (image + page - 1) / page * page;
    // Shared memory behind a descriptor lets the program map the same bytes that are written here
    // through m_mapped.
    m_memory = ::memfd_create("emulated-uvc-buffers", MFD_CLOEXEC);
    void *mapped = MAP_FAILED;
    if (m_memory >= 0 && ::ftruncate(m_memory, off_t(m_slot * count)) == 0)
        mapped = ::mmap(nullptr, m_slot * count, PROT_READ | PROT_WRITE, MAP_SHARED, m_memory, 0);
    if (mapped == MAP_FAILED) {
        // Closes the memfd if there is one. m_mapped is still null, so nothing is unmapped.
        freeBuffers();
        return -ENOMEM;
    }
    // Set together with the buffer list, because freeBuffers() works out the length to unmap from
    // the number of buffers.
    m_mapped = static_cast<uint8_t *>(mapped);
    m_buffers.resize(count);
    m_owner = &file;
    request->count = count;
    return 0;
}

// Can be called with nothing allocated, or twice. It leaves m_streaming alone, so the stream must
// be off before. Mappings the program made itself stay valid until it unmaps them.
void EmulatedNode::freeBuffers()
{
    if (m_mapped)
        ::munmap(m_mapped, m_slot * m_buffers.size());
    if (m_memory >= 0)
        ::close(m_memory);
    m_mapped = nullptr;
    m_memory = -1;
    m_buffers.clear();
    m_queue.clear();
    m_owner = nullptr;
}

void EmulatedNode::describe(uint32_t index, v4l2_buffer *buffer) const
{
    const Buffer &b = m_buffers[index];
    // Clears the index the program passed in as well, which is why the index comes as a separate
    // argument by value.
    std::memset(buffer, 0, sizeof *buffer);
    buffer->index = index;
    buffer->type = Capture;
    buffer->memory = V4L2_MEMORY_MMAP;
    buffer->bytesused = b.bytesUsed;
    buffer->flags = V4L2_BUF_FLAG_MAPPED | V4L2_BUF_FLAG_TIMESTAMP_MONOTONIC |
                    V4L2_BUF_FLAG_TSTAMP_SRC_SOE | (b.queued ? V4L2_BUF_FLAG_QUEUED : 0);
    buffer->field = V4L2_FIELD_NONE;
    buffer->timestamp = b.timestamp;
    buffer->sequence = b.sequence;
    // The value the program passes back to mmap() to reach this buffer: with slots of 12288 bytes,
    // buffer 2 is at 24576.
    buffer->m.offset = uint32_t(m_slot * index);
    buffer->length = uint32_t(m_slot);
}

int EmulatedNode::queryBuffer(v4l2_buffer *buffer) const
{
    if (buffer->type != Capture || buffer->index >= m_buffers.size())
        return -EINVAL;
    describe(buffer->index, buffer);
    return 0;
}

int EmulatedNode::queueBuffer(File &file, v4l2_buffer *buffer)
{
    // A buffer already queued is refused, so an index stands in m_queue at most once. Queueing is
    // allowed before the stream starts.
    if (buffer->type != Capture || buffer->memory != V4L2_MEMORY_MMAP ||
        buffer->index >= m_buffers.size() || m_buffers[buffer->index].queued)
        return -EINVAL;
    if (m_owner != &file)
        return -EBUSY;
    m_buffers[buffer->index].queued = true;
    m_queue.push_back(buffer->index);
    describe(buffer->index, buffer);
    updateReadiness();
    m_changed.notify_all();
    return 0;
}

// A frame is handed out no sooner than one frame interval after the last;
// a blocking descriptor waits for one, as videobuf2 does. A stall only keeps
// poll() from reporting frames: one it has reported is still handed out.
int EmulatedNode::dequeueBuffer(File &file, v4l2_buffer *buffer, std::unique_lock<std::mutex> &lock)
{
    if (buffer->type != Capture)
        return -EINVAL;
    if (m_owner != &file)
        return -EBUSY;
    // Everything is checked afresh after each wake, since the lock was free in the meantime and
    // the camera may have gone, the stream stopped or the queue been emptied. The caller of
    // ioctl() holds the File, so it outlasts the wait.
    for (;;) {
        if (m_gone)
            return -ENODEV;
        if (!m_streaming)
            return -EINVAL;
        if (!m_queue.empty()) {
            // With a buffer queued, a non-blocking descriptor waits here too, for one frame
            // interval at most; EAGAIN is kept for an empty queue.
            if (std::chrono::steady_clock::now() >= m_nextFrame)
                break;
            m_changed.wait_until(lock, m_nextFrame);
            continue;
        }
        if (file.nonBlocking)
            return -EAGAIN;
        m_changed.wait(lock);
    }
    const auto now = std::chrono::steady_clock::now();
    // Counted from the time due, so small delays do not add up, but never set in the past, so a
    // slow reader gets no burst. At 25 frames per second, a frame due at 100 ms and taken at 110
    // puts the next at 140; taken at 300, the next is due at 300.
    m_nextFrame =
        std::max(m_nextFrame + std::chrono::microseconds(1000000 / m_formats.current().fps), now);

    const uint32_t index = m_queue.front();
    m_queue.pop_front();
    Buffer &b = m_buffers[index];
    const TestPictures::Frame frame =
        TestPictures::frame(m_formats.current().fourcc, m_formats.current().width,
                            m_formats.current().height, int(m_sequence));
    // Compressed pictures differ in length, so the bytes really copied are reported, cut to the
    // slot if need be.
    b.bytesUsed = uint32_t(std::min(frame->size(), m_slot));
    std::memcpy(m_mapped + m_slot * index, frame->data(), b.bytesUsed);
    timespec taken;
    ::clock_gettime(CLOCK_MONOTONIC, &taken);
    b.timestamp = {taken.tv_sec, taken.tv_nsec / 1000};
    b.sequence = m_sequence++;
    b.queued = false;
    ++m_framesSent;
    // After the buffer has left the queue: if it was the last one, the waiting byte is taken back
    // and poll() goes quiet.
    updateReadiness();
    describe(index, buffer);
    return 0;
}

int EmulatedNode::streamOn(File &)
{
    if (m_buffers.empty())
        return -EINVAL;
    // Starting twice succeeds and leaves the sequence and frame timing as they are.
    if (m_streaming)
        return 0;
    // Made now, so that the first frames are not late.
    for (int i = 0; i < TestPictures::FrameCount; ++i)
        TestPictures::frame(m_formats.current().fourcc, m_formats.current().width,
                            m_formats.current().height, i);
    m_streaming = true;
    m_sequence = 0;
    // The first frame is due one interval after the start, about 33 ms at 30 frames per second.
    m_nextFrame = std::chrono::steady_clock::now() +
                  std::chrono::microseconds(1000000 / m_formats.current().fps);
    ++m_streamsStarted;
    m_lastStream = m_formats.current();
    updateReadiness();
    return 0;
}

// Every buffer goes back to the program unfilled but stays allocated, so it must be queued again
// before the next start. A blocked dequeue wakes up and returns EINVAL.
void EmulatedNode::streamOff()
{
    m_streaming = false;
    m_queue.clear();
    for (Buffer &b : m_buffers)
        b.queued = false;
    updateReadiness();
    m_changed.notify_all();
}

// The time of the next frame is left out, so poll() can report a frame slightly early;
// dequeueBuffer() waits out the rest.
bool EmulatedNode::frameReady() const
{
    return m_streaming && !m_stalled && !m_queue.empty();
}

// One byte waits in the streaming file's socket while a frame is ready.
void EmulatedNode::updateReadiness()
{
    // readable records whether the byte is in the socket, so a second one is never sent and none
    // is taken back that was not sent.
    if (!m_owner || m_owner->readable == frameReady())
        return;
    char byte = 'f';
    if (frameReady())
        ::send(m_owner->peer, &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    else
        ::recv(m_owner->own, &byte, 1, MSG_DONTWAIT);
    m_owner->readable = frameReady();
}

void *EmulatedNode::mmap(void *address, size_t length, int protection, int flags, off_t offset,
                         int *error)
{
    const std::lock_guard<std::mutex> hold(m_lock);
    *error = m_gone ? ENODEV : 0;
    // Before buffers are allocated there is no memfd, so mapping fails. A range may span several
    // buffers but not run past the last: four slots of 12288 bytes end at 49152.
    if (!*error &&
        (m_memory < 0 || offset < 0 || size_t(offset) + length > m_slot * m_buffers.size()))
        *error = EINVAL;
    if (*error)
        return MAP_FAILED;
    return ::mmap(address, length, protection, flags, m_memory, offset);
}

// There is no way back, as nothing clears m_gone. Open descriptors then get ENODEV and a new open
// ENOENT. The shutdown makes poll() report the hang-up, and the wake-up ends a blocked dequeue.
// Buffers stay until their owner closes.
void EmulatedNode::unplug()
{
    const std::lock_guard<std::mutex> hold(m_lock);
    m_gone = true;
    for (File *file : m_files)
        ::shutdown(file->peer, SHUT_RDWR);
    m_changed.notify_all();
}

void EmulatedNode::setStalled(bool stalled)
{
    const std::lock_guard<std::mutex> hold(m_lock);
    m_stalled = stalled;
    // Stalling takes the waiting byte back; ending the stall puts it there again if a buffer is
    // queued and the stream is on.
    updateReadiness();
    m_changed.notify_all();
}

// A copy made under the lock, so a test can go through it while the program goes on sending
// requests.
std::vector<EmulatedControls::Request> EmulatedNode::requests() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_controls.requests;
}

std::vector<EmulatedControls::CameraWrite> EmulatedNode::cameraWrites() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_controls.cameraWrites;
}

int32_t EmulatedNode::controlValue(uint32_t id) const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_controls.value(id);
}

int EmulatedNode::focusRuns() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_controls.focusRuns;
}

// Counts over all streams, unlike m_sequence, which starts at 0 with each one.
int EmulatedNode::framesSent() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_framesSent;
}

int EmulatedNode::streamsStarted() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_streamsStarted;
}

// Counts open() calls still in effect; descriptors made with dup() share one File and count once.
int EmulatedNode::openFiles() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return int(m_files.size());
}

// Kept after the stream stops or another format is set. All fields are zero before the first
// stream.
EmulatedNode::StreamFormat EmulatedNode::streamFormat() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_lastStream;
}
