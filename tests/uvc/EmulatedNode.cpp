#include "EmulatedNode.h"

#include "TestPictures.h"

#include <algorithm>
#include <climits>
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

const char *formatName(uint32_t fourcc)
{
    return fourcc == V4L2_PIX_FMT_MJPEG  ? "Motion-JPEG"
           : fourcc == V4L2_PIX_FMT_NV12 ? "Y/UV 4:2:0"
                                         : "YUYV 4:2:2";
}

} // namespace

EmulatedNode::File::~File()
{
    node->release(this);
    ::close(own);
    ::close(peer);
}

EmulatedNode::EmulatedNode(std::string path, int index, UvcCameraModel model)
    : m_path(std::move(path)), m_index(index), m_model(std::move(model)), m_controls(m_model)
{
    const UvcCameraModel::FrameSize &first = m_model.formats.at(0).sizes.at(0);
    m_format = {m_model.formats[0].fourcc, first.width, first.height, first.fps.at(0)};
}

EmulatedNode::~EmulatedNode()
{
    freeBuffers();
}

std::shared_ptr<EmulatedNode::File> EmulatedNode::open(int flags, int *error)
{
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
    file->own = ::fcntl(ends[0], F_DUPFD_CLOEXEC, 0);
    file->nonBlocking = flags & O_NONBLOCK;
    m_files.push_back(file.get());
    return file;
}

void EmulatedNode::release(File *file)
{
    const std::lock_guard<std::mutex> hold(m_lock);
    m_files.erase(std::remove(m_files.begin(), m_files.end(), file), m_files.end());
    if (m_owner == file) {
        streamOff();
        freeBuffers();
    }
}

int EmulatedNode::ioctl(File &file, unsigned long request, void *argument)
{
    std::unique_lock<std::mutex> lock(m_lock);
    if (m_gone)
        return -ENODEV;
    int result = 0;
    if (m_controls.handle(request, argument, &result))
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
    case VIDIOC_ENUM_FMT:
        return enumerateFormat(static_cast<v4l2_fmtdesc *>(argument));
    case VIDIOC_ENUM_FRAMESIZES:
        return enumerateSizes(static_cast<v4l2_frmsizeenum *>(argument));
    case VIDIOC_ENUM_FRAMEINTERVALS:
        return enumerateIntervals(static_cast<v4l2_frmivalenum *>(argument));
    case VIDIOC_G_FMT: {
        auto *format = static_cast<v4l2_format *>(argument);
        format->fmt.pix.pixelformat = m_format.fourcc;
        format->fmt.pix.width = uint32_t(m_format.width);
        format->fmt.pix.height = uint32_t(m_format.height);
        return tryFormat(format, false);
    }
    case VIDIOC_TRY_FMT:
    case VIDIOC_S_FMT:
        return tryFormat(static_cast<v4l2_format *>(argument), request == VIDIOC_S_FMT);
    case VIDIOC_G_PARM:
    case VIDIOC_S_PARM:
        return parameters(static_cast<v4l2_streamparm *>(argument), request == VIDIOC_S_PARM);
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
    std::strncpy(reinterpret_cast<char *>(caps->card), m_model.name.c_str(), sizeof caps->card - 1);
    std::snprintf(reinterpret_cast<char *>(caps->bus_info), sizeof caps->bus_info,
                  "usb-0000:00:14.0-%d", m_index + 1);
    caps->version = KERNEL_VERSION(6, 1, 0);
    caps->device_caps = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING | V4L2_CAP_EXT_PIX_FORMAT;
    caps->capabilities = caps->device_caps | V4L2_CAP_DEVICE_CAPS | V4L2_CAP_META_CAPTURE;
    return 0;
}

int EmulatedNode::enumerateFormat(v4l2_fmtdesc *description) const
{
    if (description->type != Capture || description->index >= m_model.formats.size())
        return -EINVAL;
    const uint32_t fourcc = m_model.formats[description->index].fourcc;
    description->flags = fourcc == V4L2_PIX_FMT_MJPEG ? V4L2_FMT_FLAG_COMPRESSED : 0;
    description->pixelformat = fourcc;
    std::memset(description->description, 0, sizeof description->description);
    std::strcpy(reinterpret_cast<char *>(description->description), formatName(fourcc));
    return 0;
}

