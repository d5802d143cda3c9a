#include "LiveSource.h"

#include "Config.h"
#include "GstBusWatch.h"
#include "GstTransformFilter.h"
#include "ICaptureCB.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QFileInfo>

#include <cctype>
#include <cerrno>
#include <thread>
#include <vector>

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

const qint64 RecordingEndMs = 3000;

bool elementsAvailable(std::initializer_list<const char *> names, const char *consequence)
{
    bool all = true;
    for (const char *name : names) {
        GstElementFactory *factory = gst_element_factory_find(name);
        if (!factory) {
            qDebug("GStreamer element %s is not installed; %s", name, consequence);
            all = false;
        } else {
            gst_object_unref(factory);
        }
    }
    return all;
}

bool previewElementsAvailable()
{
    static const bool available =
        elementsAvailable({"capsfilter", "tee", "queue", "jpegdec", "videoconvert", "fakesink"},
                          "the camera cannot be shown");
    return available;
}

bool recordingElementsAvailable()
{
    static const bool available =
        elementsAvailable({"videorate", "avimux", "filesink"}, "the camera cannot be recorded");
    return available;
}

bool soundElementsAvailable()
{
    static const bool available = elementsAvailable({"audioconvert", "audioresample", "audiorate"},
                                                    "recordings have no sound");
    return available;
}

GstElement *addNew(GstBin *bin, const char *factory, const char *name = nullptr)
{
    GstElement *element = gst_element_factory_make(factory, name);
    if (element)
        gst_bin_add(bin, element);
    return element;
}

// Takes out elements that could not be linked, with their links (null ones skipped).
void removeAll(GstBin *bin, std::initializer_list<GstElement *> elements)
{
    for (GstElement *element : elements) {
        if (element)
            gst_bin_remove(bin, element);
    }
}

// The camera's MJPG stream at the preview size, or at its own size when it cannot do that one.
GstCaps *cameraCaps(int width, int height)
{
    const int fps = height <= 1080 ? 30 : 15;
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
    m_callback->recordingFrames.close();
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

    m_callback->recordingFrames.close();
    if (record && !addRecordingBranch(bin, tee))
        qDebug("the recording branch could not be built");

    m_busWatch = std::make_unique<GstBusWatch>(
        pipeline.get(), [this](GstMessage *message) { handleBusMessage(message); });
    m_pipeline = std::move(pipeline);
    GstTransformFilter::setUpDone();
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
    // Nothing more reaches a file that cannot be written: no end of stream either.
    GstObject *origin = GST_MESSAGE_SRC(message);
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR && origin &&
        (origin == GST_OBJECT(m_fileWriter) || origin == GST_OBJECT(m_recordMux)))
        m_recordingFailed = true;
    qDebug("live pipeline %s from %s: %s",
           GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR ? "error" : "warning",
           GST_OBJECT_NAME(GST_MESSAGE_SRC(message)), error->message);
    g_error_free(error);
    g_free(details);
}

bool LiveSource::addRecordingBranch(GstBin *bin, GstElement *tee)
{
    if (!recordingElementsAvailable())
        return false;
    GstElement *queue = addNew(bin, "queue", "Record Queue");
    // A bin's children need distinct names: the preview one is "Grabber".
    GstElement *grabber = GstTransformFilter::create(m_callback, Record);
    gst_object_set_name(GST_OBJECT(grabber), "Recording Grabber");
    gst_bin_add(bin, grabber);
    GstElement *rate = addNew(bin, "videorate", "Frame Rate");
    GstElement *interleave = addNew(bin, "queue", "Interleave Queue");
    GstElement *mux = addNew(bin, "avimux", "AVI Mux");
    GstElement *writer = addNew(bin, "filesink", "File Writer");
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
    g_object_set(writer, "location", m_recordPath.toLocal8Bit().constData(), "async", FALSE, "sync",
                 FALSE, nullptr);
    if (!gst_element_link_many(tee, queue, grabber, rate, interleave, mux, writer, nullptr)) {
        removeAll(bin, {queue, grabber, rate, interleave, mux, writer});
        return false;
    }
    m_recordQueue = queue;
    m_recordMux = mux;
    m_fileWriter = writer;
    m_recordingFinished = false;
    m_recordingFailed = false;
    addMicrophone(bin, mux);

    // Without room for the pictures the canvas encodes nothing and the file stays empty.
    if (!m_callback->recordingFrames.open(qint64(m_previewWidth) * m_previewHeight * 4))
        qDebug("allocate buffer fail");
    return true;
}

