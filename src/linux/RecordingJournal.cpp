/*
 * Keeps the noted paths as one list in the settings: each change reads it afresh and writes it
 * back only when it differs.
 */
#include "RecordingJournal.h"

#include "Config.h"

#include <QFileInfo>

RecordingJournal::RecordingJournal(Config *config) : m_config(config) {}

Config &RecordingJournal::config() const
{
    return m_config ? *m_config : *Config::instance();
}

void RecordingJournal::begin(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = config().unfinishedRecordings();
    if (!paths.contains(absolute))
        config().setUnfinishedRecordings(paths << absolute);
}

void RecordingJournal::finish(const QString &path)
{
    QStringList paths = config().unfinishedRecordings();
    // removeAll() returns how many entries went, so a path that was not noted causes no write.
    if (paths.removeAll(QFileInfo(path).absoluteFilePath()) > 0)
        config().setUnfinishedRecordings(paths);
}

QStringList RecordingJournal::unfinished() const
{
    return config().unfinishedRecordings();
}
