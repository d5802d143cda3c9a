/*
 * Answers V4L2 control requests from a camera model, keeping the current values in a map that
 * starts from the model's defaults. handle() is the entry: it picks the method for the request,
 * puts 0 or a negative errno value in *result, and returns false for a code that is not a control
 * request. Single and extended requests share getControls() and setControls(), and a set that
 * passes its checks goes on to commit(), which changes the values and logs each write.
 */
#include "EmulatedControls.h"

#include <algorithm>
#include <cstring>
#include <linux/usb/video.h>
#include <linux/uvcvideo.h>

namespace {

// Where uvcvideo commits a control: its entity (the camera terminal comes
// before the processing unit in a camera's descriptors), then its bit in the
// entity's control bitmap.
int commitOrder(uint32_t id)
{
    // Only the order of these numbers counts: the 100 puts the processing unit after the camera
    // terminal, and 1000 puts unknown ids last. Brightness, automatic focus and absolute focus in
    // one group get 100, 17 and 5, so they are committed in the reverse order.
    switch (id) {
    case V4L2_CID_FOCUS_ABSOLUTE:
        return 5;
    case V4L2_CID_FOCUS_AUTO:
        return 17;
    case V4L2_CID_BRIGHTNESS:
        return 100 + 0;
    case V4L2_CID_POWER_LINE_FREQUENCY:
        return 100 + 10;
    }
    return 1000;
}

const char *controlName(uint32_t id)
{
    switch (id) {
    case V4L2_CID_BRIGHTNESS:
        return "Brightness";
    case V4L2_CID_POWER_LINE_FREQUENCY:
        return "Power Line Frequency";
    case V4L2_CID_FOCUS_ABSOLUTE:
        return "Focus, Absolute";
    case V4L2_CID_FOCUS_AUTO:
        return "Focus, Automatic Continuous";
    }
    return "Unknown";
}

uint32_t controlType(uint32_t id)
{
    // The type also decides how setControls() treats a value out of range: a menu value is
    // refused, others are brought into range.
    return id == V4L2_CID_POWER_LINE_FREQUENCY ? V4L2_CTRL_TYPE_MENU
           : id == V4L2_CID_FOCUS_AUTO         ? V4L2_CTRL_TYPE_BOOLEAN
                                               : V4L2_CTRL_TYPE_INTEGER;
}

} // namespace

// The model is held by reference, and find() returns pointers into it, so it must outlive this
// object.
EmulatedControls::EmulatedControls(const UvcCameraModel &model) : m_model(model)
{
    for (const UvcCameraModel::Control &control : model.controls)
        m_values[control.id] = control.defaultValue;
}

int32_t EmulatedControls::value(uint32_t id) const
{
    const auto at = m_values.find(id);
    return at == m_values.end() ? 0 : at->second;
}

const UvcCameraModel::Control *EmulatedControls::find(uint32_t id) const
{
    for (const UvcCameraModel::Control &control : m_model.controls) {
        if (control.id == id)
            return &control;
    }
    return nullptr;
}

