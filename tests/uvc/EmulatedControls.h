#pragma once

#include "UvcCameraModel.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// The controls of an emulated UVC camera, answering the control ioctls as
// uvcvideo does, and the record of what was asked and what reached the camera.
// Not locked: its node calls it under its own lock.
class EmulatedControls
{
public:
    // One control ioctl as the program sent it, with the driver's answer.
    struct Request
    {
        unsigned long code = 0;
        std::vector<std::pair<uint32_t, int32_t>> controls; // id and value, in the array's order
        int result = 0;                                     // 0 or a negative errno value
        // UVCIOC_CTRL_QUERY: the unit, selector, query and the bytes written or read.
        int unit = -1;
        int selector = -1;
        int query = -1;
        std::vector<uint8_t> data;
    };
    // One SET_CUR of a standard control as it reached the camera.
    struct CameraWrite
    {
        uint32_t id;
        int32_t value;
        bool accepted;
    };

    explicit EmulatedControls(const UvcCameraModel &model);

    // Whether the request is a control request; its answer in *result.
    bool handle(unsigned long code, void *argument, int *result);

    int32_t value(uint32_t id) const;
    std::vector<Request> requests;
    std::vector<CameraWrite> cameraWrites;
    int focusRuns = 0; // automatic focus switched on from off

private:
    const UvcCameraModel::Control *find(uint32_t id) const;
    int queryControl(v4l2_queryctrl *query) const;
    int queryMenu(v4l2_querymenu *menu) const;
    int getControls(v4l2_ext_controls *group);
    int setControls(v4l2_ext_controls *group, bool commit);
    int commit(v4l2_ext_controls *group);
    int extensionUnit(struct uvc_xu_control_query *query, Request *request);

    const UvcCameraModel &m_model;
    std::map<uint32_t, int32_t> m_values;
    std::map<int, std::vector<uint8_t>> m_extension; // by selector
};
