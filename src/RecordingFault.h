#pragma once

#include <QMetaType>

// Why a recording could not start, or ended before it was stopped.
enum class RecordingFault
{
    None = 0,
    DiskFull = 1,    // no room left on the disk, or the file reached the largest size allowed
    NotWritable = 2, // the folder takes no new file
    CannotRecord = 3 // a part of the recording is missing or does not run
};
Q_DECLARE_METATYPE(RecordingFault)
