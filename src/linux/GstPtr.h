#pragma once

#include <gst/gst.h>

#include <memory>

// Owning handles for GStreamer references: each unrefs what it holds.
struct GstObjectUnref
{
    void operator()(gpointer object) const { gst_object_unref(object); }
};
struct GstCapsUnref
{
    void operator()(GstCaps *caps) const { gst_caps_unref(caps); }
};

template <typename T> using GstObjectPtr = std::unique_ptr<T, GstObjectUnref>;
using GstCapsPtr = std::unique_ptr<GstCaps, GstCapsUnref>;

// Takes ownership of a new, possibly floating, object reference.
template <typename T> GstObjectPtr<T> adoptFloating(T *object)
{
    return GstObjectPtr<T>(object ? static_cast<T *>(gst_object_ref_sink(object)) : nullptr);
}
