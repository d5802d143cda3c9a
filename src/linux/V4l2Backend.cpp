/*
 * Lists cameras from sysfs and microphones from GStreamer's device monitor, as monikers that
 * create the device when bound. Listing opens no video node: that happens in a camera's bind,
 * which returns a device even when opening fails, so that its openStatus() can tell why. Both
 * kinds carry the USB ids at the front of their names in the same form when these are known, so a
 * camera and a microphone with equal ids can be matched by text. Monikers and cameras keep a
 * reference to the V4l2Io, which must outlive them.
 */
#include "V4l2Backend.h"

#include "GstPtr.h"
#include "V4l2Controls.h"
#include "V4l2Io.h"
#include "V4l2NodeProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

namespace {

// {63610682-5070-49AB-B8CC-B3855E8D221D} as it is stored in a USB descriptor.
const uchar ExtensionUnitGuid[16] = {0x82, 0x06, 0x61, 0x63, 0x70, 0x50, 0xAB, 0x49,
                                     0xB8, 0xCC, 0xB3, 0x85, 0x5E, 0x8D, 0x22, 0x1D};

// A file that is absent or cannot be opened reads as empty, which the callers take as "not known".
// At most 64 KiB are read.
QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(65536);
}

// Four lower-case hex digits from a USB id as sysfs and PulseAudio write it
// ("04fc") or PipeWire does ("0x04fc"); anything else is no id.
QString usbId(const QString &text)
{
    // "04FC" with a line break becomes "04fc", and "0x04fc" gives the same through the second
    // group. "4fc" has too few digits and gives an empty string.
    static const QRegularExpression hex4("^(0x)?([0-9a-f]{4})$");
    const QRegularExpressionMatch match = hex4.match(text.trimmed().toLower());
    return match.hasMatch() ? match.captured(2) : QString();
}

QString readUsbId(const QString &path)
{
    return usbId(QString::fromLatin1(readSmallFile(path)));
}

class V4l2Camera : public CaptureDevice
{
public:
    // Without controls the node could not be opened, for the reason in status.
    V4l2Camera(const QString &node, V4l2Io &io, int fd, std::unique_ptr<V4l2Controls> controls,
               int status)
        : m_node(node.toLocal8Bit()), m_io(io), m_fd(fd), m_controls(std::move(controls)),
          m_status(status)
    {
    }

    // The element is given the path and opens the node itself, apart from the descriptor that the
    // controls own.
    GstElement *createSource() override
    {
        GstElement *source = gst_element_factory_make("v4l2src", "Video Capture Filter");
        if (source)
            g_object_set(source, "device", m_node.constData(), nullptr);
        return source;
    }

    CameraControls *controlInterface(Interface) override { return m_controls.get(); }
    int openStatus() const override { return m_status; }
    bool hasPictureFormat() override
    {
        // The controls are tested first because m_fd holds a negative error code, not a
        // descriptor, when the node could not be opened.
        return m_controls && V4l2NodeProbe::hasPictureFormat(m_io, m_fd);
    }
    bool hasBrightness() override { return m_controls && m_controls->hasBrightness(); }

private:
    QByteArray m_node;
    V4l2Io &m_io;
    int m_fd;                                 // owned by the controls
    std::unique_ptr<V4l2Controls> m_controls; // null when the node cannot be opened
    int m_status;
};

class Microphone : public CaptureDevice
{
public:
    // Takes a reference of its own, so the device outlasts the moniker it was bound from.
    explicit Microphone(GstDevice *device)
        : m_device(static_cast<GstDevice *>(gst_object_ref(device)))
    {
    }
    GstElement *createSource() override
    {
        return gst_device_create_element(m_device.get(), "Audio Capture Filter");
    }

private:
    GstObjectPtr<GstDevice> m_device;
};

} // namespace

V4l2Backend::V4l2Backend(const QString &sysfsRoot, V4l2Io *io)
    : m_sysfsRoot(sysfsRoot), m_io(io ? *io : V4l2Io::system())
{
}

int V4l2Backend::enumerate(DeviceCategory category, std::vector<DeviceMoniker> *monikers)
{
    monikers->clear();
    const int status = category == DeviceCategory::VideoInput ? enumerateCameras(monikers)
                                                              : enumerateMicrophones(monikers);
    // A failure is passed on as it is. An empty list becomes -ENODEV, so 0 means that there is at
    // least one entry.
    if (status < 0)
        return status;
    return monikers->empty() ? -ENODEV : 0;
}

