#pragma once

#include <gst/base/gstpushsrc.h>

#include <QSize>

class JpegLoop;

// A live camera source that sends a loop of JPEG pictures of the moving test
// pattern, encoded once for the negotiated size, at the negotiated rate and
// paced by the pipeline clock. Sending a frame costs no encoding and no copy
// (the buffers share the loop's memory), so that benchmarks measure the
// program rather than a camera that encodes in software.
struct JpegReplaySource
{
    GstPushSrc parent;
    int nativeWidth; // the only size offered, or 0: any
    int nativeHeight;
    int width; // of the negotiated frames
    int height;
    GstClockTime frameInterval;
    GstClockTime start; // running time of the first frame, NONE before it
    guint64 sent;       // frame intervals since the first frame
    JpegLoop *loop;     // owned
    GstBuffer *stamp;   // the times of the frame sent next, on no memory

    static GType type();
    // Makes "doccamreplay" known to element factories (once).
    static void registerElement();
    // A new, floating element; an empty native size offers any size.
    static GstElement *create(const QSize &nativeSize, const char *name);
};

struct JpegReplaySourceClass
{
    GstPushSrcClass parent;
};
