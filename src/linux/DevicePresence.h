#pragma once

#include "CameraBackend.h"
#include "CameraInterfaces.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

// Watches for the document camera among the system's video devices and takes
// it once it has been present for a while (a camera just plugged in is still
// setting itself up), or again after it was closed.
class DevicePresence : public QObject
{
    Q_OBJECT
public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    // Without a clock, the system's monotonic one.
    explicit DevicePresence(CameraBackend &backend, Clock clock = Clock(),
                            QObject *parent = nullptr);

    static void parseVidPid(const QString &displayName, int *vendorId, int *productId);
    static bool isSupportedCamera(int vendorId, int productId);

    // Takes the first supported camera (video) or the first microphone that is
    // not a supported camera's (audio). Negative when the devices cannot be
    // listed or there are none, 0 when one was taken, 1 when none was.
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

signals:
    void cameraReady();

private:
    std::shared_ptr<CameraControls> requestInterface(CaptureDevice::Interface which) const;

    CameraBackend &m_backend;
    Clock m_clock;
    QTimer m_timer;
    bool m_opened = false;
    qint64 m_firstSeen = -1; // clock time of the first sighting; -1 until then
    std::shared_ptr<CaptureDevice> m_camera;
    CameraInterfaces m_interfaces;
};
