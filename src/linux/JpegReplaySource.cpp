#include "JpegReplaySource.h"

#include "JpegLoop.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace {

// The element is set up on one thread and streams on a thread from GLib's
// pool, which hands work over through locks the thread checker cannot see;
// this marks the hand-off for the checker. Nothing in other builds.
#if defined(__SANITIZE_THREAD__)
void handOver(JpegReplaySource *source)
{
    __tsan_release(source);
}
void takeOver(JpegReplaySource *source)
{
    __tsan_acquire(source);
}
#else
void handOver(JpegReplaySource *) {}
void takeOver(JpegReplaySource *) {}
#endif

// Long enough that the pattern visibly moves, short enough to encode in a
// few seconds at the largest size.
constexpr int LoopLength = 30;

GstStaticPadTemplate srcTemplate =
    GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS,
                            GST_STATIC_CAPS("image/jpeg, width=(int)[1,MAX], height=(int)[1,MAX], "
                                            "framerate=(fraction)[1/1,MAX]"));

GstPushSrcClass *parentClass = nullptr;

JpegReplaySource *self(gpointer element)
{
    return static_cast<JpegReplaySource *>(element);
}

GstCaps *getCaps(GstBaseSrc *base, GstCaps *filter)
{
    JpegReplaySource *source = self(base);
    takeOver(source);
    GstCaps *caps = gst_pad_get_pad_template_caps(GST_BASE_SRC_PAD(base));
    if (source->nativeWidth > 0) {
        caps = gst_caps_make_writable(caps);
        gst_caps_set_simple(caps, "width", G_TYPE_INT, source->nativeWidth, "height", G_TYPE_INT,
                            source->nativeHeight, nullptr);
    }
    if (!filter)
        return caps;
    GstCaps *both = gst_caps_intersect_full(filter, caps, GST_CAPS_INTERSECT_FIRST);
    gst_caps_unref(caps);
    return both;
}

// Where the one asking leaves a choice, what the encoding camera picks.
GstCaps *fixate(GstBaseSrc *, GstCaps *caps)
{
    caps = gst_caps_truncate(gst_caps_make_writable(caps));
    GstStructure *s = gst_caps_get_structure(caps, 0);
    gst_structure_fixate_field_nearest_int(s, "width", 320);
    gst_structure_fixate_field_nearest_int(s, "height", 240);
    gst_structure_fixate_field_nearest_fraction(s, "framerate", 30, 1);
    return gst_caps_fixate(caps);
}

gboolean setCaps(GstBaseSrc *base, GstCaps *caps)
{
    JpegReplaySource *source = self(base);
    takeOver(source);
    const GstStructure *s = gst_caps_get_structure(caps, 0);
    int numerator = 0;
    int denominator = 0;
    if (!gst_structure_get_int(s, "width", &source->width) ||
        !gst_structure_get_int(s, "height", &source->height) ||
        !gst_structure_get_fraction(s, "framerate", &numerator, &denominator) || numerator <= 0)
        return FALSE;
    source->frameInterval = gst_util_uint64_scale_int(GST_SECOND, denominator, numerator);
    source->start = GST_CLOCK_TIME_NONE;
    source->sent = 0;
    return TRUE;
}

GstClockTime runningTime(GstElement *element)
{
    GstClock *clock = gst_element_get_clock(element);
    if (!clock)
        return GST_CLOCK_TIME_NONE;
    const GstClockTime now = gst_clock_get_time(clock);
    gst_object_unref(clock);
    const GstClockTime base = gst_element_get_base_time(element);
    return now > base ? now - base : 0;
}

