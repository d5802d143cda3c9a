#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QPageSize>
#include <QString>
#include <QStringList>

// Gathers pictures into one PDF, one picture per page: the page turned the
// picture's way, the picture fitted to it and centred, with all its pixels.
// The file is named like a snapshot, never replaces another and is complete
// or not there at all. Runs on any thread.
class LessonPdfWriter
{
    Q_DECLARE_TR_FUNCTIONS(LessonPdfWriter)

public:
    struct Result
    {
        QString file;  // the PDF, or the name it could not be written under
        QString error; // empty when the PDF is written
        int pages = 0;
        QStringList unreadable; // pictures left out
    };

    // The snapshots taken on day in folder, oldest first.
    static QStringList picturesOfDay(const QString &folder, const QDate &day);
    static Result write(const QStringList &pictures, const QString &folder,
                        QPageSize::PageSizeId paper);
};
