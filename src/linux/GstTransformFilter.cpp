/*
 * Implements a GstBaseTransform subclass whose behaviour depends on its mode. Caps negotiation
 * comes first: transformCaps and acceptCaps narrow the formats by mode, and setCaps stores size,
 * rate and kind of frame in the instance. Each buffer then enters transformIp, which either hands
 * it to the canvas callback or its JPEG decoder, or replaces its contents with the newest composed
 * picture. The decoder is created by the first MJPG preview frame and deleted in stop or, failing
 * that, in finalize. Callback and mode must be set before negotiation, as create does.
 */
#include "GstTransformFilter.h"

#include "CameraFrameDecoder.h"
#include "ICaptureCB.h"

#include <QDebug>

#include <gst/video/video.h>

#include <algorithm>
#include <cstring>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace {

#if defined(__SANITIZE_THREAD__)
// Only the address matters: setUpDone releases on it and takeOver acquires on it, which gives the
// checker its ordering.
char setUpMark;
void takeOver()
{
    __tsan_acquire(&setUpMark);
}
#else
void takeOver() {}
#endif

GstStaticCaps rawCaps =
    GST_STATIC_CAPS("video/x-raw, format=(string)BGRx, width=(int)[1,MAX], height=(int)[1,MAX]");

// Preview decodes the camera's MJPG itself.
GstStaticCaps previewCaps = GST_STATIC_CAPS(
    "video/x-raw, format=(string)BGRx, width=(int)[1,MAX], height=(int)[1,MAX]; image/jpeg");

// JPEG must stay first: recordCaps offers only the first structure towards the file.
GstStaticCaps cameraFrameCaps =
    GST_STATIC_CAPS("image/jpeg; video/x-raw, format=(string){ YUY2, NV12 }");

// The templates list what the modes accept between them; transformCaps and acceptCaps narrow that
// for the mode in use.
GstStaticPadTemplate sinkTemplate = GST_STATIC_PAD_TEMPLATE(
    "sink", GST_PAD_SINK, GST_PAD_ALWAYS,
    GST_STATIC_CAPS("video/x-raw, format=(string){ BGRx, YUY2, NV12 }; image/jpeg"));
GstStaticPadTemplate srcTemplate =
    GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS,
                            GST_STATIC_CAPS("video/x-raw, format=(string)BGRx; image/jpeg"));

GstTransformFilter *self(GstBaseTransform *transform)
{
    // Valid because parent is the first member of the struct.
    return reinterpret_cast<GstTransformFilter *>(transform);
}

GstBaseTransformClass *parentClass = nullptr;

// Record takes what a camera sends (MJPG, or the raw pictures of a camera
// without it) and gives a JPEG of the same size and rate.
bool isCameraFrame(const GstStructure *s)
{
    // The new caps take ownership of the structure, so they get a copy; the original still belongs
    // to the caller's caps.
    GstCaps *one = gst_caps_new_full(gst_structure_copy(s), nullptr);
    GstCaps *frames = gst_static_caps_get(&cameraFrameCaps);
    const bool camera = gst_caps_can_intersect(one, frames);
    gst_caps_unref(frames);
    gst_caps_unref(one);
    return camera;
}

// Builds the caps of the opposite pad; direction names the pad that caps belongs to. YUY2 at
// 640x480 and 30/1 on the sink gives image/jpeg at 640x480 and 30/1. The same JPEG on the source
// pad gives JPEG and raw YUY2 or NV12, again at that size and rate.
GstCaps *recordCaps(GstPadDirection direction, GstCaps *caps)
{
    GstCaps *frames = gst_static_caps_get(&cameraFrameCaps);
    // Towards the file a JPEG; towards the camera any of its frames.
    const guint kinds = direction == GST_PAD_SINK ? 1 : gst_caps_get_size(frames);
    GstCaps *result = gst_caps_new_empty();
    for (guint i = 0; i < gst_caps_get_size(caps); ++i) {
        const GstStructure *s = gst_caps_get_structure(caps, i);
        if (!isCameraFrame(s))
            continue;
        for (guint kind = 0; kind < kinds; ++kind) {
            GstStructure *other = gst_structure_copy(gst_caps_get_structure(frames, kind));
            for (const char *field : {"width", "height", "framerate"}) {
                // A field missing from the input stays missing, which leaves it unrestricted.
                if (const GValue *value = gst_structure_get_value(s, field))
                    gst_structure_set_value(other, field, value);
            }
            // The merge takes ownership of the copy and drops it if the result already covers it,
            // so YUY2 and NV12 of one size yield a single JPEG entry.
            result = gst_caps_merge_structure(result, other);
        }
    }
    gst_caps_unref(frames);
    return result;
}