GstFlowReturn create(GstPushSrc *push, GstBuffer **buffer)
{
    JpegReplaySource *source = self(push);
    takeOver(source);
    // Encoded here rather than in set_caps, where a stopping pipeline could not interrupt it.
    if (!source->loop->prepare(QSize(source->width, source->height), LoopLength)) {
        if (source->loop->interrupted())
            return GST_FLOW_FLUSHING;
        GST_ELEMENT_ERROR(push, RESOURCE, FAILED, ("No pictures to replay"), (nullptr));
        return GST_FLOW_ERROR;
    }
    const GstClockTime now = runningTime(GST_ELEMENT(push));
    if (!GST_CLOCK_TIME_IS_VALID(source->start))
        source->start = GST_CLOCK_TIME_IS_VALID(now) ? now : 0;
    // Like a camera nobody reads in time, skip the frames that were due
    // meanwhile rather than sending them late in a burst.
    if (GST_CLOCK_TIME_IS_VALID(now) &&
        now > source->start + (source->sent + 1) * source->frameInterval)
        source->sent = (now - source->start) / source->frameInterval;
    GstBuffer *stamp = source->stamp;
    GST_BUFFER_PTS(stamp) = source->start + source->sent * source->frameInterval;
    GST_BUFFER_DURATION(stamp) = source->frameInterval;
    GST_BUFFER_OFFSET(stamp) = source->sent;
    // Copied by GStreamer rather than written here: the elements downstream
    // read the times on other threads, through queues the thread checker
    // cannot see, and it would take these writes for races.
    *buffer = source->loop->frame(source->sent);
    gst_buffer_copy_into(*buffer, stamp, GST_BUFFER_COPY_TIMESTAMPS, 0, -1);
    ++source->sent;
    return GST_FLOW_OK;
}

// The frame is due at its timestamp: the base class waits on the clock for it.
void getTimes(GstBaseSrc *, GstBuffer *buffer, GstClockTime *start, GstClockTime *end)
{
    *start = GST_BUFFER_PTS(buffer);
    *end = *start + GST_BUFFER_DURATION(buffer);
}

gboolean unlock(GstBaseSrc *base)
{
    self(base)->loop->setInterrupted(true);
    return TRUE;
}

gboolean unlockStop(GstBaseSrc *base)
{
    self(base)->loop->setInterrupted(false);
    return TRUE;
}

void finalize(GObject *object)
{
    delete self(object)->loop;
    gst_buffer_unref(self(object)->stamp);
    G_OBJECT_CLASS(parentClass)->finalize(object);
}

void classInit(gpointer klass, gpointer)
{
    parentClass = static_cast<GstPushSrcClass *>(g_type_class_peek_parent(klass));
    G_OBJECT_CLASS(klass)->finalize = finalize;
    GstElementClass *element = GST_ELEMENT_CLASS(klass);
    gst_element_class_set_static_metadata(element, "Document camera JPEG replay", "Source/Video",
                                          "Sends a loop of pre-encoded JPEG pictures live",
                                          "Document Camera");
    gst_element_class_add_static_pad_template(element, &srcTemplate);
    GstBaseSrcClass *base = GST_BASE_SRC_CLASS(klass);
    base->get_caps = getCaps;
    base->fixate = fixate;
    base->set_caps = setCaps;
    base->get_times = getTimes;
    base->unlock = unlock;
    base->unlock_stop = unlockStop;
    GST_PUSH_SRC_CLASS(klass)->create = create;
}

void instanceInit(GTypeInstance *instance, gpointer)
{
    JpegReplaySource *source = self(instance);
    source->nativeWidth = 0;
    source->nativeHeight = 0;
    source->width = 0;
    source->height = 0;
    source->frameInterval = 0;
    source->start = GST_CLOCK_TIME_NONE;
    source->sent = 0;
    source->loop = new JpegLoop;
    source->stamp = gst_buffer_new();
    GST_BUFFER_DTS(source->stamp) = GST_CLOCK_TIME_NONE;
    GST_BUFFER_OFFSET_END(source->stamp) = GST_BUFFER_OFFSET_NONE;
    gst_base_src_set_live(GST_BASE_SRC(instance), TRUE);
    gst_base_src_set_format(GST_BASE_SRC(instance), GST_FORMAT_TIME);
}

} // namespace

GType JpegReplaySource::type()
{
    static const GType id = g_type_register_static_simple(
        GST_TYPE_PUSH_SRC, "JpegReplaySource", sizeof(JpegReplaySourceClass), classInit,
        sizeof(JpegReplaySource), instanceInit, GTypeFlags(0));
    return id;
}

void JpegReplaySource::registerElement()
{
    static const bool registered = [] {
        if (!gst_is_initialized())
            gst_init(nullptr, nullptr);
        return gst_element_register(nullptr, "doccamreplay", GST_RANK_NONE, type());
    }();
    (void)registered;
}

GstElement *JpegReplaySource::create(const QSize &nativeSize, const char *name)
{
    registerElement();
    auto *source = static_cast<JpegReplaySource *>(g_object_new(type(), "name", name, nullptr));
    source->nativeWidth = nativeSize.isEmpty() ? 0 : nativeSize.width();
    source->nativeHeight = nativeSize.isEmpty() ? 0 : nativeSize.height();
    handOver(source);
    return GST_ELEMENT(source);
}
