#pragma once

#include "V4l2Io.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <linux/uvcvideo.h>
#include <linux/videodev2.h>
#include <map>
#include <set>
#include <vector>

// A sysfs tree of video4linux nodes and the USB devices behind them.
class FakeSysfs
{
public:
    QString root() const { return m_dir.path(); }

    // A UVC camera: its capture node (index 0) on interface <port>:1.0 of a USB device.
    void addCamera(int node, const QString &port, const QByteArray &vendor,
                   const QByteArray &product, const QByteArray &descriptors = QByteArray(),
                   const QByteArray &name = QByteArray())
    {
        const QString usb = "devices/usb1/" + port;
        write(usb + "/idVendor", vendor + "\n");
        write(usb + "/idProduct", product + "\n");
        write(usb + "/descriptors", descriptors);
        addNode(node, "../../../" + usb + "/" + port + ":1.0", "0");
        if (!name.isNull())
            write(QString("class/video4linux/video%1/name").arg(node), name + "\n");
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
// answers from a table of control values. Control writes behave as a UVC
// camera behind the uvcvideo driver: the driver commits the controls of one
// request in its own order (a focus value before the automatic focus switch)
// and stops at the first the camera refuses, and the camera refuses a focus
// value while automatic focus is on.
class RecordingIo : public V4l2Io
{
public:
    // What one device node answers beside its controls.
    struct Node
    {
        int openStatus = 0;
        bool busy = false; // another program streams from it
        std::vector<quint32> formats{V4L2_PIX_FMT_MJPEG};
    };

    int open(const QByteArray &path) override
    {
        opened.push_back(path);
        const int refused = openStatus < 0 ? openStatus : nodes[path].openStatus;
        if (refused < 0)
            return refused;
        ++openFds;
        const int fd = 100 + int(opened.size());
        paths[fd] = path;
        return fd;
    }
    void close(int) override { --openFds; }
    int ioctl(int fd, unsigned long code, void *argument) override
    {
        IoRequest request;
        request.code = code;
        const Node &node = nodes[paths[fd]];
        if (code == VIDIOC_REQBUFS)
            return record(request, node.busy ? -EBUSY : status);
        if (code == VIDIOC_ENUM_FMT) {
            auto *format = static_cast<v4l2_fmtdesc *>(argument);
            if (format->index >= node.formats.size())
                return record(request, -EINVAL);
            format->pixelformat = node.formats[format->index];
            return record(request, status);
        }
        if (code == VIDIOC_G_EXT_CTRLS || code == VIDIOC_S_EXT_CTRLS) {
            auto *group = static_cast<v4l2_ext_controls *>(argument);
            int result = status;
            for (quint32 i = 0; i < group->count; ++i) {
                v4l2_ext_control &c = group->controls[i];
                const quint32 id = c.id; // the struct is packed
                if (code == VIDIOC_G_EXT_CTRLS)
                    c.value = values[id];
                request.controls.emplace_back(id, qint32(c.value));
                if (missing.count(id))
                    result = -EINVAL;
            }
            if (result == 0 && code == VIDIOC_S_EXT_CTRLS)
                result = commit(group);
            return record(request, result);
        }
        if (code == VIDIOC_QUERYCTRL) {
            auto *query = static_cast<v4l2_queryctrl *>(argument);
            if (missing.count(query->id) || (query->id == V4L2_CID_BRIGHTNESS && !hasBrightness))
                return record(request, -EINVAL);
            if (query->id == V4L2_CID_BRIGHTNESS) {
                query->minimum = brightnessMin;
                query->maximum = brightnessMax;
            }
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

    // The extended-control writes that reached the node, one request a line,
    // for example "focus auto 0, focus absolute 321".
    QStringList writes() const
    {
        QStringList lines;
        for (const IoRequest &request : requests) {
            if (request.code != VIDIOC_S_EXT_CTRLS)
                continue;
            QStringList parts;
            for (const auto &c : request.controls)
                parts << QString("%1 %2").arg(controlName(c.first)).arg(c.second);
            lines << parts.join(", ");
        }
        return lines;
    }

    std::vector<QByteArray> opened;
    int openFds = 0;                  // opened and not yet closed
    int openStatus = 0;               // every node's, when negative
    std::map<QByteArray, Node> nodes; // by device path
    std::map<int, QByteArray> paths;  // by file descriptor
    int status = 0;                   // what every ioctl answers; negative: the device refuses
    bool hasBrightness = true;
    int brightnessMin = -64;
    int brightnessMax = 64;
    std::map<quint32, qint32> values;
    std::set<quint32> missing; // controls the camera does not have
    std::set<quint32> refused; // controls the camera refuses to take any value for
    int focusRuns = 0;         // times automatic focus was switched on
    std::vector<IoRequest> requests;

private:
    static QString controlName(quint32 id)
    {
        switch (id) {
        case V4L2_CID_FOCUS_AUTO:
            return "focus auto";
        case V4L2_CID_FOCUS_ABSOLUTE:
            return "focus absolute";
        case V4L2_CID_BRIGHTNESS:
            return "brightness";
        case V4L2_CID_POWER_LINE_FREQUENCY:
            return "power line";
        }
        return QString::number(id, 16);
    }
    int commit(v4l2_ext_controls *group)
    {
        // The camera terminal's controls go in the order of their selectors:
        // focus absolute (6) before focus auto (8).
        std::vector<v4l2_ext_control *> order;
        for (quint32 i = 0; i < group->count; ++i)
            order.push_back(&group->controls[i]);
        std::stable_sort(order.begin(), order.end(), [](const auto *a, const auto *b) {
            return a->id != V4L2_CID_FOCUS_AUTO && b->id == V4L2_CID_FOCUS_AUTO;
        });
        for (const v4l2_ext_control *c : order) {
            const quint32 id = c->id;
            if (refused.count(id) || (id == V4L2_CID_FOCUS_ABSOLUTE && values[V4L2_CID_FOCUS_AUTO]))
                return -EACCES;
            if (id == V4L2_CID_FOCUS_AUTO && c->value && !values[V4L2_CID_FOCUS_AUTO])
                ++focusRuns;
            values[id] = c->value;
        }
        return 0;
    }
    int record(const IoRequest &request, int result)
    {
        requests.push_back(request);
        return result;
    }
};
