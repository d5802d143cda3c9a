#pragma once

#include "../FakeV4l2.h"
#include "EmulatedDevices.h"
#include "EmulatedNode.h"

#include <map>
#include <memory>

// USB cameras plugged into the test process: each one's video node answers
// at /dev/video<index> and its device appears in a sysfs tree of the test's
// own, whose root V4l2Backend is given. Cameras still plugged in are pulled
// out at the end.
class EmulatedCameras
{
public:
    ~EmulatedCameras()
    {
        while (!m_nodes.empty())
            pullOut(m_nodes.begin()->first);
    }

    QString sysfsRoot() const { return m_sysfs.root(); }

    // The camera on USB port <port> ("1-2"), with its metadata node at index + 1.
    std::shared_ptr<EmulatedNode> plugIn(int index, const QString &port,
                                         const UvcCameraModel &model)
    {
        const QByteArray descriptors = model.extensionUnit >= 0
                                           ? descriptorsWithExtensionUnit(model.extensionUnit)
                                           : descriptorsWithExtensionUnit(7, false);
        m_sysfs.addCamera(index, port, QByteArray::number(model.vendor, 16).rightJustified(4, '0'),
                          QByteArray::number(model.product, 16).rightJustified(4, '0'),
                          descriptors);
        m_sysfs.addMetadataNode(index + 1, port);
        auto node =
            std::make_shared<EmulatedNode>("/dev/video" + std::to_string(index), index, model);
        EmulatedDevices::add(node);
        m_nodes[index] = {node, port};
        return node;
    }

    // Gone from sysfs and /dev; its open descriptors hang up.
    void pullOut(int index)
    {
        const auto at = m_nodes.find(index);
        m_sysfs.removeNode(index);
        m_sysfs.removeNode(index + 1);
        m_sysfs.removeDevice(at->second.second);
        EmulatedDevices::remove(at->second.first->path());
        m_nodes.erase(at);
    }

private:
    FakeSysfs m_sysfs;
    std::map<int, std::pair<std::shared_ptr<EmulatedNode>, QString>> m_nodes;
};
