// Snapshots, recording and printing, and the watch over the camera's frames.
#include "MainWindow.h"

#include "Config.h"
#include "ImageButton.h"
#include "ImageCanvas.h"
#include "LiveSource.h"
#include "OSDProcessor.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {
// A camera that has sent nothing for longer than this is taken for stalled or gone.
constexpr qint64 StallMs = 5000;

// An empty setting names no folder, although QDir would take it for the working folder.
bool folderExists(const QString &path)
{
    // A path that leads to a plain file is refused as well as a missing one.
    return !path.isEmpty() && QFileInfo(path).isDir();
}
} // namespace

// Modal: the caller continues only once the message is closed, while timers and other events keep
// running.
void MainWindow::showError(const QString &text)
{
    QMessageBox::critical(this, tr("Error"), text, QMessageBox::Ok, QMessageBox::NoButton);
}

// With snapshot mode 1 the button toggles a series: the first click starts it, the second stops
// it. With other modes each click takes one picture. Without an existing folder nothing is started
// or stopped.
void MainWindow::snapshot()
{
    closePopup();
    const Config *config = Config::instance();
    const QString folder = config->snapshotPath();
    if (!folderExists(folder)) {
        showError(tr("Please select a folder first."));
        return;
    }
    activeCanvas->setSnapshotPath(folder);
    if (config->snapshotMode() == 1) {
        // The first click of a series has not flipped the plain button: check it here.
        if (!snapshotButton->isCheckable()) {
            // Must come before setChecked, which a button that is not checkable ignores.
            snapshotButton->setCheckable(true);
            snapshotButton->setChecked(true);
        }
        activeCanvas->setSnapshotMode(1);
        if (snapshotButton->isChecked()) {
            activeCanvas->setSnapshotInterval(config->snapshotInterval());
            // The largest possible end leaves the series running until a click stops it.
            activeCanvas->setSnapshotEnd(std::numeric_limits<quint64>::max());
            activeCanvas->startSnapshot();
        } else {
            activeCanvas->stopSnapshot();
        }
    } else {
        activeCanvas->setSnapshotMode(0);
        // Ends a series that may still be running from mode 1 before the single picture is taken.
        activeCanvas->stopSnapshot();
        activeCanvas->startSnapshot();
        // This also clears the checked state, so a later series begins again with the first-click
        // case above.
        snapshotButton->setCheckable(false);
    }
}

// A click flips only the button pressed; this brings its twin into line. setChecked emits no
// clicked signal, so record() is not entered again.
void MainWindow::setRecordButtons(bool checked)
{
    recordButton->setChecked(checked);
    liveRecordButton->setChecked(checked);
}

// Starts or stops according to the recording flag, not the buttons. The click has already flipped
// a button, so each refusal to start sets both back. streamFrameUpdate also calls this to stop a
// recording.
void MainWindow::record()
{
    closePopup();
    // Recordings start in Live mode only, so the recording time runs on the
    // live canvas's display whichever mode is shown when they stop.
    OSDProcessor *timeDisplay = osdFor(canvases[Live]);
    if (recording) {
        // The watch pauses while the recording is closed, and the clock restarts before the timer
        // does. Otherwise a slow stop could be taken for a stalled camera.
        deviceCheckTimer->stop();
        live->stopRecording();
        timeDisplay->stopRecordTime();
        setRecordButtons(false);
        recording = false;
        restartFrameClock();
        deviceCheckTimer->start();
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
    // Names are only exact to the second, so a second start within the same second meets the
    // earlier file, which is removed.
    if (QFileInfo::exists(path))
        QFile::remove(path);
    live->startRecording(path);
    timeDisplay->startRecordTime();
    recording = true;
    // Time spent starting the recording must not count as a gap between frames.
    restartFrameClock();
    if (activeCanvas->isFrozen()) {
        activeCanvas->setFreeze(false);
        freezeButton->setChecked(false);
    }
    setRecordButtons(true);
}

// Resets only the window's side: time display, buttons and flag. It neither calls stopRecording
// nor touches the frame watch.
void MainWindow::resetRecordingState()
{
    osdFor(canvases[Live])->stopRecordTime();
    setRecordButtons(false);
    recording = false;
}

// Fits the picture centred on the page, turned if the page is upright. For a 600x800 page, a
// 1600x800 picture becomes 800x1600; the scale is min(0.75, 0.5) = 0.5, giving 400x800 at x 100, y
// 0.
MainWindow::PagePlacement MainWindow::placeOnPage(const QSize &page, const QSize &picture)
{
    const bool turn = page.width() < page.height();
    const QSize turned = turn ? picture.transposed() : picture;
    // A zero side would mean a division by zero below.
    if (turned.isEmpty())
        return {turn, QRect()};
    const double s =
        std::min(double(page.width()) / turned.width(), double(page.height()) / turned.height());
    const int w = int(turned.width() * s);
    const int h = int(turned.height() * s);
    return {turn, QRect((page.width() - w) / 2, (page.height() - h) / 2, w, h)};
}

void MainWindow::print()
{
    closePopup();
    // Copied before the dialog opens, so the print shows the moment of the click.
    const QImage image = activeCanvas->copyPrintImage();
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        showError(tr("No printers found on this system."));
        return;
    }
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const PagePlacement place = placeOnPage(QSize(printer.width(), printer.height()), image.size());
    // placeOnPage only swaps the measurements; the pixels are turned here and must follow the same
    // flag.
    QImage picture =
        place.turn ? image.transformed(QTransform().rotate(90), Qt::FastTransformation) : image;
    // The target already has the picture's proportions, so ignoring them here corrects no more
    // than rounding.
    picture = picture.scaled(place.target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter painter(&printer);
    if (!picture.isNull())
        painter.drawPixmap(place.target.topLeft(), QPixmap::fromImage(picture));
    painter.end();
}

// Closes the camera when the gap since the last restart exceeds the limit: 5000 ms passes, 5001
// does not. It can reach widgets through record(), so it belongs on the GUI thread.
void MainWindow::streamFrameUpdate()
{
    // Read before the restart, which would otherwise bring the gap to about zero.
    const qint64 gap = frameClockElapsed();
    restartFrameClock();
    if (gap <= StallMs || !live->isOpened())
        return;
    qDebug() << "video frame time interval" << gap << "ms, large than" << StallMs
             << "ms, something error";
    qDebug() << "disconnect device";
    // The recording is ended while the device is still open.
    if (recording)
        record();
    live->closeDevice();
}

// A silent camera sends no frame to reveal its own gap, so this check makes the call instead. The
// gap is measured again there, and the clock restarts.
void MainWindow::deviceActiveCheck()
{
    if (frameClockElapsed() > StallMs)
        streamFrameUpdate();
}

// Copies the camera's flicker code into the settings, the opposite direction to applyFlicker.
void MainWindow::handleDevicePlugIn()
{
    const int code = live->getFlicker();
    // A negative code wraps round: -1 is stored as the largest quint64.
    Config::instance()->setFlicker(quint64(qint64(code)));
    qDebug() << "device plug in, flicker type =" << code;
}

// With no open device the code is dropped; it is not stored here for later.
void MainWindow::applyFlicker(int code)
{
    if (live->isOpened())
        live->setFlicker(code);
}
