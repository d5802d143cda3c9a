/*
 * Carries out the user's commands for snapshots, recordings and printing, and keeps the buttons,
 * the recording time display and the live source in step with each other. A snapshot goes to the
 * current canvas, either once or as a series that runs until it is stopped, fails or the canvas
 * changes. A recording starts and stops through record, while a failure reported by the source
 * arrives later through recordingFailed; both endings share endRecording. Printing works on a copy
 * of the current picture and splits layout from scaling.
 */
#include "CaptureCommands.h"

#include "Config.h"
#include "ImageButton.h"
#include "ImageCanvas.h"
#include "LiveSourceBase.h"
#include "OSDProcessor.h"
#include "Session.h"
#include "SideBySide.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace {
// An empty setting names no folder, although QDir would take it for the working folder.
bool folderExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}
} // namespace

CaptureCommands::CaptureCommands(QWidget *window, Session &session, LiveSourceBase *live,
                                 ImageCanvas *liveCanvas)
    : QObject(window), window(window), session(session), live(live), liveCanvas(liveCanvas)
{
    // A series out of sight would fill the disk with no sign of it.
    connect(&session, &Session::currentCanvasChanged, this, &CaptureCommands::endSeries);
    // Queued: a recording that fails as the window closes tells no one.
    connect(live, &LiveSourceBase::recordingFailed, this, &CaptureCommands::recordingFailed,
            Qt::QueuedConnection);
}

const QVector<QSize> &CaptureCommands::resolutionList()
{
    static const QVector<QSize> sizes = {{1024, 768},  {1280, 720},  {1600, 1200}, {1920, 1080},
                                         {2048, 1536}, {2592, 1944}, {3264, 2448}};
    return sizes;
}

void CaptureCommands::addRecordButton(ImageButton *button)
{
    // A checkable button flips itself on a click, before record runs, so record sets the state of
    // all the buttons again on each way out.
    button->setCheckable(true);
    recordButtons.append(button);
    connect(button, &ImageButton::clicked, this, &CaptureCommands::record);
}

void CaptureCommands::showError(const QString &text)
{
    QMessageBox::critical(window, tr("Error"), text, QMessageBox::Ok, QMessageBox::NoButton);
}

// Snapshot mode 1 starts or stops a series, depending on the state the click left the button in;
// other modes take one picture at once and report its outcome.
void CaptureCommands::snapshot(ImageButton *button)
{
    emit used();
    ImageCanvas *canvas = session.currentCanvas();
    const Config *config = Config::instance();
    const QString folder = config->snapshotPath();
    if (!folderExists(folder)) {
        showError(tr("Please select a folder first."));
        return;
    }
    canvas->setSnapshotPath(folder);
    if (config->snapshotMode() == 1) {
        // The first click of a series has not flipped the plain button: check it here.
        if (!button->isCheckable()) {
            button->setCheckable(true);
            button->setChecked(true);
        }
        // The click has unchecked the button of a running series, which means stop.
        if (!button->isChecked()) {
            endSeries();
            return;
        }
        // The button was checked by the click, but no series starts, so it is released again.
        if (!hasPicture(canvas)) {
            button->setChecked(false);
            return;
        }
        // Interval and end are set before the start. The largest possible end leaves stopping to
        // endSeries or to a failure.
        canvas->setSnapshotInterval(config->snapshotInterval());
        canvas->setSnapshotEnd(std::numeric_limits<quint64>::max());
        canvas->startSnapshot();
        series = canvas;
        seriesButton = button;
        // A canvas can run many series in turn. Without the unique connection each start would add
        // another, and one failure would be told several times.
        connect(canvas, &ImageCanvas::snapshotFailed, this, &CaptureCommands::seriesFailed,
                Qt::UniqueConnection);
        return;
    }
    // Single shots and a series exclude each other. The series ends while its button can still be
    // unchecked.
    endSeries();
    button->setCheckable(false);
    // Side by side, the picture shown is both panes, written as the camera's pane's snapshot.
    const bool pair = session.panesShown();
    // From here on canvas is the left pane, whichever pane was current, so the folder has to be
    // set on it as well.
    if (pair) {
        canvas = session.left();
        canvas->setSnapshotPath(folder);
    }
    if (!hasPicture(canvas))
        return;
    // The picture shown now: a snapshot is never left waiting for a later one.
    const SnapshotWriter::Result shot =
        canvas->takeSnapshot(pair ? SideBySide::pairPicture(canvas->copyDisplayImage(),
                                                            session.right()->copyDisplayImage())
                                  : QImage());
    // The snapshot was taken on the left canvas, so the right pane's display is told separately
    // that its picture was saved too.
    if (pair && shot.outcome == SnapshotWriter::Written)
        session.osdFor(session.right())->flashSnapshot();
    if (shot.outcome == SnapshotWriter::NotTaken)
        session.tell(tr("Snapshot"), tr("No snapshot was taken: there is no picture to take."));
    else if (shot.outcome == SnapshotWriter::Failed)
        session.tell(tr("Snapshot"), tr("The snapshot %1 could not be saved: %2.")
                                         .arg(QFileInfo(shot.file).fileName(), shot.error));
}

