#pragma once

#include "CameraBackend.h"
#include "CameraBlock.h"
#include "CameraEntry.h"
#include "CameraInterfaces.h"

#include <QObject>
#include <QTimer>
#include <QVector>

#include <functional>
#include <memory>

// Watches for the document camera among the system's video devices and takes
// it once it has been present for a while (a camera just plugged in is still
// setting itself up), or again after it was closed. The listed document
// cameras come first; other cameras only when the user allows them.
class DevicePresence : public QObject
{
    Q_OBJECT
public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    // Which cameras may be taken, and which first.
    struct Choice
    {
        // Also cameras that are not listed, without their vendor features.
        bool anyCamera = false;
        // The id of the camera the user chose; empty: the default order.
        QString preferred;
        // While only listed cameras may be taken: notice, once, another one.
        bool lookForOthers = false;
    };

    // Without a clock, the system's monotonic one.
    explicit DevicePresence(CameraBackend &backend, Clock clock = Clock(),
                            QObject *parent = nullptr);

    static void parseVidPid(const QString &displayName, int *vendorId, int *productId);
    static bool isSupportedCamera(int vendorId, int productId);
    // What identifies a camera across replugging on the same port: its
    // display name without the device node, which the kernel may renumber.
    static QString cameraId(const QString &displayName);

    // Takes effect at the next check; an open camera stays open.
    void setChoice(const Choice &choice);
    const Choice &choice() const { return m_choice; }
    // The cameras present now that could be taken with any camera allowed:
    // every listed one, and the others that deliver a picture the program can show.
    QVector<CameraEntry> cameras();

    // Takes the first camera that may be taken (video), in the order of
    // Choice, or the first microphone that is not a supported camera's
    // (audio). Negative when the devices cannot be listed or there are none,
    // 0 when one was taken, 1 when none was.
    int enumCaptureFilter(DeviceCategory category, std::shared_ptr<CaptureDevice> *filter);

    // Checks at once, then every half second.
    void start();
    // One check while no camera is open. True when a camera was taken: it is
    // open from then on, and cameraReady has been emitted.
    bool check();
    bool isOpened() const { return m_opened; }
    // The camera is given up; it is taken again by a later check.
    void close() { m_opened = false; }

    // The camera taken last; it stays while closed, until the next check.
    const std::shared_ptr<CaptureDevice> &camera() const { return m_camera; }
    const CameraInterfaces &interfaces() const { return m_interfaces; }
    // False when the open camera's brightness cannot be set.
    bool hasBrightness() const { return m_brightness; }

signals:
    void cameraReady();
    // A camera that may be taken is plugged in but cannot be opened. Said once
    // until a camera has been opened or none is blocked any more.
    void cameraUnavailable(CameraBlock why);
    // Only a camera that is not listed is plugged in, and only listed ones may
    // be taken. Said once.
    void otherCameraFound();

private:
    std::shared_ptr<CameraControls> requestInterface(CaptureDevice::Interface which) const;
    // The video devices in the order they are tried: the chosen one, the
    // listed ones, then the others. Each with its enumeration index.
    std::vector<std::pair<int, const DeviceMoniker *>>
    videoOrder(const std::vector<DeviceMoniker> &monikers) const;
    bool takeCamera(int index, const DeviceMoniker &moniker,
                    std::shared_ptr<CaptureDevice> *filter);
    // Tells what the last enumeration found beside the camera it took, if any.
    void reportFindings(bool settled);

    CameraBackend &m_backend;
    Clock m_clock;
    QTimer m_timer;
    bool m_opened = false;
    qint64 m_firstSeen = -1; // clock time of the first sighting; -1 until then
    std::shared_ptr<CaptureDevice> m_camera;
    CameraInterfaces m_interfaces;
    bool m_brightness = false;
    Choice m_choice;
    // Found by the last video enumeration that took no camera.
    CameraBlock m_blocked{};
    bool m_sawBlocked = false;
    bool m_sawOther = false;
    bool m_toldBlocked = false;
    bool m_toldOther = false;
};
