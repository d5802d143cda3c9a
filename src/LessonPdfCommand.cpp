/*
 * Runs the PDF writer on a worker thread and reports its outcome on the thread this object lives
 * in. make() refuses what cannot work before it starts a thread, then gives the worker its own
 * copies of the list, folder and paper. A non-null worker means busy and pairs with one override
 * cursor: the finished handler, or else the destructor, clears up both.
 */
#include "LessonPdfCommand.h"

#include "Config.h"
#include "LessonPdfWriter.h"
#include "PhotographSource.h"
#include "Session.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QPrinter>
#include <QThread>

#include <memory>

LessonPdfCommand::LessonPdfCommand(Session &session, PhotographSource *photograph,
                                   ImageCanvas *photographCanvas, QObject *parent)
    : QObject(parent), session(session), photograph(photograph), photographCanvas(photographCanvas)
{
}

LessonPdfCommand::~LessonPdfCommand()
{
    // A PDF half written when the window closes is finished, not cut off.
    if (worker) {
        // The finished handler is queued to this object and cannot run any more, so its clean-up
        // is done here, without a notice.
        worker->wait();
        delete worker;
        QApplication::restoreOverrideCursor();
    }
}

QPageSize::PageSizeId LessonPdfCommand::printerPaper()
{
    // QPrinter starts from the default printer's paper, or the locale's without one.
    const QPrinter printer;
    // Anything but Letter counts as A4, Legal for example.
    return printer.pageLayout().pageSize().id() == QPageSize::Letter ? QPageSize::Letter
                                                                     : QPageSize::A4;
}

void LessonPdfCommand::make()
{
    if (worker) {
        session.tell(tr("PDF of the lesson"),
                     tr("A PDF is being made. You will be told when it is ready."));
        return;
    }
    const bool photographs = session.currentCanvas() == photographCanvas;
    const QString folder = Config::instance()->snapshotPath();
    const QStringList pictures = photographs
                                     ? photograph->filePaths()
                                     : LessonPdfWriter::picturesOfDay(folder, QDate::currentDate());
    if (pictures.isEmpty()) {
        session.tell(tr("PDF of the lesson"),
                     photographs ? tr("There are no pictures for a PDF: open a folder of pictures "
                                      "first.")
                                 : tr("There are no snapshots of today for a PDF."));
        return;
    }
    // An empty setting would otherwise mean the working folder.
    if (folder.isEmpty()) {
        // Reached in Photograph mode only: elsewhere an empty folder already gave an empty list
        // above.
        session.tell(tr("PDF of the lesson"),
                     tr("Please choose a folder for snapshots in the settings first."));
        return;
    }
    const QPageSize::PageSizeId paper = printerPaper();
    qDebug("PDF of %d pictures in %s", int(pictures.size()), qUtf8Printable(folder));
    // Shared by both lambdas, so it outlives this call. The worker fills it before finished is
    // emitted and the handler reads it after, so no lock is needed.
    auto result = std::make_shared<LessonPdfWriter::Result>();
    worker = QThread::create([=] { *result = LessonPdfWriter::write(pictures, folder, paper); });
    connect(worker, &QThread::finished, this, [this, result] {
        // finished comes just before the thread ends.
        worker->wait();
        delete worker;
        worker = nullptr;
        QApplication::restoreOverrideCursor();
        const QString file = QDir::toNativeSeparators(result->file);
        if (!result->error.isEmpty()) {
            session.tell(tr("PDF of the lesson"),
                         tr("The PDF %1 could not be saved: %2.").arg(file, result->error));
        } else {
            // Unreadable pictures alone are no failure: of 10 pictures with 2 unreadable, the
            // notice gives 8 in the PDF and 2 left out.
            QString text =
                tr("The PDF is saved as\n%1\nPictures in it: %2").arg(file).arg(result->pages);
            if (!result->unreadable.isEmpty())
                text += "\n" + tr("Pictures that could not be read and were left out: %1")
                                   .arg(result->unreadable.size());
            session.tell(tr("PDF of the lesson"), text);
        }
    });
    // The window stays usable; the cursor shows that work goes on.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Started only now that the handler is connected, or a quick finish could be missed and worker
    // stay set.
    worker->start();
}
