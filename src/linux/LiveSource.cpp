#include "LiveSource.h"

#include "GstBusWatch.h"
#include "GstTransformFilter.h"
#include "ICaptureCB.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QThread>

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {

struct UsbId
{
    int vendor;
    int product;
};

// Ended by a pair of zeros. Only the high byte of a product id is compared.
const UsbId supportedCameras[] = {
    {0x04FC, 0x6330}, {0x04FC, 0x6339}, {0x04FC, 0x2620}, {0x04FC, 0x2089}, {0, 0}};

const int BrightnessStep = 20;
const qint64 SettleMs = 2000;
const int PresenceCheckMs = 500;
const qint64 RecordingEndMs = 3000;

// The four characters after the first marker as a hex number; 0 when absent or not hex.
int readHexAfter(const QString &name, const char *marker)
{
    const int at = name.indexOf(QLatin1String(marker));
    if (at < 0)
        return 0;
    const QString digits = name.mid(at + 4, 4);
    if (digits.size() != 4)
        return 0;
    for (const QChar c : digits) {
        if (c.unicode() > 127 || !std::isxdigit(c.unicode()))
            return 0;
    }
    return digits.toInt(nullptr, 16);
}

bool previewElementsAvailable()
{
    static const bool available = [] {
        bool all = true;
        for (const char *name :
             {"capsfilter", "tee", "queue", "jpegdec", "videoconvert", "fakesink"}) {
            GstElementFactory *factory = gst_element_factory_find(name);
            if (!factory) {
                qDebug("GStreamer element %s is not installed; the camera cannot be shown", name);
                all = false;
            } else {
                gst_object_unref(factory);
            }
        }
        return all;
    }();
    return available;
}

GstElement *addNew(GstBin *bin, const char *factory, const char *name = nullptr)
{
    GstElement *element = gst_element_factory_make(factory, name);
    if (element)
        gst_bin_add(bin, element);
    return element;
}

// The camera's MJPG stream at the preview size, or at its own size when it cannot do that one.
int frameRate(int height)
{
    return height <= 1080 ? 30 : 15;
}

GstCaps *cameraCaps(int width, int height)
{
    const int fps = frameRate(height);
    GstCaps *caps =
        gst_caps_new_simple("image/jpeg", "width", G_TYPE_INT, width, "height", G_TYPE_INT, height,
                            "framerate", GST_TYPE_FRACTION, fps, 1, nullptr);
    gst_caps_append_structure(caps, gst_structure_new_empty("image/jpeg"));
    return caps;
}

} // namespace

LiveSource::LiveSource(CameraBackend &backend, ICaptureCB *callback, int previewWidth,
                       int previewHeight, int recordingWidth, int recordingHeight, QObject *parent,
                       Clock clock)
    : LiveSourceBase(parent), m_backend(backend), m_callback(callback),
      m_clock(clock ? std::move(clock) : [] { return QDeadlineTimer::current().deadline(); }),
      m_previewWidth(previewWidth), m_previewHeight(previewHeight),
      m_recordingWidth(recordingWidth), m_recordingHeight(recordingHeight)
{
    GstTransformFilter::registerElement();
    checkExistance();
    connect(&presenceTimer, &QTimer::timeout, this, &LiveSource::checkExistance);
    presenceTimer.setInterval(PresenceCheckMs);
    presenceTimer.start();
    m_callback->jpegBuffer[0] = nullptr;
    m_callback->jpegBuffer[1] = nullptr;
    m_callback->recordingActive = false;
    if (parent && parent->metaObject()->indexOfSlot("handleDevicePlugIn()") >= 0)
        connect(this, SIGNAL(devicePlugIn()), parent, SLOT(handleDevicePlugIn()));
}

LiveSource::~LiveSource()
{
    if (m_opened)
        releaseGraph();
}

void LiveSource::parseVidPid(const QString &displayName, int *vendorId, int *productId)
{
    *vendorId = readHexAfter(displayName, "vid_");
    *productId = readHexAfter(displayName, "pid_");
}

bool LiveSource::isSupportedCamera(int vendorId, int productId)
{
    for (const UsbId *id = supportedCameras; id->vendor || id->product; ++id) {
        if (id->vendor == vendorId && (id->product & 0xFF00) == (productId & 0xFF00))
            return true;
    }
    return false;
}

