#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

// What ffprobe finds in a file, one object per stream, with the frames it
// counted by reading them all (nb_read_frames) beside the header's count.
inline QJsonArray probeStreams(const QString &path)
{
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-count_frames", "-show_entries",
                            "stream=codec_type,codec_name,width,height,r_frame_rate,nb_frames,"
                            "nb_read_frames,sample_rate",
                            "-of", "json", path});
    probe.waitForFinished(60000);
    return QJsonDocument::fromJson(probe.readAllStandardOutput())
        .object()
        .value("streams")
        .toArray();
}

inline QJsonObject streamOf(const QJsonArray &streams, const QString &type)
{
    for (const QJsonValue &stream : streams) {
        if (stream.toObject().value("codec_type").toString() == type)
            return stream.toObject();
    }
    return {};
}

inline int number(const QJsonObject &stream, const char *key)
{
    return stream.value(key).toString().toInt();
}

// A complete file: the header's frame count (written when the recording ends)
// matches the frames there are, and there is at least one.
inline bool complete(const QString &path)
{
    const QJsonObject video = streamOf(probeStreams(path), "video");
    return number(video, "nb_read_frames") > 0 &&
           number(video, "nb_frames") == number(video, "nb_read_frames");
}