// The open camera matters for the live canvas alone; other canvases pass without a check. Tells
// the user itself when it returns false, so callers just return.
bool CaptureCommands::hasPicture(ImageCanvas *canvas)
{
    // Live mode without a camera shows no camera picture.
    if (canvas != liveCanvas || live->isOpened())
        return true;
    session.tell(tr("Snapshot"), tr("No snapshot was taken: no camera is connected."));
    return false;
}

// Does nothing harmful when no series runs, which matters because each change of canvas and each
// single snapshot calls it.
void CaptureCommands::endSeries()
{
    if (series)
        series->stopSnapshot();
    series = nullptr;
    if (seriesButton)
        seriesButton->setChecked(false);
    seriesButton = nullptr;
}

// Tells the user in any case, but resets the button just when the current series is no longer
// active, so a late failure does not end a newer series.
void CaptureCommands::seriesFailed(const QString &file, const QString &error)
{
    session.tell(tr("Snapshot"), tr("The snapshot %1 could not be saved: %2. The continuous "
                                    "snapshots have stopped; the earlier ones are kept.")
                                     .arg(QFileInfo(file).fileName(), error));
    // The series this came from has ended; a newer one may run.
    if (series && !series->isSnapshotActive())
        endSeries();
}

void CaptureCommands::setRecordButtons(bool checked)
{
    for (ImageButton *button : recordButtons)
        button->setChecked(checked);
}

// Shared by the user's stop and a failure; stopSource is false for a failure, where the source has
// already stopped by itself. The first signal goes out before the source is stopped, the last one
// after the flag and buttons have been reset, so its receivers see the finished state.
void CaptureCommands::endRecording(bool stopSource)
{
    emit recordingStopping();
    if (stopSource)
        live->stopRecording();
    // Recordings start in Live mode only, so the recording time runs on the
    // live canvas's display whichever mode is shown when they stop.
    session.osdFor(liveCanvas)->stopRecordTime();
    setRecordButtons(false);
    recording = false;
    emit recordingChanged(false);
}

// Toggles the recording. The checks run from the camera to the folder to the source, and each
// failure unchecks the buttons and leaves the recording flag false. The display, the flag and the
// signal follow after the source has really started.
void CaptureCommands::record()
{
    emit used();
    if (recording) {
        endRecording(true);
        return;
    }
    if (!live->isOpened()) {
        setRecordButtons(false);
        return;
    }
    const QString folder = Config::instance()->recordPath();
    if (!folderExists(folder)) {
        showError(tr("Please select a folder first."));
        setRecordButtons(false);
        return;
    }
    const QString path = QDir(folder).filePath(
        QDateTime::currentDateTime().toString("yyyy-MM-dd_hh-mm-ss") + ".avi");
    // The name is exact to the second, so a second start within the same second meets the file of
    // the first.
    if (QFileInfo::exists(path))
        QFile::remove(path);
    const int timeLapse = Config::instance()->timeLapse();
    // The source gets the time lapse before it starts, and the display gets the same value below,
    // so both count alike.
    live->setTimeLapse(timeLapse);
    const RecordingFault fault = live->startRecording(path);
    if (fault != RecordingFault::None) {
        setRecordButtons(false);
        session.tell(tr("Recording"),
                     tr("The recording could not start: %1.").arg(faultText(fault)));
        return;
    }
    session.osdFor(liveCanvas)->startRecordTime(timeLapse);
    recording = true;
    emit recordingChanged(true);
    // A frozen picture is released once the recording runs; a recording that could not start
    // leaves it frozen.
    ImageCanvas *canvas = session.currentCanvas();
    if (canvas->isFrozen()) {
        canvas->setFreeze(false);
        emit unfrozen();
    }
    // The click flipped one button at most; this brings the others into line with it.
    setRecordButtons(true);
}

QString CaptureCommands::faultText(RecordingFault fault) const
{
    switch (fault) {
    case RecordingFault::DiskFull:
        return tr("there is no room left on the disk");
    case RecordingFault::NotWritable:
        return tr("the recording folder cannot be written to");
    default:
        return tr("the picture or the sound could not be recorded");
    }
}

