/*
 * Writes short test films in two ways. The AVI path builds a GStreamer pipeline from text, queues
 * its raw frames by hand, then lets runToEos play it until the muxer has finished. The WMV path
 * leaves everything to an ffmpeg process. Both use the same size, frame rate and red-then-blue
 * order, and both report failure as false.
 */
#pragma once

#include <QColor>
#include <QFile>
#include <QProcess>
#include <QString>

#include <algorithm>

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

// Films written by the tests: 320x180 at 10 frames a second, red for the
// first half and blue for the second, so a picture tells where the film is.
namespace FilmFiles {

constexpr int Width = 320;
constexpr int Height = 180;
constexpr int Fps = 10;

// Blocks until the pipeline ends, fails or 30 seconds pass; no message in that time counts as
// failure. The caller keeps its reference and must drop it.
inline bool runToEos(GstElement *pipeline)
{
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus *bus = gst_element_get_bus(pipeline);
    GstMessage *message = gst_bus_timed_pop_filtered(
        bus, 30 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ok = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    // An element must be back in the NULL state before its last reference goes.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    return ok;
}

// MJPEG pictures and (if sound) 8 kHz PCM in an AVI, made with GStreamer.
inline bool makeAvi(const QString &path, int seconds, bool withPictures = true,
                    bool withSound = true)
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    QString description = QString("avimux name=mux ! filesink location=\"%1\" ").arg(path);
    if (withPictures)
        description += QString("appsrc name=pictures format=time caps=video/x-raw,format=BGRx,"
                               "width=%1,height=%2,framerate=%3/1 ! videoconvert ! jpegenc ! mux. ")
                           .arg(Width)
                           .arg(Height)
                           .arg(Fps);
    // Ten buffers of 800 samples fill one second at 8000 Hz, so 2 seconds take 20 buffers.
    if (withSound)
        description += QString("audiotestsrc num-buffers=%1 samplesperbuffer=800 ! "
                               "audio/x-raw,rate=8000,channels=1,format=S16LE ! mux. ")
                           .arg(seconds * 10);
    GError *error = nullptr;
    GstElement *pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    if (!pipeline) {
        g_clear_error(&error);
        return false;
    }
    // appsrc takes buffers only once it has started.
    gst_element_set_state(pipeline, GST_STATE_PAUSED);
    if (withPictures) {
        GstElement *pictures = gst_bin_get_by_name(GST_BIN(pipeline), "pictures");
        const int frames = seconds * Fps;
        for (int i = 0; i < frames; ++i) {
            // For 3 seconds there are 30 frames: 0 to 14 are red, 15 to 29 blue.
            const quint32 colour = i < frames / 2 ? 0x00ff0000u : 0x000000ffu; // BGRx: red, blue
            GstBuffer *buffer = gst_buffer_new_allocate(nullptr, Width * Height * 4, nullptr);
            GstMapInfo map;
            gst_buffer_map(buffer, &map, GST_MAP_WRITE);
            auto *pixels = reinterpret_cast<quint32 *>(map.data);
            std::fill(pixels, pixels + Width * Height, colour);
            gst_buffer_unmap(buffer, &map);
            // Time comes from the frame number: frame 15 starts at 1.5 s.
            GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(i, GST_SECOND, Fps);
            GST_BUFFER_DURATION(buffer) = GST_SECOND / Fps;
            // The push takes over the buffer, so it is not released here.
            gst_app_src_push_buffer(GST_APP_SRC(pictures), buffer);
        }
        // Without this the muxer would go on waiting for pictures and runToEos would time out.
        gst_app_src_end_of_stream(GST_APP_SRC(pictures));
        gst_object_unref(pictures);
    }
    const bool ok = runToEos(pipeline);
    gst_object_unref(pipeline);
    return ok;
}

// WMV2 pictures with WMA2 sound, made with ffmpeg.
inline bool makeWmv(const QString &path, int seconds)
{
    // Dividing by 2.0 keeps odd lengths whole: 3 seconds give two parts of 1.5.
    const QString half = QString::number(seconds / 2.0);
    const QString size = QString("%1x%2").arg(Width).arg(Height);
    const QString graph = QString("color=red:s=%1:r=%2:d=%3[a];color=blue:s=%1:r=%2:d=%3[b];"
                                  "[a][b]concat=n=2:v=1:a=0,format=yuv420p[v]")
                              .arg(size)
                              .arg(Fps)
                              .arg(half);
    // A missing ffmpeg gives a negative result, so it also returns false.
    return QProcess::execute("ffmpeg",
                             {"-v", "error", "-y", "-filter_complex", graph, "-f", "lavfi", "-i",
                              QString("sine=d=%1").arg(seconds), "-map", "[v]", "-map", "0:a",
                              "-c:v", "wmv2", "-c:a", "wmav2", path}) == 0;
}

} // namespace FilmFiles
