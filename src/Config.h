#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

class QSettings;

// The per-user settings. Every key is read once on construction and kept in
// memory; each setter writes its key through to the store at once.
class Config : public QObject
{
    Q_OBJECT
public:
    // The process-wide settings object, created on first use.
    static Config *instance();

    // A separate object over the same store; the application uses instance().
    explicit Config(QObject *parent = nullptr);

    int snapshotMode() const { return m_snapshotMode; }
    quint64 snapshotInterval() const { return m_snapshotInterval; }
    QString snapshotPath() const { return m_snapshotPath; }
    QString recordPath() const { return m_recordPath; }
    QSize resolution() const { return m_resolution; }
    QString language() const { return m_language; }
    quint64 flicker() const { return m_flicker; }
    // Cameras beyond the listed document cameras may be used.
    bool anyCamera() const { return m_anyCamera; }
    // The id of the camera the user chose; empty: the default order.
    QString camera() const { return m_camera; }
    // Seconds between the pictures of a time-lapse recording, 1 to 60; 0: the
    // recordings are ordinary ones.
    int timeLapse() const { return m_timeLapse; }
    // The hint that another camera could be used has been shown.
    bool otherCameraHintShown() const { return m_otherCameraHintShown; }

    void setSnapshotMode(int mode);
    void setSnapshotInterval(quint64 seconds);
    void setSnapshotPath(const QString &path);
    void setRecordPath(const QString &path);
    void setResolution(const QSize &size);
    void setLanguage(const QString &language);
    void setFlicker(quint64 flicker);
    void setAnyCamera(bool any);
    void setCamera(const QString &id);
    void setOtherCameraHintShown(bool shown);
    // Values beyond the bounds are taken as the nearest bound; negative ones as 0.
    void setTimeLapse(int seconds);

    // The recordings not yet complete (being written, or cut off and not yet
    // repaired), noted on disk at once so that the next start can finish the
    // files a crash or a full disk left without their index.
    QStringList unfinishedRecordings() const { return m_unfinishedRecordings; }
    void setUnfinishedRecordings(const QStringList &paths);

    // <documents>/Document Camera/<sub>, created when missing.
    static QString storageFolder(const QString &sub);

private:
    QSettings *m_settings;
    int m_snapshotMode;
    quint64 m_snapshotInterval;
    QString m_snapshotPath;
    QString m_recordPath;
    QSize m_resolution;
    QString m_language;
    quint64 m_flicker;
    bool m_anyCamera;
    QString m_camera;
    bool m_otherCameraHintShown;
    int m_timeLapse;
    QStringList m_unfinishedRecordings;
};