// The file is named without its folder, which is the recording folder the user chose.
void CaptureCommands::recordingFailed(RecordingFault fault, const QString &kept)
{
    // The signal is queued, so the user may have stopped the recording before it arrives. Then the
    // message alone is left to do.
    if (recording)
        endRecording(false);
    const QString saved =
        kept.isEmpty()
            ? tr("Nothing had been recorded yet.")
            : tr("What was recorded until then is in %1. It will be repaired the next time the "
                 "program starts.")
                  .arg(QFileInfo(kept).fileName());
    session.tell(tr("Recording"),
                 tr("The recording stopped: %1.").arg(faultText(fault)) + "\n" + saved);
}

void CaptureCommands::tellRepaired(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    // Full paths here, since these files may lie in a folder other than the one set now.
    QStringList names;
    for (const QString &path : paths)
        names << QDir::toNativeSeparators(path);
    session.tell(tr("Recording"),
                 tr("These recordings were cut off last time and have been repaired:\n%1")
                     .arg(names.join("\n")));
}

void CaptureCommands::setResolution(const QSize &size)
{
    live->setResolution(size.width(), size.height());
}

// Puts the display, buttons and flag back without stopping the source or emitting a signal;
// endRecording is the way to stop a running recording.
void CaptureCommands::resetRecordingState()
{
    session.osdFor(liveCanvas)->stopRecordTime();
    setRecordButtons(false);
    recording = false;
}

void CaptureCommands::applyFlicker(int code)
{
    if (live->isOpened())
        live->setFlicker(code);
}

// A negative error number stands for no open camera, so callers have to test the sign before using
// the result as a code.
int CaptureCommands::cameraFlicker() const
{
    return live->isOpened() ? live->getFlicker() : -ENODEV;
}

QVector<CameraEntry> CaptureCommands::cameras() const
{
    return live->cameras();
}

void CaptureCommands::setCameraChoice(bool anyCamera, const QString &preferred)
{
    live->setCameraChoice(anyCamera, preferred);
}

// Fits the picture into the page, centred and in proportion. The page's shape alone decides the
// turn: a page of 2400 x 4000 turns a 1600 x 1200 picture to 1200 x 1600, the scale is the smaller
// of 2 and 2.5, and the target is 2400 x 3200 at (0, 400).
CaptureCommands::PagePlacement CaptureCommands::placeOnPage(const QSize &page, const QSize &picture)
{
    const bool turn = page.width() < page.height();
    const QSize turned = turn ? picture.transposed() : picture;
    // Leaves before the divisions below; the empty target tells pictureForPage not to scale.
    if (turned.isEmpty())
        return {turn, QRect()};
    const double s =
        std::min(double(page.width()) / turned.width(), double(page.height()) / turned.height());
    const int w = int(turned.width() * s);
    const int h = int(turned.height() * s);
    return {turn, QRect((page.width() - w) / 2, (page.height() - h) / 2, w, h)};
}

// Applies the turn chosen by placeOnPage, then enlarges a coarse picture so that smooth scaling is
// done here. A picture already fine enough keeps its pixels; nothing is reduced.
QImage CaptureCommands::pictureForPage(const QImage &image, const PagePlacement &place,
                                       int printerResolution)
{
    QImage picture =
        place.turn ? image.transformed(QTransform().rotate(90), Qt::FastTransformation) : image;
    if (picture.isNull() || place.target.isEmpty() || printerResolution <= 0)
        return picture;
    const int ppi = std::min(printerResolution, PrintPixelsPerInch);
    // Converts the target from printer dots to pixels at ppi, in 64 bits so that the product
    // cannot overflow. At twice PrintPixelsPerInch, a target 4800 dots wide gives 2400 pixels, and
    // a picture of 1800 or more across is left alone. Both sides have to fall short before it is
    // scaled.
    const QSize fine(int(qint64(place.target.width()) * ppi / printerResolution),
                     int(qint64(place.target.height()) * ppi / printerResolution));
    // Within a quarter of that the picture goes as it is: enlarging it by a
    // few percent would only soften it.
    if (picture.width() * 4 < fine.width() * 3 && picture.height() * 4 < fine.height() * 3)
        picture = picture.scaled(fine, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
}

void CaptureCommands::print()
{
    emit used();
    // Copied before the dialog opens, so the print shows the picture from the moment of the
    // command even if the canvas moves on meanwhile.
    const QImage image = session.currentCanvas()->copyPrintImage();
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        showError(tr("No printers found on this system."));
        return;
    }
    // Laid out in the printer's own dots, not in screen pixels.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Measured after the dialog, because the printer, paper and orientation chosen there decide
    // the page size and resolution.
    const PagePlacement place = placeOnPage(QSize(printer.width(), printer.height()), image.size());
    const QImage picture = pictureForPage(image, place, printer.resolution());
    QPainter painter(&printer);
    if (!picture.isNull())
        painter.drawImage(place.target, picture);
    painter.end();
}