// Raw 16-bit sound of the first microphone that is not a camera's; none leaves
// the recording silent.
void LiveSource::addMicrophone(GstBin *bin, GstElement *mux)
{
    std::shared_ptr<CaptureDevice> microphone;
    enumCaptureFilter(DeviceCategory::AudioInput, &microphone);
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
                              addNew(bin, "audioconvert"),
                              addNew(bin, "audioresample"),
                              addNew(bin, "capsfilter"),
                              addNew(bin, "audiorate"),
                              addNew(bin, "queue", "Audio Queue")};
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
    removeAll(bin, {elements[0], elements[1], elements[2], elements[3], elements[4], elements[5]});
}

// Sends the end of the stream into the recording branch below the camera and
// the microphone, so that the muxer completes the file (header and index) even
// when the camera has stalled, and waits for it at the file writer. Bounded:
// a file that cannot be written never sees it. The end goes in on a thread of
// its own, since a branch stuck behind a failed writer can hold the entry until
// the pipeline is stopped; the returned thread is done once it has been.
std::thread LiveSource::finishRecording()
{
    m_busWatch->drain();
    if (m_recordingFailed)
        return {};
    GstObjectPtr<GstPad> end(gst_element_get_static_pad(m_fileWriter, "sink"));
    const gulong probe = gst_pad_add_probe(
        end.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
        [](GstPad *, GstPadProbeInfo *info, gpointer self) {
            if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_EOS)
                static_cast<LiveSource *>(self)->m_recordingFinished = true;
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
    GstObjectPtr<GstBus> bus(gst_element_get_bus(m_pipeline.get()));
    QDeadlineTimer deadline(RecordingEndMs);
    while (!m_recordingFinished && !m_recordingFailed && !deadline.hasExpired()) {
        if (GstMessage *message = gst_bus_timed_pop(bus.get(), 5 * GST_MSECOND)) {
            handleBusMessage(message);
            gst_message_unref(message);
        }
    }
    gst_pad_remove_probe(end.get(), probe);
    if (!m_recordingFinished && !m_recordingFailed)
        qDebug("the recording did not end within %lld ms", RecordingEndMs);
    return sender;
}

void LiveSource::releaseGraph()
{
    std::thread ending;
    if (m_pipeline && m_fileWriter)
        ending = finishRecording();
    m_recordQueue = nullptr;
    m_audioQueue = nullptr;
    m_recordMux = nullptr;
    m_fileWriter = nullptr;
    if (m_pipeline)
        gst_element_set_state(m_pipeline.get(), GST_STATE_NULL);
    if (ending.joinable())
        ending.join();
    // Ended, completely or not: a crash from here on leaves no file half-written.
    Config::instance()->setUnfinishedRecording(QString());
    m_busWatch.reset();
    m_pipeline.reset();
    m_callback->recordingFrames.close();
}

void LiveSource::startRecording(const QString &path)
{
    if (!m_opened)
        return;
    releaseGraph();
    m_recordPath = path;
    Config::instance()->setUnfinishedRecording(QFileInfo(path).absoluteFilePath());
    buildGraph(true);
}

void LiveSource::stopRecording()
{
    if (!m_opened)
        return;
    releaseGraph();
    buildGraph(false);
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
