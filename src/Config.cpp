/*
 * Loads the user's settings into members and writes changes back through QSettings. The
 * constructor fills the members by way of the read helpers, which put a default in place of an
 * absent or unusable value; the setters then change member and store together. QSettings finds its
 * store by the organization and application names, so these must be set before the first
 * instance() call. A second object does not see changes made through the first.
 */
#include "Config.h"

#include <QDir>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>

namespace {

// These names are what the store holds: after renaming one, the saved value is no longer found and
// the setting starts at its default.
const char *const KeySnapshotMode = "snapshotMode";
const char *const KeySnapshotInterval = "snapshotInterval";
const char *const KeySnapshotPath = "snapshotPath";
const char *const KeyRecordPath = "recordPath";
const char *const KeyResolution = "resolution2";
const char *const KeyLanguage = "language";
const char *const KeyFlicker = "flicker";
const char *const KeyAnyCamera = "anyCamera";
const char *const KeyCamera = "camera";
const char *const KeyOtherCameraHintShown = "otherCameraHintShown";
const char *const KeyTimeLapse = "timeLapse";
const int LongestTimeLapse = 60;
const char *const KeyUnfinishedRecordings = "unfinishedRecordings";
// Earlier versions noted one file only.
const char *const KeyUnfinishedRecording = "unfinishedRecording";

// Absent and non-numeric values read as 0.
int readInt(const QSettings &settings, const char *key)
{
    bool ok = false;
    const int value = settings.value(key).toInt(&ok);
    return ok ? value : 0;
}

quint64 readUInt64(const QSettings &settings, const char *key)
{
    bool ok = false;
    const quint64 value = settings.value(key).toULongLong(&ok);
    return ok ? value : 0;
}

QString readString(const QSettings &settings, const char *key, const QString &fallback)
{
    const QVariant value = settings.value(key);
    // A stored string counts even when it is empty, so a cleared setting stays empty and does not
    // fall back.
    if (value.type() == QVariant::String)
        return value.toString();
    // A value of another type (a size, a list) that does not read as text.
    const QString text = value.canConvert<QString>() ? value.toString() : QString();
    return text.isEmpty() ? fallback : text;
}

QSize readSize(const QSettings &settings, const char *key, const QSize &fallback)
{
    const QVariant value = settings.value(key);
    // Text like "1280x720" is not parsed and gives the fallback. So does a size with a side of
    // zero or less, for which isEmpty() is true.
    const QSize size = value.type() == QVariant::Size ? value.toSize() : QSize();
    return size.isEmpty() ? fallback : size;
}

// 90 becomes 60, -5 becomes 0, and 1 to 60 stay as they are. The constructor and setTimeLapse()
// both go through here, so the member holds no other value.
int timeLapseWithin(int seconds)
{
    return seconds > 0 ? qMin(seconds, LongestTimeLapse) : 0;
}

} // namespace

Config *Config::instance()
{
    // Two threads asking first at the same time could otherwise each create an object. The lock
    // covers the creation only, not later use of the members.
    static QMutex creation;
    static Config *config = nullptr;
    QMutexLocker lock(&creation);
    if (!config)
        config = new Config;
    return config;
}

Config::Config(QObject *parent) : QObject(parent), m_settings(new QSettings(this))
{
    // Both folders are made at each construction, even when the store names other paths, because
    // the defaults are worked out before the keys are read.
    const QString images = storageFolder("images");
    const QString videos = storageFolder("videos");
    m_snapshotMode = readInt(*m_settings, KeySnapshotMode);
    m_snapshotInterval = readUInt64(*m_settings, KeySnapshotInterval);
    m_snapshotPath = readString(*m_settings, KeySnapshotPath, images);
    m_recordPath = readString(*m_settings, KeyRecordPath, videos);
    m_resolution = readSize(*m_settings, KeyResolution, QSize(1280, 720));
    m_language = readString(*m_settings, KeyLanguage, "en");
    m_flicker = readUInt64(*m_settings, KeyFlicker);
    m_anyCamera = m_settings->value(KeyAnyCamera).toBool();
    m_camera = readString(*m_settings, KeyCamera, QString());
    m_otherCameraHintShown = m_settings->value(KeyOtherCameraHintShown).toBool();
    m_timeLapse = timeLapseWithin(readInt(*m_settings, KeyTimeLapse));
    m_unfinishedRecordings = m_settings->value(KeyUnfinishedRecordings).toStringList();
    // The one file an earlier version noted joins the list.
    if (m_settings->contains(KeyUnfinishedRecording)) {
        QStringList paths = m_unfinishedRecordings;
        const QString earlier = readString(*m_settings, KeyUnfinishedRecording, QString());
        if (!earlier.isEmpty() && !paths.contains(earlier))
            paths.append(earlier);
        // The old key goes before the setter runs, so that the setter's sync() covers the removal
        // and the new list together. With a list of A and an old note of B, the next start reads A
        // and B and finds no old key.
        m_settings->remove(KeyUnfinishedRecording);
        setUnfinishedRecordings(paths);
    }
}

void Config::setSnapshotMode(int mode)
{
    m_snapshotMode = mode;
    m_settings->setValue(KeySnapshotMode, mode);
}

void Config::setSnapshotInterval(quint64 seconds)
{
    m_snapshotInterval = seconds;
    m_settings->setValue(KeySnapshotInterval, seconds);
}

void Config::setSnapshotPath(const QString &path)
{
    m_snapshotPath = path;
    m_settings->setValue(KeySnapshotPath, path);
}

void Config::setRecordPath(const QString &path)
{
    m_recordPath = path;
    m_settings->setValue(KeyRecordPath, path);
}

// An empty size holds for this run only: readSize() turns it into 1280 x 720 at the next start.
void Config::setResolution(const QSize &size)
{
    m_resolution = size;
    m_settings->setValue(KeyResolution, size);
}

void Config::setLanguage(const QString &language)
{
    m_language = language;
    m_settings->setValue(KeyLanguage, language);
}

void Config::setFlicker(quint64 flicker)
{
    m_flicker = flicker;
    m_settings->setValue(KeyFlicker, flicker);
}

void Config::setAnyCamera(bool any)
{
    m_anyCamera = any;
    m_settings->setValue(KeyAnyCamera, any);
}

void Config::setCamera(const QString &id)
{
    m_camera = id;
    m_settings->setValue(KeyCamera, id);
}

void Config::setOtherCameraHintShown(bool shown)
{
    m_otherCameraHintShown = shown;
    m_settings->setValue(KeyOtherCameraHintShown, shown);
}

void Config::setUnfinishedRecordings(const QStringList &paths)
{
    m_unfinishedRecordings = paths;
    if (paths.isEmpty())
        m_settings->remove(KeyUnfinishedRecordings);
    else
        m_settings->setValue(KeyUnfinishedRecordings, paths);
    // A crash is exactly when this note matters: it cannot wait for the
    // store's own flush.
    m_settings->sync();
}

QString Config::storageFolder(const QString &sub)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString root = QDir::fromNativeSeparators(documents) + "/Document Camera";
    // A folder that cannot be made is not reported: the commands that need it
    // check for it when they run.
    QDir().mkpath(root);
    const QString folder = root + "/" + sub;
    QDir().mkpath(folder);
    return folder;
}

void Config::setTimeLapse(int seconds)
{
    // The bounded value is saved, not the argument, so member and store agree.
    m_timeLapse = timeLapseWithin(seconds);
    m_settings->setValue(KeyTimeLapse, m_timeLapse);
}
