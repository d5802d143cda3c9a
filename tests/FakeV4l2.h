#pragma once

#include "V4l2Io.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <linux/uvcvideo.h>
#include <linux/videodev2.h>
#include <map>
#include <vector>

// A sysfs tree of video4linux nodes and the USB devices behind them.
class FakeSysfs
{
public:
    QString root() const { return m_dir.path(); }

    // A UVC camera: its capture node (index 0) on interface <port>:1.0 of a USB device.
    void addCamera(int node, const QString &port, const QByteArray &vendor,
                   const QByteArray &product, const QByteArray &descriptors = QByteArray())
    {
        const QString usb = "devices/usb1/" + port;
        write(usb + "/idVendor", vendor + "\n");
        write(usb + "/idProduct", product + "\n");
        write(usb + "/descriptors", descriptors);
        addNode(node, "../../../" + usb + "/" + port + ":1.0", "0");
    }
    // A further node of the same device (UVC metadata).
    void addMetadataNode(int node, const QString &port)
    {
        addNode(node, "../../../devices/usb1/" + port + "/" + port + ":1.0", "1");
    }
    // A node whose device link points nowhere.
    void addDanglingNode(int node) { addNode(node, "../../../devices/gone/1-9:1.0", "0", false); }
    // A camera whose id files are missing or not hex.
    void addBrokenCamera(int node, const QString &port, const QByteArray &vendor)
    {
        const QString usb = "devices/usb1/" + port;
        if (!vendor.isNull())
            write(usb + "/idVendor", vendor);
        addNode(node, "../../../" + usb + "/" + port + ":1.0", "0");
    }

    // A node gone from the tree, as when its device is pulled out.
    void removeNode(int node)
    {
        const QString entry = m_dir.filePath(QString("class/video4linux/video%1").arg(node));
        QFile::remove(entry + "/device");
        QDir(entry).removeRecursively();
    }
    // A USB device gone, with its interfaces.
    void removeDevice(const QString &port)
    {
        QDir(m_dir.filePath("devices/usb1/" + port)).removeRecursively();
    }

    void write(const QString &relative, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

private:
    void addNode(int node, const QString &deviceLink, const QByteArray &index,
                 bool makeTarget = true)
    {
        const QString entry = QString("class/video4linux/video%1").arg(node);
        write(entry + "/index", index + "\n");
        const QString link = m_dir.filePath(entry + "/device");
        if (makeTarget)
            QDir().mkpath(QFileInfo(link).path() + "/" + deviceLink);
        QFile::link(deviceLink, link);
    }

    QTemporaryDir m_dir;
};

// USB descriptors of a video control interface holding one extension unit.
inline QByteArray descriptorsWithExtensionUnit(int unitId, bool ourGuid = true)
{
    QByteArray bytes;
    // Interface descriptor: video class (0x0E), video control subclass (0x01).
    bytes += QByteArray::fromHex("09040000010e010000");
    // Extension unit: length 26, CS_INTERFACE, VC_EXTENSION_UNIT, unit id, GUID, ...
    QByteArray unit = QByteArray::fromHex("1a2406");
    unit += char(unitId);
    unit += ourGuid ? QByteArray::fromHex("820661637050ab49b8ccb3855e8d221d")
                    : QByteArray::fromHex("00112233445566778899aabbccddeeff");
    unit += QByteArray::fromHex("08010302ff0000");
    return bytes + unit;
}

// One request that reached a device node.
struct IoRequest
{
    unsigned long code = 0;
    std::vector<std::pair<quint32, qint32>> controls; // extended controls: id and value
    int unit = -1;
    int selector = -1;
    int query = -1;
    int size = -1;
    const void *data = nullptr;
};

// Stands in for the system calls on device nodes: records every request and
// answers from a table of control values.
class RecordingIo : public V4l2Io
{
public:
    int open(const QByteArray &path) override
    {
        opened.push_back(path);
        if (openStatus < 0)
            return openStatus;
        ++openFds;
        return 100 + int(opened.size());
    }
    void close(int) override { --openFds; }
    int ioctl(int, unsigned long code, void *argument) override
    {
        IoRequest request;
        request.code = code;
        if (code == VIDIOC_G_EXT_CTRLS || code == VIDIOC_S_EXT_CTRLS) {
            auto *group = static_cast<v4l2_ext_controls *>(argument);
            for (quint32 i = 0; i < group->count; ++i) {
                v4l2_ext_control &c = group->controls[i];
                const quint32 id = c.id;
                if (code == VIDIOC_G_EXT_CTRLS)
                    c.value = values[id];
                else
                    values[id] = c.value;
                request.controls.emplace_back(id, qint32(c.value));
            }
        } else if (code == VIDIOC_QUERYCTRL) {
            auto *query = static_cast<v4l2_queryctrl *>(argument);
            if (query->id != V4L2_CID_BRIGHTNESS || !hasBrightness)
                return record(request, -EINVAL);
            query->minimum = brightnessMin;
            query->maximum = brightnessMax;
            request.controls.emplace_back(quint32(query->id), 0);
        } else if (code == UVCIOC_CTRL_QUERY) {
            auto *query = static_cast<uvc_xu_control_query *>(argument);
            request.unit = query->unit;
            request.selector = query->selector;
            request.query = query->query;
            request.size = query->size;
            request.data = query->data;
            if (query->query == 0x81 && status == 0)
                std::memset(query->data, 0x5a, query->size);
        }
        return record(request, status);
    }

    std::vector<QByteArray> opened;
    int openFds = 0; // opened and not yet closed
    int openStatus = 0;
    int status = 0; // what every ioctl answers; negative: the device refuses
    bool hasBrightness = true;
    int brightnessMin = -64;
    int brightnessMax = 64;
    std::map<quint32, qint32> values;
    std::vector<IoRequest> requests;

private:
    int record(const IoRequest &request, int result)
    {
        requests.push_back(request);
        return result;
    }
};