int EmulatedNode::enumerateSizes(v4l2_frmsizeenum *size) const
{
    for (const UvcCameraModel::Format &format : m_model.formats) {
        if (format.fourcc != size->pixel_format)
            continue;
        if (size->index >= format.sizes.size())
            return -EINVAL;
        size->type = V4L2_FRMSIZE_TYPE_DISCRETE;
        size->discrete.width = uint32_t(format.sizes[size->index].width);
        size->discrete.height = uint32_t(format.sizes[size->index].height);
        return 0;
    }
    return -EINVAL;
}

int EmulatedNode::enumerateIntervals(v4l2_frmivalenum *interval) const
{
    const UvcCameraModel::FrameSize *size =
        frameSize(interval->pixel_format, int(interval->width), int(interval->height));
    if (!size || interval->index >= size->fps.size())
        return -EINVAL;
    interval->type = V4L2_FRMIVAL_TYPE_DISCRETE;
    interval->discrete.numerator = 1;
    interval->discrete.denominator = uint32_t(size->fps[interval->index]);
    return 0;
}

const UvcCameraModel::FrameSize *EmulatedNode::frameSize(uint32_t fourcc, int width,
                                                         int height) const
{
    for (const UvcCameraModel::Format &format : m_model.formats) {
        for (const UvcCameraModel::FrameSize &size : format.sizes) {
            if (format.fourcc == fourcc && size.width == width && size.height == height)
                return &size;
        }
    }
    return nullptr;
}

// An unknown format becomes the camera's first; a size it does not offer (or
// refuses) the nearest one, by the area the two do not share.
int EmulatedNode::tryFormat(v4l2_format *format, bool set)
{
    if (format->type != Capture)
        return -EINVAL;
    v4l2_pix_format &pix = format->fmt.pix;
    const UvcCameraModel::Format *chosen = &m_model.formats[0];
    for (const UvcCameraModel::Format &candidate : m_model.formats) {
        if (candidate.fourcc == pix.pixelformat)
            chosen = &candidate;
    }
    const UvcCameraModel::FrameSize *nearest = nullptr;
    uint64_t best = UINT64_MAX;
    for (const UvcCameraModel::FrameSize &size : chosen->sizes) {
        const std::pair<int, int> wh(size.width, size.height);
        if (std::find(m_model.refusedSizes.begin(), m_model.refusedSizes.end(), wh) !=
            m_model.refusedSizes.end())
            continue;
        const uint64_t w = uint64_t(size.width);
        const uint64_t h = uint64_t(size.height);
        const uint64_t shared =
            std::min<uint64_t>(w, pix.width) * std::min<uint64_t>(h, pix.height);
        const uint64_t apart = w * h + uint64_t(pix.width) * pix.height - 2 * shared;
        if (apart < best) {
            best = apart;
            nearest = &size;
        }
    }
    if (!nearest)
        return -EINVAL;
    std::memset(&format->fmt, 0, sizeof format->fmt);
    pix.pixelformat = chosen->fourcc;
    pix.width = uint32_t(nearest->width);
    pix.height = uint32_t(nearest->height);
    pix.field = V4L2_FIELD_NONE;
    pix.bytesperline = uint32_t(TestPictures::bytesPerLine(chosen->fourcc, nearest->width));
    pix.sizeimage =
        uint32_t(TestPictures::imageSize(chosen->fourcc, nearest->width, nearest->height));
    pix.colorspace = V4L2_COLORSPACE_SRGB;
    if (!set)
        return 0;
    if (!m_buffers.empty())
        return -EBUSY;
    m_format = {chosen->fourcc, nearest->width, nearest->height, nearest->fps.at(0)};
    return 0;
}

// The frame interval nearest the one asked for, among the current size's.
int EmulatedNode::parameters(v4l2_streamparm *parameters, bool set)
{
    if (parameters->type != Capture)
        return -EINVAL;
    if (set) {
        if (m_streaming)
            return -EBUSY;
        const v4l2_fract asked = parameters->parm.capture.timeperframe;
        const double interval = asked.denominator ? double(asked.numerator) / asked.denominator : 0;
        const UvcCameraModel::FrameSize *size =
            frameSize(m_format.fourcc, m_format.width, m_format.height);
        double best = 1e9;
        for (const int fps : size->fps) {
            const double apart = std::abs(1.0 / fps - interval);
            if (apart < best) {
                best = apart;
                m_format.fps = fps;
            }
        }
    }
    std::memset(&parameters->parm, 0, sizeof parameters->parm);
    parameters->parm.capture.capability = V4L2_CAP_TIMEPERFRAME;
    parameters->parm.capture.timeperframe = {1, uint32_t(m_format.fps)};
    return 0;
}

