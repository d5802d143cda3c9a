#pragma once

#include <QObject>
#include <QPageSize>

class ImageCanvas;
class PhotographSource;
class QThread;
class Session;

// Makes a PDF of the lesson in the snapshot folder: in Photograph mode of
// every picture of the open folder, elsewhere of today's snapshots. The PDF
// is written on a thread of its own; a notice says where it went, or why it
// could not be made.
class LessonPdfCommand : public QObject
{
    Q_OBJECT
public:
    LessonPdfCommand(Session &session, PhotographSource *photograph, ImageCanvas *photographCanvas,
                     QObject *parent = nullptr);
    ~LessonPdfCommand() override;

    void make();
    bool isBusy() const { return worker != nullptr; }
    // The paper the print dialog offers first: Letter or A4.
    static QPageSize::PageSizeId printerPaper();

private:
    Session &session;
    PhotographSource *photograph;
    ImageCanvas *photographCanvas;
    QThread *worker = nullptr;
};
