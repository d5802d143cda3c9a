#pragma once

#include "CameraBackend.h"

#include <QByteArray>
#include <QString>

class V4l2Io;

// The system's cameras and microphones: V4L2 capture nodes found in sysfs,
// driven through their device nodes and streamed by v4l2src; microphones as
// GStreamer's device monitor sees them.
class V4l2Backend : public CameraBackend
{
public:
    explicit V4l2Backend(const QString &sysfsRoot = QStringLiteral("/sys"), V4l2Io *io = nullptr);

    int enumerate(DeviceCategory category, std::vector<DeviceMoniker> *monikers) override;

    // The unit id of the vendor extension unit in a USB device's descriptors,
    // or -1 when it has none.
    static int extensionUnitId(const QByteArray &descriptors);

private:
    int enumerateCameras(std::vector<DeviceMoniker> *monikers);
    static int enumerateMicrophones(std::vector<DeviceMoniker> *monikers);

    QString m_sysfsRoot;
    V4l2Io &m_io;
};