GstCaps *transformCaps(GstBaseTransform *transform, GstPadDirection direction, GstCaps *caps,
                       GstCaps *filter)
{
    takeOver();
    GstCaps *result;
    if (self(transform)->mode == Record) {
        result = recordCaps(direction, caps);
    } else {
        GstCaps *allowed =
            gst_static_caps_get(self(transform)->mode == Preview ? &previewCaps : &rawCaps);
        result = gst_caps_intersect_full(caps, allowed, GST_CAPS_INTERSECT_FIRST);
        gst_caps_unref(allowed);
    }
    if (filter) {
        // With the filter as first operand, its order of preference is kept.
        GstCaps *filtered = gst_caps_intersect_full(filter, result, GST_CAPS_INTERSECT_FIRST);
        gst_caps_unref(result);
        result = filtered;
    }
    return result;
}

gboolean acceptCaps(GstBaseTransform *transform, GstPadDirection direction, GstCaps *caps)
{
    takeOver();
    // The mode's own check comes first, then the base class compares with the templates and the
    // peers.
    return GstTransformFilter::checkInputType(self(transform)->mode, caps) &&
           parentClass->accept_caps(transform, direction, caps);
}

gboolean setCaps(GstBaseTransform *transform, GstCaps *incaps, GstCaps *)
{
    takeOver();
    // Caps without a size leave the last size in place.
    const GstStructure *s = gst_caps_get_structure(incaps, 0);
    int width = 0;
    int height = 0;
    if (s && gst_structure_get_int(s, "width", &width) &&
        gst_structure_get_int(s, "height", &height)) {
        self(transform)->width = width;
        self(transform)->height = height;
    }
    GstTransformFilter *filter = self(transform);
    filter->jpeg = s && gst_structure_has_name(s, "image/jpeg");
    // The preview only reads MJPG frames: they need not be writable, which
    // would copy those the recording branch shares.
    gst_base_transform_set_passthrough(transform, filter->mode == Preview && filter->jpeg);
    int numerator = 0;
    int denominator = 0;
    // A rate of 30/1 gives 33,333,333 ns. A missing rate or 0/1 gives 0, which also turns off the
    // waiting in awaitNewPicture.
    self(transform)->frameInterval =
        s && gst_structure_get_fraction(s, "framerate", &numerator, &denominator) && numerator > 0
            ? gst_util_uint64_scale_int(GST_SECOND, denominator, numerator)
            : 0;
    return TRUE;
}

// Returns GST_FLOW_OK on every path, so a frame the canvas cannot use still flows on and does not
// stop the stream. In passthrough the base class still calls transformIp by default, which is how
// MJPG frames get here.
GstFlowReturn handOff(GstTransformFilter *filter, GstBuffer *buffer)
{
    ICaptureCB *callback = filter->callback;
    if (filter->mode == Preview)
        callback->recordingFrames.notePreviewFrame();
    if (filter->mode == Preview && filter->jpeg) {
        // Created on the first MJPG frame and kept for the following ones until stop.
        if (!filter->decoder)
            filter->decoder = new CameraFrameDecoder(callback);
        filter->decoder->decode(buffer, filter->frameInterval);
        return GST_FLOW_OK;
    }
    const int width = filter->width;
    const int height = filter->height;
    // BGRx takes four bytes a pixel: a row of 640 pixels is 2560 bytes.
    const size_t rowBytes = size_t(width) * 4;
    // The canvas wants packed rows; a padded frame is passed on untouched.
    const GstVideoMeta *meta = gst_buffer_get_video_meta(buffer);
    if (width <= 0 || height <= 0 || (meta && size_t(meta->stride[0]) != rowBytes))
        return GST_FLOW_OK;
    GstMapInfo map;
    // Mapped for writing too, because the canvas puts its composition into the same memory.
    if (!gst_buffer_map(buffer, &map, GST_MAP_READWRITE))
        return GST_FLOW_OK;
    // Guards the callback against short buffers: 640x480 needs 1,228,800 bytes. Extra bytes at the
    // end do no harm.
    if (map.size >= rowBytes * size_t(height)) {
        CameraFrameDecoder::repeatLineAbove(map.data, rowBytes, height);
        callback->streamImageCaptured(map.data, width, height, false, true);
    }
    gst_buffer_unmap(buffer, &map);
    return GST_FLOW_OK;
}

