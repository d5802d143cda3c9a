#pragma once

#include <QMetaType>

// Why a camera that is plugged in cannot be opened.
enum class CameraBlock
{
    InUse = 1,   // another program streams from it
    NoAccess = 2 // the user may not open its device (not in the "video" group)
};
Q_DECLARE_METATYPE(CameraBlock)
