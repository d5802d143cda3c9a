#include "CaptureCommands.h"

#include "Config.h"
#include "ImageButton.h"
#include "ImageCanvas.h"
#include "LiveSourceBase.h"
#include "OSDProcessor.h"
#include "Session.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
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
    button->setCheckable(true);
    recordButtons.append(button);
    connect(button, &ImageButton::clicked, this, &CaptureCommands::record);
}

void CaptureCommands::showError(const QString &text)
{
    QMessageBox::critical(window, tr("Error"), text, QMessageBox::Ok, QMessageBox::NoButton);
}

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
        canvas->setSnapshotMode(1);
        if (button->isChecked()) {
            canvas->setSnapshotInterval(config->snapshotInterval());
            canvas->setSnapshotEnd(std::numeric_limits<quint64>::max());
            canvas->startSnapshot();
        } else {
            canvas->stopSnapshot();
        }
    } else {
        canvas->setSnapshotMode(0);
        canvas->stopSnapshot();
        canvas->startSnapshot();
        button->setCheckable(false);
    }
}

void CaptureCommands::setRecordButtons(bool checked)
{
    for (ImageButton *button : recordButtons)
        button->setChecked(checked);
}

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
    if (QFileInfo::exists(path))
        QFile::remove(path);
    const RecordingFault fault = live->startRecording(path);
    if (fault != RecordingFault::None) {
        setRecordButtons(false);
        session.tell(tr("Recording"),
                     tr("The recording could not start: %1.").arg(faultText(fault)));
        return;
    }
    session.osdFor(liveCanvas)->startRecordTime();
    recording = true;
    emit recordingChanged(true);
    ImageCanvas *canvas = session.currentCanvas();
    if (canvas->isFrozen()) {
        canvas->setFreeze(false);
        emit unfrozen();
    }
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

CaptureCommands::PagePlacement CaptureCommands::placeOnPage(const QSize &page, const QSize &picture)
{
    const bool turn = page.width() < page.height();
    const QSize turned = turn ? picture.transposed() : picture;
    if (turned.isEmpty())
        return {turn, QRect()};
    const double s =
        std::min(double(page.width()) / turned.width(), double(page.height()) / turned.height());
    const int w = int(turned.width() * s);
    const int h = int(turned.height() * s);
    return {turn, QRect((page.width() - w) / 2, (page.height() - h) / 2, w, h)};
}

void CaptureCommands::print()
{
    emit used();
    const QImage image = session.currentCanvas()->copyPrintImage();
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        showError(tr("No printers found on this system."));
        return;
    }
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog dialog(&printer, window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const PagePlacement place = placeOnPage(QSize(printer.width(), printer.height()), image.size());
    QImage picture =
        place.turn ? image.transformed(QTransform().rotate(90), Qt::FastTransformation) : image;
    picture = picture.scaled(place.target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter painter(&printer);
    if (!picture.isNull())
        painter.drawPixmap(place.target.topLeft(), QPixmap::fromImage(picture));
    painter.end();
}
