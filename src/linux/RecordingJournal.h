#pragma once

#include <QString>
#include <QStringList>

class Config;

// The note in the settings of every recording not yet complete: kept from a
// recording's start until its file is complete, or until the next start has
// repaired a file a crash or a full disk left without its index.
class RecordingJournal
{
public:
    // Without settings of its own, the process-wide ones at each note.
    explicit RecordingJournal(Config *config = nullptr);

    // Notes the file at path (made absolute) as being written.
    void begin(const QString &path);
    // The file at path is complete, repaired or beyond repair: it is no longer noted.
    void finish(const QString &path);
    // The files noted, the oldest first.
    QStringList unfinished() const;

private:
    Config &config() const;

    Config *m_config;
};
