/*
 * Plays a camera from GStreamer test elements and one State object in memory. enumerate() hands
 * out monikers whose bind creates a device sharing that State, and the device builds a source with
 * a probe on its output pad. The probe reads the plugged and stalled switches at each frame, so
 * these act on a running stream, and it writes the counters and the format that the camera object
 * reports. Replay and native size are looked at when a source is created. The microphone uses none
 * of this and is offered even while the camera is unplugged.
 */
#include "SimulatedCamera.h"

#include "JpegReplaySource.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>

// Shared with the devices bound from it and with the streaming threads of
// their source elements, which may outlive the camera object.
struct SimulatedCamera::State : public CameraControls
{
    int vendorId;
    int productId;
    std::atomic<bool> plugged{false};
    std::atomic<bool> stalled{false};
    std::atomic<int> openStatus{0};
    std::atomic<bool> brightnessControl{true};
    std::atomic<bool> replay{false};
    std::atomic<int> streams{0};
    std::atomic<int> frames{0};
    std::atomic<int> width{0};
    std::atomic<int> height{0};
    std::atomic<int> fps{0};
    // Not atomic like the fields above, since the streaming probe does not use it: it is read
    // while a source is being built.
    QSize nativeSize;

    // Controls, used on the GUI thread only.
    long brightness = 0;
    long focus = 0;
    long focusFlags = FlagAuto;
    long powerLine = 1;
    std::map<int, QByteArray> extension;

    // Whatever is neither Brightness nor Focus ends at powerLine.
    long *valueOf(Property property)
    {
        return property == Brightness ? &brightness : property == Focus ? &focus : &powerLine;
    }
    int get(Property property, long *value, long *flags) override
    {
        *value = *valueOf(property);
        *flags = property == Focus ? focusFlags : FlagManual;
        return 0;
    }
    // Focus flags are stored before the value is looked at. With FlagAuto the value is ignored:
    // set(Focus, 500, FlagAuto) switches to automatic and keeps the old position, while the same
    // call with FlagManual stores 500. Brightness 65 gives -ERANGE and leaves the stored value
    // alone.
    int set(Property property, long value, long flags) override
    {
        if (property == Focus)
            focusFlags = flags;
        if (property == Brightness && (value < -64 || value > 64))
            return -ERANGE;
        if (property == PowerLineFrequency && (value < 0 || value > 3))
            return -ERANGE;
        if (!(property == Focus && flags == FlagAuto))
            *valueOf(property) = value;
        return 0;
    }
    int getRange(Property property, long *minimum, long *maximum) override
    {
        // Property is the index, so the rows must stand in the order of its values. The first and
        // last row repeat the limits that set() checks and have to change together with them.
        const long ranges[][2] = {{-64, 64}, {0, 1023}, {0, 3}};
        *minimum = ranges[property][0];
        *maximum = ranges[property][1];
        return 0;
    }
    int extensionUnit(ExtensionQuery query, int selector, void *data, int length) override
    {
        if (length <= 0 || !data)
            return -EINVAL;
        // The lookup creates an empty entry for a selector not written before, which then reads as
        // zeros.
        QByteArray &stored = extension[selector];
        if (query == ExtensionSet) {
            stored = QByteArray(static_cast<const char *>(data), length);
        } else {
            // Clearing first covers a read longer than what is stored: 2 stored bytes read with
            // length 4 give those 2 and two zeros. A shorter read gets the beginning only.
            std::memset(data, 0, size_t(length));
            std::memcpy(data, stored.constData(), size_t(qMin(length, stored.size())));
        }
        return 0;
    }
};

