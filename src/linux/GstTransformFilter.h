#pragma once

#include <gst/base/gstbasetransform.h>

class ICaptureCB;
class CameraFrameDecoder;

enum GrabberMode
{
    Preview = 0,
    Record = 1,
    Film = 2
};

// The program's own in-place transform: in Preview and Film it hands every
// BGRx frame to a canvas, which writes its composed picture back into the
// frame; in Preview it also takes the camera's MJPG frames, decodes them
// straight into the canvas's memory and passes them on untouched; in Record
// it replaces each camera frame (MJPG, or the raw picture of a camera without
// MJPG) with the canvas's newest JPEG.
struct GstTransformFilter
{
    GstBaseTransform parent;
    ICaptureCB *callback; // not owned
    GrabberMode mode;
    int width; // of the negotiated frames
    int height;
    GstClockTime frameInterval;  // of the negotiated frame rate; 0 when unknown
    gint64 lastJpegSerial;       // Record: serial of the picture written last, -1 before the first
    bool jpeg;                   // the negotiated frames are MJPG
    CameraFrameDecoder *decoder; // Preview of MJPG; owned

    static GType type();
    // Makes "doccamgrabber" known to element factories (once).
    static void registerElement();
    // A new, floating element in the given mode.
    static GstElement *create(ICaptureCB *callback, GrabberMode mode);
    // Whether frames of these caps can pass an element of this mode.
    static bool checkInputType(GrabberMode mode, const GstCaps *caps);
    // Called on the thread that set a pipeline up, before starting it. The
    // streaming threads come from GLib's thread pool, which hands work over
    // through locks the thread checker cannot see, so a thread reused for a
    // new pipeline would seem to race with that set-up; this marks the
    // hand-off for the checker. Nothing in other builds.
    static void setUpDone();
};

struct GstTransformFilterClass
{
    GstBaseTransformClass parent;
};
