#pragma once

#include <QString>

class Config;

// The note in the settings of the recording being written, kept from its start
// until it has ended, so that the next start can repair a file a crash left
// without its index.
class RecordingJournal
{
public:
    // Without settings of its own, the process-wide ones at each note.
    explicit RecordingJournal(Config *config = nullptr);

    // Notes the file at path (made absolute) as being written.
    void begin(const QString &path);
    // The recording has ended, completely or not: nothing is noted any more.
    void end();

private:
    Config &config() const;

    Config *m_config;
};