namespace {

using State = SimulatedCamera::State;

// Runs on the source's streaming thread, which is why the fields it touches are atomic.
GstPadProbeReturn watchStream(GstPad *, GstPadProbeInfo *info, gpointer data)
{
    State *state = static_cast<std::shared_ptr<State> *>(data)->get();
    if (info->type & GST_PAD_PROBE_TYPE_BUFFER) {
        // Dropped frames are not counted, so framesSent() tells what really left the source. The
        // stream itself goes on without an error, as from a camera that has fallen silent.
        if (!state->plugged || state->stalled)
            return GST_PAD_PROBE_DROP;
        ++state->frames;
        return GST_PAD_PROBE_OK;
    }
    GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
    // Caps precede the first buffer of a stream, so their arrival counts as a start; a change of
    // format in a running stream counts again.
    if (GST_EVENT_TYPE(event) == GST_EVENT_CAPS) {
        GstCaps *caps = nullptr;
        gst_event_parse_caps(event, &caps);
        ++state->streams;
        const GstStructure *s = gst_caps_get_structure(caps, 0);
        int value = 0;
        int denominator = 1;
        if (gst_structure_get_int(s, "width", &value))
            state->width = value;
        if (gst_structure_get_int(s, "height", &value))
            state->height = value;
        // Whole frames per second, rounded down: 30/1 gives 30, 30000/1001 gives 29. A zero
        // denominator leaves the last rate in place.
        if (gst_structure_get_fraction(s, "framerate", &value, &denominator) && denominator)
            state->fps = value / denominator;
    }
    return GST_PAD_PROBE_OK;
}

// Called by GStreamer when the probe goes away. It deletes the probe's own shared_ptr; the State
// lives on while a camera, device or moniker still holds it.
void releaseState(gpointer data)
{
    delete static_cast<std::shared_ptr<State> *>(data);
}

class SimulatedDevice : public CaptureDevice
{
public:
    explicit SimulatedDevice(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    GstElement *createSource() override
    {
        GstElement *source = m_state->replay
                                 ? JpegReplaySource::create(m_state->nativeSize, SourceName)
                                 : encodingSource();
        if (!source)
            return nullptr;
        // Both kinds of source are watched at their outer "src" pad, so one probe serves them
        // alike.
        GstPad *output = gst_element_get_static_pad(source, "src");
        gst_pad_add_probe(
            output,
            GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
            watchStream, new std::shared_ptr<State>(m_state), releaseState);
        gst_object_unref(output);
        return source;
    }

    // Lent, not given: the pointer is good as long as something keeps the State, as this device
    // does.
    CameraControls *controlInterface(Interface) override { return m_state.get(); }
    int openStatus() const override { return m_state->openStatus; }
    bool hasBrightness() override { return m_state->brightnessControl; }

private:
    static constexpr const char *SourceName = "Video Capture Filter";

    // videotestsrc ! [size] ! jpegenc, offered as one element.
    GstElement *encodingSource() const
    {
        GstElement *bin = gst_bin_new(SourceName);
        GstElement *pattern = gst_element_factory_make("videotestsrc", nullptr);
        GstElement *size = gst_element_factory_make("capsfilter", nullptr);
        GstElement *encoder = gst_element_factory_make("jpegenc", nullptr);
        if (!pattern || !size || !encoder) {
            for (GstElement *element : {pattern, size, encoder}) {
                if (element)
                    gst_object_unref(gst_object_ref_sink(element));
            }
            gst_object_unref(gst_object_ref_sink(bin));
            return nullptr;
        }
        // A live source paces its frames by the clock instead of producing them as fast as it can;
        // the speed moves the pattern sideways so that successive frames differ.
        g_object_set(pattern, "is-live", TRUE, "horizontal-speed", 4, nullptr);
        // With no native size the filter stays open, and the elements downstream settle the size.
        if (!m_state->nativeSize.isEmpty()) {
            GstCaps *caps =
                gst_caps_new_simple("video/x-raw", "width", G_TYPE_INT, m_state->nativeSize.width(),
                                    "height", G_TYPE_INT, m_state->nativeSize.height(), nullptr);
            g_object_set(size, "caps", caps, nullptr);
            gst_caps_unref(caps);
        }
        gst_bin_add_many(GST_BIN(bin), pattern, size, encoder, nullptr);
        gst_element_link_many(pattern, size, encoder, nullptr);
        // The ghost pad makes the encoder's output the bin's own. Its name must be "src", which
        // createSource() looks up.
        GstPad *output = gst_element_get_static_pad(encoder, "src");
        gst_element_add_pad(bin, gst_ghost_pad_new("src", output));
        gst_object_unref(output);
        return bin;
    }

    std::shared_ptr<State> m_state;
};

class SimulatedMicrophone : public CaptureDevice
{
public:
    GstElement *createSource() override
    {
        GstElement *source = gst_element_factory_make("audiotestsrc", "Audio Capture Filter");
        if (source)
            g_object_set(source, "is-live", TRUE, "wave", 8 /* ticks */, nullptr);
        return source;
    }
};

} // namespace

SimulatedCamera::SimulatedCamera(int vendorId, int productId) : m_state(std::make_shared<State>())
{
    m_state->vendorId = vendorId;
    m_state->productId = productId;
}

SimulatedCamera::~SimulatedCamera() = default;

int SimulatedCamera::enumerate(DeviceCategory category, std::vector<DeviceMoniker> *monikers)
{
    monikers->clear();
    if (category == DeviceCategory::AudioInput) {
        monikers->push_back({QStringLiteral("simulated#microphone"),
                             [] { return std::make_unique<SimulatedMicrophone>(); }});
        return 0;
    }
    // The list has been cleared by now, so an unplugged camera yields both an error and no
    // entries.
    if (!m_state->plugged)
        return -ENODEV;
    // The default ids give "usb#vid_04fc&pid_6330#simulated#0": four lower-case hex digits, padded
    // with zeros.
    const QString name = QString::asprintf("usb#vid_%04x&pid_%04x#simulated#0", m_state->vendorId,
                                           m_state->productId);
    // The closure holds the State and not the camera object, so a moniker can still be bound after
    // the camera object is gone.
    std::shared_ptr<State> state = m_state;
    monikers->push_back({name,
                         [state]() -> std::unique_ptr<CaptureDevice> {
                             // The camera may have been pulled out between listing and binding;
                             // binding then yields no device.
                             if (!state->plugged)
                                 return nullptr;
                             return std::make_unique<SimulatedDevice>(state);
                         },
                         QStringLiteral("Simulated document camera")});
    return 0;
}

void SimulatedCamera::plugIn()
{
    m_state->plugged = true;
}

void SimulatedCamera::pullOut()
{
    m_state->plugged = false;
}

void SimulatedCamera::setOpenStatus(int status)
{
    m_state->openStatus = status;
}

void SimulatedCamera::setBrightnessControl(bool present)
{
    m_state->brightnessControl = present;
}

void SimulatedCamera::setStalled(bool stalled)
{
    m_state->stalled = stalled;
}

void SimulatedCamera::setReplay(bool replay)
{
    m_state->replay = replay;
}

void SimulatedCamera::setNativeSize(const QSize &size)
{
    m_state->nativeSize = size;
}

int SimulatedCamera::streamsStarted() const
{
    return m_state->streams;
}

int SimulatedCamera::framesSent() const
{
    return m_state->frames;
}

QSize SimulatedCamera::streamSize() const
{
    // Both are 0 until the first caps have passed the probe.
    return QSize(m_state->width, m_state->height);
}

int SimulatedCamera::streamFrameRate() const
{
    return m_state->fps;
}