int V4l2Backend::enumerateCameras(std::vector<DeviceMoniker> *monikers)
{
    static const QRegularExpression nodeName("^video(\\d+)$");
    const QDir classDir(m_sysfsRoot + "/class/video4linux");
    QStringList names;
    for (const QString &name :
         classDir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (nodeName.match(name).hasMatch())
            names << name;
    }
    // In the kernel's order: video2 before video10.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        // Skips the five letters of "video" and compares numbers; as text, "video10" would come
        // before "video2".
        return a.midRef(5).toInt() < b.midRef(5).toInt();
    });

    for (const QString &name : names) {
        const QString entry = classDir.filePath(name);
        // A driver's further nodes of one device (UVC metadata) have an index above 0.
        const QByteArray index = readSmallFile(entry + "/index").trimmed();
        // A node without an index file is kept as if it were the first.
        if (!index.isEmpty() && index != "0")
            continue;
        const QString node = "/dev/" + name;
        // device is the USB interface; its parent holds the USB device's ids.
        const QString interfaceDir = QFileInfo(entry + "/device").canonicalFilePath();
        QString usbDir;
        QString vendor;
        QString product;
        if (!interfaceDir.isEmpty()) {
            usbDir = QFileInfo(interfaceDir).path();
            vendor = readUsbId(usbDir + "/idVendor");
            product = readUsbId(usbDir + "/idProduct");
        }
        DeviceMoniker moniker;
        // With both ids a name reads like "usb#vid_04fc&pid_6330#1-2:1.0#/dev/video0"; if either
        // is lacking, "video4linux#/dev/video0". The node at the end keeps two cameras of one
        // model apart.
        moniker.displayName =
            vendor.isEmpty() || product.isEmpty()
                ? "video4linux#" + node
                : QString("usb#vid_%1&pid_%2#%3#%4")
                      .arg(vendor, product, QFileInfo(interfaceDir).fileName(), node);
        // A local reference lets the closure capture the V4l2Io without capturing the backend.
        V4l2Io &io = m_io;
        moniker.label = QString::fromUtf8(readSmallFile(entry + "/name")).trimmed();
        moniker.bind = [&io, node, usbDir]() -> std::unique_ptr<CaptureDevice> {
            const int fd = io.open(node.toLocal8Bit());
            // The negative result serves as both descriptor and status, and the missing controls
            // mark the device as not opened.
            if (fd < 0)
                return std::make_unique<V4l2Camera>(node, io, fd, nullptr, fd);
            // Without a USB directory there are no descriptors to search, and -1 stands for no
            // extension unit.
            const int unit =
                usbDir.isEmpty() ? -1 : extensionUnitId(readSmallFile(usbDir + "/descriptors"));
            // A node that opens may still be busy. The device then has its controls all the same,
            // and openStatus() reports what the probe returned.
            const int busy = V4l2NodeProbe::busyStatus(io, fd);
            return std::make_unique<V4l2Camera>(node, io, fd,
                                                std::make_unique<V4l2Controls>(io, fd, unit), busy);
        };
        monikers->push_back(std::move(moniker));
    }
    return 0;
}

int V4l2Backend::enumerateMicrophones(std::vector<DeviceMoniker> *monikers)
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    GstObjectPtr<GstDeviceMonitor> monitor(gst_device_monitor_new());
    gst_device_monitor_add_filter(monitor.get(), "Audio/Source", nullptr);
    GList *devices = gst_device_monitor_get_devices(monitor.get());
    for (GList *item = devices; item; item = item->next) {
        GstDevice *device = GST_DEVICE(item->data);
        GstStructure *properties = gst_device_get_properties(device);
        // An absent property arrives as null, becomes a null string and ends as an empty id, so
        // the name falls back to the label alone.
        const auto property = [properties](const char *name) {
            return usbId(QString::fromUtf8(properties ? gst_structure_get_string(properties, name)
                                                      : nullptr));
        };
        const QString vendor = property("device.vendor.id");
        const QString product = property("device.product.id");
        gchar *label = gst_device_get_display_name(device);
        DeviceMoniker moniker;
        moniker.displayName =
            vendor.isEmpty() || product.isEmpty()
                ? QString::fromUtf8(label)
                : QString("usb#vid_%1&pid_%2#%3").arg(vendor, product, QString::fromUtf8(label));
        g_free(label);
        if (properties)
            gst_structure_free(properties);
        // A std::function needs a closure that can be copied; the shared_ptr lets all copies share
        // one reference to the device. It is separate from the list's reference, which is dropped
        // after the loop.
        std::shared_ptr<GstDevice> held(static_cast<GstDevice *>(gst_object_ref(device)),
                                        GstObjectUnref());
        moniker.bind = [held]() -> std::unique_ptr<CaptureDevice> {
            return std::make_unique<Microphone>(held.get());
        };
        monikers->push_back(std::move(moniker));
    }
    g_list_free_full(devices, gst_object_unref);
    return 0;
}

// Walks the descriptors, each starting with its length and type, and returns the unit id of the
// first extension unit with the wanted GUID. An id is one byte, 0 to 255, so -1 cannot be mistaken
// for one.
int V4l2Backend::extensionUnitId(const QByteArray &descriptors)
{
    // Class-specific descriptors belong to the interface described last; only
    // those of a video control interface can be extension units.
    const int InterfaceDescriptor = 0x04;
    const int ClassSpecificInterface = 0x24;
    const int VideoClass = 0x0E;
    const int VideoControlSubclass = 0x01;
    const int ExtensionUnitSubtype = 0x06;
    const auto *bytes = reinterpret_cast<const uchar *>(descriptors.constData());
    const int size = descriptors.size();
    bool inVideoControl = false;
    for (int at = 0; at + 2 <= size;) {
        const int length = bytes[at];
        // A length below 2 cannot cover its own header, and 0 would keep the loop on the spot. A
        // descriptor reaching past the end was cut off, so the walk stops before reading beyond
        // the data.
        if (length < 2 || at + length > size)
            break;
        const int type = bytes[at + 1];
        // Each full interface descriptor sets the flag anew, so a streaming or audio interface
        // ends the video control section. Length 7 is needed to read class and subclass at offsets
        // 5 and 6. An extension unit needs 20 bytes: 4 up to and including the id at offset 3,
        // then the 16 of the GUID.
        if (type == InterfaceDescriptor && length >= 7)
            inVideoControl = bytes[at + 5] == VideoClass && bytes[at + 6] == VideoControlSubclass;
        else if (type == ClassSpecificInterface && inVideoControl && length >= 20 &&
                 bytes[at + 2] == ExtensionUnitSubtype &&
                 std::equal(ExtensionUnitGuid, ExtensionUnitGuid + 16, bytes + at + 4))
            return bytes[at + 3];
        at += length;
    }
    return -1;
}
