#include "DevicePresence.h"

#include <QDeadlineTimer>
#include <QDebug>

#include <cctype>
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

} // namespace

DevicePresence::DevicePresence(CameraBackend &backend, Clock clock, QObject *parent)
    : QObject(parent), m_backend(backend),
      m_clock(clock ? std::move(clock) : [] { return QDeadlineTimer::current().deadline(); })
{
    connect(&m_timer, &QTimer::timeout, this, &DevicePresence::check);
    m_timer.setInterval(PresenceCheckMs);
}

void DevicePresence::parseVidPid(const QString &displayName, int *vendorId, int *productId)
{
    *vendorId = readHexAfter(displayName, "vid_");
    *productId = readHexAfter(displayName, "pid_");
}

bool DevicePresence::isSupportedCamera(int vendorId, int productId)
{
    for (const UsbId *id = supportedCameras; id->vendor || id->product; ++id) {
        if (id->vendor == vendorId && (id->product & 0xFF00) == (productId & 0xFF00))
            return true;
    }
    return false;
}

std::shared_ptr<CameraControls>
DevicePresence::requestInterface(CaptureDevice::Interface which) const
{
    if (!m_camera)
        return nullptr;
    CameraControls *controls = m_camera->controlInterface(which);
    return controls ? std::shared_ptr<CameraControls>(m_camera, controls) : nullptr;
}

int DevicePresence::enumCaptureFilter(DeviceCategory category,
                                      std::shared_ptr<CaptureDevice> *filter)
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
        m_interfaces.ksControl = ks ? std::shared_ptr<CameraControls>(device, ks) : nullptr;
        if (!m_interfaces.ksControl) {
            qDebug("cancelled");
            continue;
        }
        CameraControls *amp = device->controlInterface(CaptureDevice::VideoProcAmp);
        m_interfaces.videoProcAmp = amp ? std::shared_ptr<CameraControls>(device, amp) : nullptr;
        if (m_interfaces.videoProcAmp)
            *filter = std::move(device);
        return 0;
    }
    return 1;
}

void DevicePresence::start()
{
    check();
    m_timer.start();
}

bool DevicePresence::check()
{
    if (m_opened)
        return false;
    enumCaptureFilter(DeviceCategory::VideoInput, &m_camera);
    if (!m_camera)
        return false;
    if (m_firstSeen >= 0 && m_clock() - m_firstSeen > SettleMs) {
        m_opened = true;
        m_interfaces.cameraControl = requestInterface(CaptureDevice::CameraControl);
        emit cameraReady();
        return true;
    }
    m_camera.reset();
    if (m_firstSeen < 0)
        m_firstSeen = m_clock();
    return false;
}