int EmulatedNode::requestBuffers(File &file, v4l2_requestbuffers *request)
{
    if (request->type != Capture || request->memory != V4L2_MEMORY_MMAP)
        return -EINVAL;
    if (m_streaming || (m_owner && m_owner != &file))
        return -EBUSY;
    freeBuffers();
    request->capabilities = V4L2_BUF_CAP_SUPPORTS_MMAP;
    if (request->count == 0)
        return 0;
    const uint32_t count = std::min(request->count, MaxBuffers);
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    const size_t image = TestPictures::imageSize(m_format.fourcc, m_format.width, m_format.height);
    m_slot = (image + page - 1) / page * page;
    m_memory = ::memfd_create("emulated-uvc-buffers", MFD_CLOEXEC);
    void *mapped = MAP_FAILED;
    if (m_memory >= 0 && ::ftruncate(m_memory, off_t(m_slot * count)) == 0)
        mapped = ::mmap(nullptr, m_slot * count, PROT_READ | PROT_WRITE, MAP_SHARED, m_memory, 0);
    if (mapped == MAP_FAILED) {
        freeBuffers();
        return -ENOMEM;
    }
    m_mapped = static_cast<uint8_t *>(mapped);
    m_buffers.resize(count);
    m_owner = &file;
    request->count = count;
    return 0;
}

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
    for (;;) {
        if (m_gone)
            return -ENODEV;
        if (!m_streaming)
            return -EINVAL;
        if (!m_queue.empty()) {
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
    m_nextFrame = std::max(m_nextFrame + std::chrono::microseconds(1000000 / m_format.fps), now);

    const uint32_t index = m_queue.front();
    m_queue.pop_front();
    Buffer &b = m_buffers[index];
    const TestPictures::Frame frame =
        TestPictures::frame(m_format.fourcc, m_format.width, m_format.height, int(m_sequence));
    b.bytesUsed = uint32_t(std::min(frame->size(), m_slot));
    std::memcpy(m_mapped + m_slot * index, frame->data(), b.bytesUsed);
    timespec taken;
    ::clock_gettime(CLOCK_MONOTONIC, &taken);
    b.timestamp = {taken.tv_sec, taken.tv_nsec / 1000};
    b.sequence = m_sequence++;
    b.queued = false;
    ++m_framesSent;
    updateReadiness();
    describe(index, buffer);
    return 0;
}

int EmulatedNode::streamOn(File &)
{
    if (m_buffers.empty())
        return -EINVAL;
    if (m_streaming)
        return 0;
    // Made now, so that the first frames are not late.
    for (int i = 0; i < TestPictures::FrameCount; ++i)
        TestPictures::frame(m_format.fourcc, m_format.width, m_format.height, i);
    m_streaming = true;
    m_sequence = 0;
    m_nextFrame =
        std::chrono::steady_clock::now() + std::chrono::microseconds(1000000 / m_format.fps);
    ++m_streamsStarted;
    m_lastStream = m_format;
    updateReadiness();
    return 0;
}

void EmulatedNode::streamOff()
{
    m_streaming = false;
    m_queue.clear();
    for (Buffer &b : m_buffers)
        b.queued = false;
    updateReadiness();
    m_changed.notify_all();
}

bool EmulatedNode::frameReady() const
{
    return m_streaming && !m_stalled && !m_queue.empty();
}

// One byte waits in the streaming file's socket while a frame is ready.
void EmulatedNode::updateReadiness()
{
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
    if (!*error &&
        (m_memory < 0 || offset < 0 || size_t(offset) + length > m_slot * m_buffers.size()))
        *error = EINVAL;
    if (*error)
        return MAP_FAILED;
    return ::mmap(address, length, protection, flags, m_memory, offset);
}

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
    updateReadiness();
    m_changed.notify_all();
}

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

int EmulatedNode::openFiles() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return int(m_files.size());
}

EmulatedNode::StreamFormat EmulatedNode::streamFormat() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_lastStream;
}