std::shared_ptr<CameraControls> LiveSource::requestInterface(CaptureDevice::Interface which) const
{
    if (!m_cameraFilter)
        return nullptr;
    CameraControls *controls = m_cameraFilter->controlInterface(which);
    return controls ? std::shared_ptr<CameraControls>(m_cameraFilter, controls) : nullptr;
}

int LiveSource::enumCaptureFilter(DeviceCategory category, std::shared_ptr<CaptureDevice> *filter)
{
    filter->reset();
    std::vector<DeviceMoniker> monikers;
    const int status = m_backend.enumerate(category, &monikers);
    if (status < 0)
        return status;
    const bool video = category == DeviceCategory::VideoInput;
    for (size_t index = 0; index < monikers.size(); ++index) {
        const DeviceMoniker &moniker = monikers[index];
        int vendorId = 0;
        int productId = 0;
        parseVidPid(moniker.displayName, &vendorId, &productId);
        if (isSupportedCamera(vendorId, productId) != video || !moniker.bind)
            continue;
        std::shared_ptr<CaptureDevice> device = moniker.bind();
        if (!device)
            continue;
        qDebug("Done with index %d, USB VID_%04X&PID_%04X", int(index), vendorId, productId);
        if (!video) {
            *filter = std::move(device);
            return 0;
        }
        CameraControls *ks = device->controlInterface(CaptureDevice::KsControl);
        m_ksControl = ks ? std::shared_ptr<CameraControls>(device, ks) : nullptr;
        if (!m_ksControl) {
            qDebug("cancelled");
            continue;
        }
        CameraControls *amp = device->controlInterface(CaptureDevice::VideoProcAmp);
        m_videoProcAmp = amp ? std::shared_ptr<CameraControls>(device, amp) : nullptr;
        if (m_videoProcAmp)
            *filter = std::move(device);
        return 0;
    }
    return 1;
}

void LiveSource::buildGraph(bool record)
{
    if (!m_opened || !m_cameraFilter || !previewElementsAvailable())
        return;
    GstObjectPtr<GstElement> pipeline = adoptFloating(gst_pipeline_new("Live Capture"));
    GstBin *bin = GST_BIN(pipeline.get());

    GstElement *source = m_cameraFilter->createSource();
    if (source)
        gst_bin_add(bin, source);
    GstElement *format = addNew(bin, "capsfilter");
    GstElement *tee = addNew(bin, "tee");
    GstElement *queue = addNew(bin, "queue");
    GstElement *decoder = addNew(bin, "jpegdec");
    GstElement *converter = addNew(bin, "videoconvert");
    GstElement *rgb = addNew(bin, "capsfilter");
    GstElement *grabber = GstTransformFilter::create(m_callback, Preview);
    gst_object_set_name(GST_OBJECT(grabber), "Grabber");
    gst_bin_add(bin, grabber);
    GstElement *renderer = addNew(bin, "fakesink", "Renderer");
    if (!source || !format || !tee || !queue || !decoder || !converter || !rgb || !renderer) {
        qDebug("the live pipeline could not be built");
        return;
    }

    GstCaps *caps = cameraCaps(m_previewWidth, m_previewHeight);
    g_object_set(format, "caps", caps, nullptr);
    gst_caps_unref(caps);
    caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", nullptr);
    g_object_set(rgb, "caps", caps, nullptr);
    gst_caps_unref(caps);
    // The preview shows the newest frame: a slow decoder drops frames rather than falling behind.
    g_object_set(queue, "leaky", 2, "max-size-buffers", 2u, "max-size-bytes", 0u, "max-size-time",
                 guint64(0), nullptr);
    // A live pipeline's sink must not wait for preroll.
    g_object_set(renderer, "async", FALSE, "sync", FALSE, "enable-last-sample", FALSE, nullptr);
    if (!gst_element_link_many(source, format, tee, queue, decoder, converter, rgb, grabber,
                               renderer, nullptr)) {
        qDebug("the live pipeline could not be linked");
        return;
    }

    m_callback->jpegBuffer[0] = nullptr;
    m_callback->jpegBuffer[1] = nullptr;
    m_callback->jpegIndex = ICaptureCB::NoJpegReady;
    if (record && !addRecordingBranch(bin, tee))
        qDebug("the recording branch could not be built");

    m_busWatch = std::make_unique<GstBusWatch>(
        pipeline.get(), [this](GstMessage *message) { handleBusMessage(message); });
    m_pipeline = std::move(pipeline);
    gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING);
}

