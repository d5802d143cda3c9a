#pragma once

#include <QString>

// A camera the program could use, as the settings window lists it.
struct CameraEntry
{
    QString id;   // stays the same while the camera stays on its USB port
    QString name; // what the user calls it
    bool listed;  // one of the document cameras the program is made for
};
