/*
 * Stateless helpers for code that builds pipelines by hand: look up factories, add elements to a
 * bin and take them out again.
 */
#include "GstElements.h"

#include <QDebug>

bool GstElements::available(std::initializer_list<const char *> names, const char *consequence)
{
    bool all = true;
    // No early exit, so one call logs each missing element.
    for (const char *name : names) {
        GstElementFactory *factory = gst_element_factory_find(name);
        if (!factory) {
            qDebug("GStreamer element %s is not installed; %s", name, consequence);
            all = false;
        } else {
            gst_object_unref(factory);
        }
    }
    return all;
}

GstElement *GstElements::addNew(GstBin *bin, const char *factory, const char *name)
{
    GstElement *element = gst_element_factory_make(factory, name);
    // The bin takes over the floating reference; callers get a borrowed pointer.
    if (element)
        gst_bin_add(bin, element);
    return element;
}

void GstElements::removeAll(GstBin *bin, std::initializer_list<GstElement *> elements)
{
    for (GstElement *element : elements) {
        if (element)
            gst_bin_remove(bin, element);
    }
}