void LiveSource::handleBusMessage(GstMessage *message)
{
    // Failures show up as missing frames, which the main window's watchdog handles.
    GError *error = nullptr;
    gchar *details = nullptr;
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR)
        gst_message_parse_error(message, &error, &details);
    else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_WARNING)
        gst_message_parse_warning(message, &error, &details);
    if (!error)
        return;
    qDebug("live pipeline %s from %s: %s",
           GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR ? "error" : "warning",
           GST_OBJECT_NAME(GST_MESSAGE_SRC(message)), error->message);
    g_error_free(error);
    g_free(details);
}

bool LiveSource::addRecordingBranch(GstBin *bin, GstElement *tee)
{
    GstElement *queue = addNew(bin, "queue", "Record Queue");
    GstElement *grabber = GstTransformFilter::create(m_callback, Record);
    gst_object_set_name(GST_OBJECT(grabber), "Record Grabber");
    gst_bin_add(bin, grabber);
    GstElement *rate = addNew(bin, "videorate");
    GstElement *rateCaps = addNew(bin, "capsfilter");
    GstElement *mux = addNew(bin, "avimux");
    GstElement *writer = addNew(bin, "filesink", "File Writer");
    if (!queue || !rate || !rateCaps || !mux || !writer)
        return false;
    // avimux ignores timestamp gaps: keep one frame per frame interval.
    g_object_set(rate, "skip-to-first", TRUE, nullptr);
    GstCaps *caps = gst_caps_new_simple("image/jpeg", "framerate", GST_TYPE_FRACTION,
                                        frameRate(m_previewHeight), 1, nullptr);
    g_object_set(rateCaps, "caps", caps, nullptr);
    gst_caps_unref(caps);
    g_object_set(writer, "location", m_recordPath.toLocal8Bit().constData(), "async", FALSE,
                 nullptr);
    if (!gst_element_link_many(tee, queue, grabber, rate, rateCaps, mux, writer, nullptr))
        return false;

    const size_t size = size_t(m_previewWidth) * size_t(m_previewHeight) * 4;
    for (uchar *&buffer : m_callback->jpegBuffer)
        buffer = static_cast<uchar *>(std::malloc(size));
    if (!m_callback->jpegBuffer[0] || !m_callback->jpegBuffer[1])
        return false;
    m_callback->jpegBufferSize = int(size);
    m_recordQueue = queue;
    m_fileWriter = writer;
    m_callback->recordingActive = true;
    m_callback->previewFrameSeen = false;
    return true;
}

// Sends the end of the stream into the recording branch below the camera, so
// that the muxer writes its header and index even when the camera has
// stalled, and waits (bounded) until it has reached the file writer.
void LiveSource::finishRecording()
{
    GstObjectPtr<GstPad> entry(gst_element_get_static_pad(m_recordQueue, "sink"));
    GstObjectPtr<GstPad> teePad(gst_pad_get_peer(entry.get()));
    if (teePad) {
        gst_pad_add_probe(
            teePad.get(), GST_PAD_PROBE_TYPE_BUFFER,
            [](GstPad *, GstPadProbeInfo *, gpointer) { return GST_PAD_PROBE_DROP; }, nullptr,
            nullptr);
    }
    GstObjectPtr<GstPad> end(gst_element_get_static_pad(m_fileWriter, "sink"));
    m_recordingFinished = false;
    const gulong probe = gst_pad_add_probe(
        end.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
        [](GstPad *, GstPadProbeInfo *info, gpointer self) {
            if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_EOS)
                static_cast<LiveSource *>(self)->m_recordingFinished = true;
            return GST_PAD_PROBE_OK;
        },
        this, nullptr);
    gst_pad_send_event(entry.get(), gst_event_new_eos());
    QDeadlineTimer deadline(RecordingEndMs);
    while (!m_recordingFinished && !deadline.hasExpired())
        QThread::msleep(5);
    if (!m_recordingFinished)
        qDebug("the recording did not end within %lld ms", RecordingEndMs);
    gst_pad_remove_probe(end.get(), probe);
}

void LiveSource::startRecording(const QString &path)
{
    if (!m_opened)
        return;
    releaseGraph();
    m_recordPath = path;
    buildGraph(true);
}

