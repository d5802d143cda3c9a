/*
 * Looks for a usable camera on a timer and announces it once it has been present for a settling
 * time. check() calls enumCaptureFilter(), which lists the devices, has videoOrder() sort them and
 * offers them to takeCamera() until one is accepted. takeCamera() also notes blocked and
 * unsupported cameras, and reportFindings() turns those notes into signals. The notes are cleared
 * before each video enumeration, so they describe the latest one. Once a camera is opened, check()
 * returns at once.
 */
#include "DevicePresence.h"

#include <QDeadlineTimer>
#include <QDebug>

#include <cctype>
#include <cerrno>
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
    // The marker must be four characters long, since the digits are taken from at + 4, and its
    // case has to match.
    const QString digits = name.mid(at + 4, 4);
    if (digits.size() != 4)
        return 0;
    for (const QChar c : digits) {
        // isxdigit() is defined only for unsigned char values and EOF, so larger code units are
        // turned away first.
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
        // Product 0x6345 matches the entry 0x6330, because both have the high byte 0x63.
        if (id->vendor == vendorId && (id->product & 0xFF00) == (productId & 0xFF00))
            return true;
    }
    return false;
}

QString DevicePresence::cameraId(const QString &displayName)
{
    // Cuts the device node off, so that the id does not depend on its number:
    // "usb#vid_04fc#/dev/video0" gives "usb#vid_04fc". A name with no other # before the node,
    // such as "cam#/dev/video0", is kept whole.
    const int node = displayName.lastIndexOf(QLatin1String("#/dev/"));
    if (node > 0 && displayName.leftRef(node).contains(QLatin1Char('#')))
        return displayName.left(node);
    return displayName;
}

void DevicePresence::setChoice(const Choice &choice)
{
    m_choice = choice;
}

std::shared_ptr<CameraControls>
DevicePresence::requestInterface(CaptureDevice::Interface which) const
{
    if (!m_camera)
        return nullptr;
    CameraControls *controls = m_camera->controlInterface(which);
    // Shares ownership of the device while pointing at its controls, so the controls keep the
    // device alive.
    return controls ? std::shared_ptr<CameraControls>(m_camera, controls) : nullptr;
}

// The preferred camera comes first, then supported ones, then others, each group in enumeration
// order. The entries point into monikers, which must outlive the result.
std::vector<std::pair<int, const DeviceMoniker *>>
DevicePresence::videoOrder(const std::vector<DeviceMoniker> &monikers) const
{
    std::vector<std::pair<int, const DeviceMoniker *>> chosen;
    std::vector<std::pair<int, const DeviceMoniker *>> listed;
    std::vector<std::pair<int, const DeviceMoniker *>> others;
    const bool lookAtOthers = m_choice.anyCamera || (m_choice.lookForOthers && !m_toldOther);
    for (size_t index = 0; index < monikers.size(); ++index) {
        const DeviceMoniker &moniker = monikers[index];
        int vendorId = 0;
        int productId = 0;
        parseVidPid(moniker.displayName, &vendorId, &productId);
        const bool supported = isSupportedCamera(vendorId, productId);
        const std::pair<int, const DeviceMoniker *> entry(int(index), &moniker);
        // A preferred camera that is not supported needs anyCamera; without it, it can only join
        // the others, to be looked at but not taken.
        if (!m_choice.preferred.isEmpty() && cameraId(moniker.displayName) == m_choice.preferred &&
            (supported || m_choice.anyCamera))
            chosen.push_back(entry);
        else if (supported)
            listed.push_back(entry);
        else if (lookAtOthers)
            others.push_back(entry);
    }
    chosen.insert(chosen.end(), listed.begin(), listed.end());
    chosen.insert(chosen.end(), others.begin(), others.end());
    return chosen;
}

bool DevicePresence::takeCamera(int index, const DeviceMoniker &moniker,
                                std::shared_ptr<CaptureDevice> *filter)
{
    if (!moniker.bind)
        return false;
    int vendorId = 0;
    int productId = 0;
    parseVidPid(moniker.displayName, &vendorId, &productId);
    const bool supported = isSupportedCamera(vendorId, productId);
    std::shared_ptr<CaptureDevice> device = moniker.bind();
    if (!device)
        return false;
    const int status = device->openStatus();
    if (!supported && !m_choice.anyCamera) {
        // Only looked at, to suggest allowing it.
        m_sawOther = m_sawOther || (status == 0 && device->hasPictureFormat());
        return false;
    }
    // A node without a picture to show: metadata, video output, a raw sensor.
    if (!supported && status == 0 && !device->hasPictureFormat())
        return false;
    qDebug("Done with index %d, USB VID_%04X&PID_%04X", index, vendorId, productId);
    // The vendor's extension unit is only spoken to on the cameras made for it.
    CameraControls *ks = supported ? device->controlInterface(CaptureDevice::KsControl) : nullptr;
    if (status < 0 || (supported && !ks)) {
        // The first reason found is kept. As videoOrder() puts the preferred camera first, its
        // reason wins over that of a later one.
        if (!m_sawBlocked && (status == -EBUSY || status == -EACCES || status == -EPERM)) {
            m_sawBlocked = true;
            m_blocked = status == -EBUSY ? CameraBlock::InUse : CameraBlock::NoAccess;
        }
        qDebug("cancelled");
        return false;
    }
    // Stored after the last check, so a refused camera leaves the interfaces as they were.
    m_interfaces.ksControl = ks ? std::shared_ptr<CameraControls>(device, ks) : nullptr;
    CameraControls *amp = device->controlInterface(CaptureDevice::VideoProcAmp);
    m_interfaces.videoProcAmp = amp ? std::shared_ptr<CameraControls>(device, amp) : nullptr;
    m_brightness = amp && device->hasBrightness();
    *filter = std::move(device);
    return true;
}

