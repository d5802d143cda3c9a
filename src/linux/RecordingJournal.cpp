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
    config().setUnfinishedRecording(QFileInfo(path).absoluteFilePath());
}

void RecordingJournal::end()
{
    config().setUnfinishedRecording(QString());
}