void LiveSource::stopRecording()
{
    if (!m_opened)
        return;
    releaseGraph();
    buildGraph(false);
}

void LiveSource::releaseGraph()
{
    if (m_pipeline && m_recordQueue)
        finishRecording();
    m_recordQueue = nullptr;
    m_fileWriter = nullptr;
    if (m_pipeline)
        gst_element_set_state(m_pipeline.get(), GST_STATE_NULL);
    m_busWatch.reset();
    m_pipeline.reset();
    m_callback->recordingActive = false;
    m_callback->previewFrameSeen = false;
    for (uchar *&buffer : m_callback->jpegBuffer) {
        std::free(buffer);
        buffer = nullptr;
    }
}

void LiveSource::setResolution(int width, int height)
{
    if (m_opened)
        releaseGraph();
    m_previewWidth = width;
    m_previewHeight = height;
    buildGraph();
}

void LiveSource::closeDevice()
{
    if (m_opened)
        releaseGraph();
    m_opened = false;
}

void LiveSource::activate()
{
    m_callback->stopRefresh();
}

void LiveSource::checkExistance()
{
    if (m_opened)
        return;
    enumCaptureFilter(DeviceCategory::VideoInput, &m_cameraFilter);
    if (!m_cameraFilter)
        return;
    if (settleTimer >= 0 && m_clock() - settleTimer > SettleMs) {
        m_opened = true;
        m_cameraControl = requestInterface(CaptureDevice::CameraControl);
        buildGraph();
        emit devicePlugIn();
        return;
    }
    m_cameraFilter.reset();
    if (settleTimer < 0)
        settleTimer = m_clock();
}

bool LiveSource::isOpened()
{
    return m_opened;
}

int LiveSource::setExtensionControl(int selector, void *data, int length)
{
    return m_ksControl
               ? m_ksControl->extensionUnit(CameraControls::ExtensionSet, selector, data, length)
               : -ENODEV;
}

int LiveSource::getExtensionControl(int selector, void *data, int length)
{
    return m_ksControl
               ? m_ksControl->extensionUnit(CameraControls::ExtensionGet, selector, data, length)
               : -ENODEV;
}

int LiveSource::getFlicker()
{
    long value = 0;
    long flags = 0;
    if (m_videoProcAmp)
        m_videoProcAmp->get(CameraControls::PowerLineFrequency, &value, &flags);
    return int(value);
}

int LiveSource::setFlicker(int value)
{
    return m_videoProcAmp ? m_videoProcAmp->set(CameraControls::PowerLineFrequency, value,
                                                CameraControls::FlagManual)
                          : -ENODEV;
}

int LiveSource::getBrightness()
{
    long value = 0;
    long flags = 0;
    if (m_videoProcAmp)
        m_videoProcAmp->get(CameraControls::Brightness, &value, &flags);
    return int(value);
}

void LiveSource::setBrightness(int value)
{
    if (m_videoProcAmp)
        m_videoProcAmp->set(CameraControls::Brightness, value, CameraControls::FlagManual);
}

QPair<int, int> LiveSource::getBrightnessRange()
{
    long minimum = 0;
    long maximum = 0;
    if (m_videoProcAmp)
        m_videoProcAmp->getRange(CameraControls::Brightness, &minimum, &maximum);
    return {int(minimum), int(maximum)};
}

void LiveSource::brightnessDown()
{
    if (isOpened())
        setBrightness(getBrightness() - BrightnessStep);
}

void LiveSource::brightnessUp()
{
    if (isOpened())
        setBrightness(getBrightness() + BrightnessStep);
}

int LiveSource::brightnessLevel()
{
    return isOpened() ? getBrightness() / BrightnessStep : 0;
}

int LiveSource::brightnessMinLevel()
{
    return isOpened() ? getBrightnessRange().first / BrightnessStep : 0;
}

int LiveSource::brightnessMaxLevel()
{
    return isOpened() ? getBrightnessRange().second / BrightnessStep : 0;
}

void LiveSource::autoFocus()
{
    if (!m_cameraControl)
        return;
    long value = 0;
    long flags = 0;
    m_cameraControl->get(CameraControls::Focus, &value, &flags);
    m_cameraControl->set(CameraControls::Focus, value, CameraControls::FlagManual);
    m_cameraControl->set(CameraControls::Focus, 0, CameraControls::FlagAuto);
}