int DevicePresence::enumCaptureFilter(DeviceCategory category,
                                      std::shared_ptr<CaptureDevice> *filter)
{
    // Cleared first, so the caller holds a device exactly when 0 is returned; 1 means none could
    // be taken, and a negative status comes from the enumeration.
    filter->reset();
    const bool video = category == DeviceCategory::VideoInput;
    if (video) {
        m_sawBlocked = false;
        m_sawOther = false;
    }
    std::vector<DeviceMoniker> monikers;
    const int status = m_backend.enumerate(category, &monikers);
    if (status < 0)
        return status;
    if (video) {
        for (const auto &entry : videoOrder(monikers)) {
            if (takeCamera(entry.first, *entry.second, filter))
                return 0;
        }
        return 1;
    }
    for (size_t index = 0; index < monikers.size(); ++index) {
        const DeviceMoniker &moniker = monikers[index];
        int vendorId = 0;
        int productId = 0;
        parseVidPid(moniker.displayName, &vendorId, &productId);
        // A microphone with a supported camera's ids is passed over.
        if (isSupportedCamera(vendorId, productId) || !moniker.bind)
            continue;
        std::unique_ptr<CaptureDevice> device = moniker.bind();
        if (!device)
            continue;
        qDebug("Done with index %d, USB VID_%04X&PID_%04X", int(index), vendorId, productId);
        *filter = std::move(device);
        return 0;
    }
    return 1;
}

QVector<CameraEntry> DevicePresence::cameras()
{
    QVector<CameraEntry> found;
    std::vector<DeviceMoniker> monikers;
    if (m_backend.enumerate(DeviceCategory::VideoInput, &monikers) < 0)
        return found;
    for (const DeviceMoniker &moniker : monikers) {
        int vendorId = 0;
        int productId = 0;
        parseVidPid(moniker.displayName, &vendorId, &productId);
        const bool supported = isSupportedCamera(vendorId, productId);
        // Supported cameras are listed without being bound; the others are bound briefly to ask
        // about their picture format.
        if (!supported) {
            // The camera in use answers too: the question needs no stream.
            const std::unique_ptr<CaptureDevice> device = moniker.bind ? moniker.bind() : nullptr;
            if (!device || !device->hasPictureFormat())
                continue;
        }
        found.append({cameraId(moniker.displayName),
                      moniker.label.isEmpty() ? moniker.displayName : moniker.label, supported});
    }
    return found;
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
    // Uses the time of an earlier sighting, so a camera is not opened at the check that first sees
    // it. Seen at 10000 ms, it is not settled at 12000, as the wait must exceed 2000, and is taken
    // at 12500.
    const bool settled = m_firstSeen >= 0 && m_clock() - m_firstSeen > SettleMs;
    if (m_camera && settled) {
        // Set before the signal, so that a check() made from a connected slot returns at once.
        m_opened = true;
        m_toldBlocked = false;
        m_interfaces.cameraControl = requestInterface(CaptureDevice::CameraControl);
        emit cameraReady();
        return true;
    }
    // A camera that cannot be opened has been seen too: once it is free it
    // is taken at once.
    const bool seen = m_camera || m_sawBlocked;
    m_camera.reset();
    // Later sightings keep the first time, or the wait would start over at each check.
    if (seen && m_firstSeen < 0)
        m_firstSeen = m_clock();
    reportFindings(settled);
    return false;
}

// A camera blocked just after it was plugged in may only wait for the
// system to grant access; it is told about once it has settled.
void DevicePresence::reportFindings(bool settled)
{
    if (!m_sawBlocked) {
        // Rearmed when no block is seen, so that a later one is reported again.
        m_toldBlocked = false;
    } else if (settled && !m_toldBlocked) {
        m_toldBlocked = true;
        emit cameraUnavailable(m_blocked);
    }
    // Held back while a camera is blocked, and sent once; after that videoOrder() no longer lists
    // the others unless anyCamera is set.
    if (m_sawOther && !m_sawBlocked && m_choice.lookForOthers && !m_toldOther) {
        m_toldOther = true;
        emit otherCameraFound();
    }
}
