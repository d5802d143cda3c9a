#pragma once

#include <gst/gst.h>

#include <initializer_list>

// Small steps of building a pipeline in code, shared by its branches.
struct GstElements
{
    // Whether every named element is installed; each missing one is logged
    // with the consequence.
    static bool available(std::initializer_list<const char *> names, const char *consequence);
    // A new element added to the bin; null when the element is not installed.
    static GstElement *addNew(GstBin *bin, const char *factory, const char *name = nullptr);
    // Takes out elements that could not be linked, with their links (null ones skipped).
    static void removeAll(GstBin *bin, std::initializer_list<GstElement *> elements);
};