bool EmulatedControls::handle(unsigned long code, void *argument, int *result)
{
    // The two query requests return early and leave no record. The others are recorded below
    // whether they succeed or fail.
    Request request;
    request.code = code;
    switch (code) {
    case VIDIOC_QUERYCTRL:
        *result = queryControl(static_cast<v4l2_queryctrl *>(argument));
        return true;
    case VIDIOC_QUERYMENU:
        *result = queryMenu(static_cast<v4l2_querymenu *>(argument));
        return true;
    case VIDIOC_G_CTRL:
    case VIDIOC_S_CTRL: {
        // uvcvideo answers the single-control requests through its extended path.
        auto *single = static_cast<v4l2_control *>(argument);
        v4l2_ext_control one;
        std::memset(&one, 0, sizeof one);
        one.id = single->id;
        one.value = single->value;
        v4l2_ext_controls group;
        // The zeroed group has which at 0, V4L2_CTRL_WHICH_CUR_VAL, so a get reads the current
        // value and not the default.
        std::memset(&group, 0, sizeof group);
        group.count = 1;
        group.controls = &one;
        *result = code == VIDIOC_G_CTRL ? getControls(&group) : setControls(&group, true);
        single->value = one.value;
        request.controls.emplace_back(uint32_t(one.id), int32_t(one.value));
        break;
    }
    case VIDIOC_G_EXT_CTRLS:
    case VIDIOC_S_EXT_CTRLS:
    case VIDIOC_TRY_EXT_CTRLS: {
        auto *group = static_cast<v4l2_ext_controls *>(argument);
        // Recorded before the call, because setControls() rounds the values in place and the
        // record should show what the program sent. A get replaces them with the answers
        // afterwards.
        for (uint32_t i = 0; i < group->count; ++i)
            request.controls.emplace_back(uint32_t(group->controls[i].id),
                                          int32_t(group->controls[i].value));
        *result = code == VIDIOC_G_EXT_CTRLS ? getControls(group)
                                             : setControls(group, code == VIDIOC_S_EXT_CTRLS);
        if (code == VIDIOC_G_EXT_CTRLS) {
            for (uint32_t i = 0; i < group->count; ++i)
                request.controls[i].second = group->controls[i].value;
        }
        break;
    }
    case UVCIOC_CTRL_QUERY:
        *result = extensionUnit(static_cast<uvc_xu_control_query *>(argument), &request);
        break;
    default:
        return false;
    }
    request.result = *result;
    requests.push_back(std::move(request));
    return true;
}

int EmulatedControls::queryControl(v4l2_queryctrl *query) const
{
    const uint32_t next = V4L2_CTRL_FLAG_NEXT_CTRL | V4L2_CTRL_FLAG_NEXT_COMPOUND;
    const UvcCameraModel::Control *found = nullptr;
    // With a NEXT flag the answer is the lowest id above the given one, so the model's list need
    // not be sorted. An id of 0 plus the flag finds the first control, and -EINVAL after the
    // highest one ends the enumeration.
    if (query->id & next) {
        const uint32_t after = query->id & ~next;
        for (const UvcCameraModel::Control &control : m_model.controls) {
            if (control.id > after && (!found || control.id < found->id))
                found = &control;
        }
    } else {
        found = find(query->id);
    }
    if (!found)
        return -EINVAL;
    std::memset(query, 0, sizeof *query);
    query->id = found->id;
    query->type = controlType(found->id);
    std::strncpy(reinterpret_cast<char *>(query->name), controlName(found->id),
                 sizeof query->name - 1);
    query->minimum = found->minimum;
    query->maximum = found->maximum;
    query->step = found->step;
    query->default_value = found->defaultValue;
    // A focus value does nothing while the camera focuses by itself.
    if (found->id == V4L2_CID_FOCUS_ABSOLUTE && find(V4L2_CID_FOCUS_AUTO) &&
        value(V4L2_CID_FOCUS_AUTO))
        query->flags |= V4L2_CTRL_FLAG_INACTIVE;
    return 0;
}

int EmulatedControls::queryMenu(v4l2_querymenu *menu) const
{
    static const char *const frequencies[] = {"Disabled", "50 Hz", "60 Hz", "Auto"};
    const UvcCameraModel::Control *control = find(menu->id);
    // The index is checked against the control's own limits, so a model must keep them within 0 to
    // 3, the entries of the table above.
    if (!control || menu->id != V4L2_CID_POWER_LINE_FREQUENCY ||
        int(menu->index) < control->minimum || int(menu->index) > control->maximum)
        return -EINVAL;
    std::memset(menu->name, 0, sizeof menu->name);
    std::strncpy(reinterpret_cast<char *>(menu->name), frequencies[menu->index],
                 sizeof menu->name - 1);
    return 0;
}

int EmulatedControls::getControls(v4l2_ext_controls *group)
{
    for (uint32_t i = 0; i < group->count; ++i) {
        v4l2_ext_control &c = group->controls[i];
        const UvcCameraModel::Control *control = find(c.id);
        if (!control) {
            group->error_idx = i;
            return -EINVAL;
        }
        c.value = group->which == V4L2_CTRL_WHICH_DEF_VAL ? control->defaultValue : value(c.id);
    }
    return 0;
}