// Waits for a composed picture newer than the one written last, until two
// frame intervals after this frame was taken: the canvas composes a camera
// frame about one interval after it arrives, so a shorter wait would often
// give two frames the same picture and skip the next.
void awaitNewPicture(GstTransformFilter *filter, GstBuffer *buffer)
{
    const RecordingFrameExchange &pictures = filter->callback->recordingFrames;
    gint64 serial = pictures.serial();
    const GstClockTime pts = GST_BUFFER_PTS(buffer);
    GstElement *element = GST_ELEMENT(filter);
    GstClock *clock = nullptr;
    // Without a clock reference the wait is skipped: a newer picture is already there, or the rate
    // or timestamp is unknown.
    if (serial == filter->lastJpegSerial && filter->frameInterval && GST_CLOCK_TIME_IS_VALID(pts))
        clock = gst_element_get_clock(element);
    if (clock) {
        const GstClockTime now = gst_clock_get_time(clock);
        gst_object_unref(clock);
        const GstClockTime taken =
            gst_segment_to_running_time(&filter->parent.segment, GST_FORMAT_TIME, pts);
        const GstClockTime patience = 2 * filter->frameInterval;
        // Base time plus running time is the moment the frame was taken on the pipeline clock, so
        // it can be compared with now.
        const GstClockTime due = gst_element_get_base_time(element) + taken + patience;
        // At 30 frames a second patience is about 67 ms: a frame seen 10 ms after it was taken
        // waits up to 57 ms, one seen 80 ms after it not at all. The upper bound keeps a timestamp
        // in the future from stalling the stream. A timestamp outside the segment has no running
        // time and gives no wait.
        const GstClockTime wait =
            GST_CLOCK_TIME_IS_VALID(taken) && due > now ? std::min(due - now, patience) : 0;
        // The deadline moves to the monotonic clock, which counts microseconds where GStreamer
        // counts nanoseconds.
        const gint64 end = g_get_monotonic_time() + gint64(wait / GST_USECOND);
        while (serial == filter->lastJpegSerial && g_get_monotonic_time() < end) {
            g_usleep(1000);
            serial = pictures.serial();
        }
    }
    // Stored after a timeout as well; the value is then unchanged, so the next frame waits again
    // unless a newer picture has come.
    filter->lastJpegSerial = serial;
}

// The camera's frame replaced by the newest composed picture, taken whole.
GstFlowReturn replaceWithComposed(GstTransformFilter *filter, GstBuffer *buffer)
{
    awaitNewPicture(filter, buffer);
    // Stays false if no picture is delivered or it is empty; the frame is then dropped without an
    // error, so no camera picture reaches the file in its place.
    bool written = false;
    filter->callback->recordingFrames.readNewest([&](const uchar *data, int length) {
        if (length <= 0)
            return;
        // The camera's frame is usually shared with the preview branch:
        // writing into it would copy it first, only to overwrite the copy.
        gsize offset = 0;
        gsize maxSize = 0;
        gst_buffer_get_sizes(buffer, &offset, &maxSize);
        // The memory is reused only if it is writable and large enough: with 500,000 bytes from
        // offset 0, a JPEG of 120,000 fits, while one of 600,000 gets new memory. Either way the
        // buffer keeps its timestamps.
        if (gst_buffer_is_all_memory_writable(buffer) && offset + gsize(length) <= maxSize)
            gst_buffer_set_size(buffer, length);
        else
            gst_buffer_replace_all_memory(buffer, gst_allocator_alloc(nullptr, length, nullptr));
        gst_buffer_fill(buffer, 0, data, gsize(length));
        written = true;
    });
    return written ? GST_FLOW_OK : GST_BASE_TRANSFORM_FLOW_DROPPED;
}

GstFlowReturn transformIp(GstBaseTransform *transform, GstBuffer *buffer)
{
    takeOver();
    GstTransformFilter *filter = self(transform);
    // An element without a canvas lets frames through as they came.
    if (!filter->callback)
        return GST_FLOW_OK;
    return filter->mode == Record ? replaceWithComposed(filter, buffer) : handOff(filter, buffer);
}

// Streaming has ended: the decoder's workers, if any, are let go before the
// canvas can be.
gboolean stop(GstBaseTransform *transform)
{
    takeOver();
    delete self(transform)->decoder;
    // Cleared so that finalize does not delete it again and a restarted element creates a new one.
    self(transform)->decoder = nullptr;
    return TRUE;
}

