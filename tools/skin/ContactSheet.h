#pragma once

#include "SkinTable.h"

#include <QDir>

// Lays every picture of the rendered bundle, in all its states, onto one
// labelled sheet so that the whole skin can be reviewed at a glance.
bool writeContactSheet(const QVector<SkinPicture> &table, const QDir &icons, const QString &path);