// Every value is checked and brought into range first; then the values are
// committed, as uvcvideo does.
int EmulatedControls::setControls(v4l2_ext_controls *group, bool commitValues)
{
    for (uint32_t i = 0; i < group->count; ++i) {
        v4l2_ext_control &c = group->controls[i];
        const UvcCameraModel::Control *control = find(c.id);
        if (!control) {
            group->error_idx = i;
            return -EINVAL;
        }
        if (controlType(c.id) == V4L2_CTRL_TYPE_MENU) {
            if (c.value < control->minimum || c.value > control->maximum) {
                group->error_idx = i;
                return -ERANGE;
            }
        } else {
            // Rounds to the nearest step from the minimum, then clamps. With minimum 0, maximum
            // 255 and step 10, 14 gives (14 + 5) / 10 = 1 and so 10, while 255 gives 260 and is
            // clamped to 255. A step of 0 counts as 1 to avoid dividing by zero, and 64 bits keep
            // extreme values from overflowing.
            const int32_t step = std::max(control->step, 1);
            const int64_t steps = (int64_t(c.value) - control->minimum + step / 2) / step;
            c.value = int32_t(std::clamp<int64_t>(control->minimum + steps * step, control->minimum,
                                                  control->maximum));
        }
    }
    return commitValues ? commit(group) : 0;
}

// Per entity, in the driver's control order rather than the array's; the
// first control the camera refuses ends the commit.
int EmulatedControls::commit(v4l2_ext_controls *group)
{
    // Indices are sorted instead of the controls, since the caller's array must keep its order and
    // error_idx refers to it. The stable sort commits entries with equal keys in array order, so
    // the last of two duplicates wins.
    std::vector<uint32_t> order(group->count);
    for (uint32_t i = 0; i < group->count; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [group](uint32_t a, uint32_t b) {
        return commitOrder(group->controls[a].id) < commitOrder(group->controls[b].id);
    });
    for (const uint32_t i : order) {
        const v4l2_ext_control &c = group->controls[i];
        // Absolute focus comes before automatic focus in the commit order. A group that switches
        // automatic focus off and sets a focus value is therefore refused while it is still on,
        // and the switch itself is never reached.
        const bool wrongState = c.id == V4L2_CID_FOCUS_ABSOLUTE && find(V4L2_CID_FOCUS_AUTO) &&
                                value(V4L2_CID_FOCUS_AUTO);
        cameraWrites.push_back({c.id, c.value, !wrongState});
        if (wrongState) {
            // Controls committed earlier in this loop keep their new values; nothing is rolled
            // back.
            group->error_idx = i;
            return -m_model.wrongStateError;
        }
        // Compared with the stored value before it is overwritten, so switching on what is already
        // on does not count.
        if (c.id == V4L2_CID_FOCUS_AUTO && c.value && !value(c.id))
            ++focusRuns;
        m_values[c.id] = c.value;
    }
    return 0;
}

int EmulatedControls::extensionUnit(uvc_xu_control_query *query, Request *request)
{
    // Filled in before the checks, so that a refused query is recorded with its unit and selector
    // too.
    request->unit = query->unit;
    request->selector = query->selector;
    request->query = query->query;
    if (m_model.extensionUnit < 0 || query->unit != m_model.extensionUnit || !query->selector)
        return -ENOENT;
    if (!query->size || !query->data)
        return -EINVAL;
    std::vector<uint8_t> &stored = m_extension[query->selector];
    if (query->query == UVC_SET_CUR) {
        stored.assign(query->data, query->data + query->size);
        request->data = stored;
        return 0;
    }
    if (query->query == UVC_GET_CUR) {
        // The buffer is cleared first because the stored bytes may be fewer than asked for: 3
        // stored bytes read with size 5 come back followed by two zeros. A selector never set
        // reads as all zeros, and longer data is cut to the size.
        std::memset(query->data, 0, query->size);
        std::memcpy(query->data, stored.data(), std::min<size_t>(stored.size(), query->size));
        request->data.assign(query->data, query->data + query->size);
        return 0;
    }
    return -EINVAL;
}