void finalize(GObject *object)
{
    delete reinterpret_cast<GstTransformFilter *>(object)->decoder;
    // Chained last, because the parent's finalize ends the life of the instance.
    G_OBJECT_CLASS(parentClass)->finalize(object);
}

void classInit(gpointer klass, gpointer)
{
    // Kept for acceptCaps and finalize, which call the parent's versions.
    parentClass = static_cast<GstBaseTransformClass *>(g_type_class_peek_parent(klass));
    G_OBJECT_CLASS(klass)->finalize = finalize;
    GstElementClass *element = GST_ELEMENT_CLASS(klass);
    gst_element_class_set_static_metadata(element, "Document camera frame hand-off", "Filter/Video",
                                          "Hands frames to a canvas and passes its composition on",
                                          "Document Camera");
    gst_element_class_add_static_pad_template(element, &sinkTemplate);
    gst_element_class_add_static_pad_template(element, &srcTemplate);
    GstBaseTransformClass *base = GST_BASE_TRANSFORM_CLASS(klass);
    base->transform_caps = transformCaps;
    base->accept_caps = acceptCaps;
    base->set_caps = setCaps;
    base->transform_ip = transformIp;
    base->stop = stop;
    // BGRx has the same caps on both pads; TRUE would switch the element to passthrough, and the
    // canvas could no longer count on a writable frame.
    base->passthrough_on_same_caps = FALSE;
}

// GObject allocates the instance without running a C++ constructor, so a field added to the struct
// needs its starting value here.
void instanceInit(GTypeInstance *instance, gpointer)
{
    auto *filter = reinterpret_cast<GstTransformFilter *>(instance);
    filter->callback = nullptr;
    filter->mode = Preview;
    filter->width = 0;
    filter->height = 0;
    filter->frameInterval = 0;
    filter->lastJpegSerial = -1;
    filter->jpeg = false;
    filter->decoder = nullptr;
    gst_base_transform_set_in_place(&filter->parent, TRUE);
    gst_base_transform_set_passthrough(&filter->parent, FALSE);
}

} // namespace

GType GstTransformFilter::type()
{
    // A static local is initialised once even with several threads calling, so the type name is
    // registered a single time.
    static const GType id = g_type_register_static_simple(
        GST_TYPE_BASE_TRANSFORM, "GstTransformFilter", sizeof(GstTransformFilterClass), classInit,
        sizeof(GstTransformFilter), instanceInit, GTypeFlags(0));
    return id;
}

void GstTransformFilter::registerElement()
{
    static const bool registered = [] {
        if (!gst_is_initialized())
            gst_init(nullptr, nullptr);
        // Rank NONE keeps automatic plugging from choosing this element; it has to be asked for by
        // name.
        return gst_element_register(nullptr, "doccamgrabber", GST_RANK_NONE, type());
    }();
    (void)registered;
}

GstElement *GstTransformFilter::create(ICaptureCB *callback, GrabberMode mode)
{
    registerElement();
    auto *filter = static_cast<GstTransformFilter *>(g_object_new(type(), nullptr));
    filter->callback = callback;
    // Replaces the Preview set by instanceInit; the caps functions read it, so it must not change
    // after negotiation.
    filter->mode = mode;
    return GST_ELEMENT(filter);
}

void GstTransformFilter::setUpDone()
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(&setUpMark);
#endif
}

// Judges the first structure only and needs a fixed width and height: a range such as [1,MAX] is
// not an int and fails.
bool GstTransformFilter::checkInputType(GrabberMode mode, const GstCaps *caps)
{
    if (!caps || gst_caps_is_empty(caps) || gst_caps_is_any(caps))
        return false;
    const GstStructure *s = gst_caps_get_structure(caps, 0);
    int width = 0;
    int height = 0;
    if (!gst_structure_get_int(s, "width", &width) || !gst_structure_get_int(s, "height", &height))
        return false;
    // Decided before the BGRx test, since Record takes JPEG, YUY2 and NV12 but not BGRx.
    if (mode == Record)
        return isCameraFrame(s);
    if (mode == Preview && gst_structure_has_name(s, "image/jpeg"))
        return true;
    // Null when the format is missing or still a list, hence the test before strcmp.
    const char *format = gst_structure_get_string(s, "format");
    return gst_structure_has_name(s, "video/x-raw") && format && std::strcmp(format, "BGRx") == 0;
}
