#pragma once

#include "CameraEntry.h"
#include "RecordingFault.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QVector>

class ImageButton;
class QImage;
class ImageCanvas;
class LiveSourceBase;
class QWidget;
class Session;

// Snapshots, recordings and printing of the current canvas, and the camera
// settings the settings window applies. Recordings always come from the live
// canvas; every record button shows whether one runs.
class CaptureCommands : public QObject
{
    Q_OBJECT
public:
    // Messages and the print dialog open over window.
    CaptureCommands(QWidget *window, Session &session, LiveSourceBase *live,
                    ImageCanvas *liveCanvas);

    // The picture sizes the program offers, smallest first.
    static const QVector<QSize> &resolutionList();

    // A button that starts and stops recordings and shows whether one runs.
    void addRecordButton(ImageButton *button);
    bool isRecording() const { return recording; }

    // Starts or stops a recording. A start that fails is told, with why,
    // and leaves both record buttons unchecked.
    void record();
    // One picture, or a series while the button stays checked. A series runs
    // on one canvas only and ends when another canvas is shown or a picture
    // cannot be written; the button is then unchecked. Side by side, one
    // picture holds both panes in a row; a series runs on the active pane.
    void snapshot(ImageButton *button);
    void print();

    // For the settings window, after OK.
    void setResolution(const QSize &size);
    void resetRecordingState();
    // Tells once which recordings cut off last time have been repaired.
    void tellRepaired(const QStringList &paths);
    void applyFlicker(int code);
    // The open camera's power-line frequency; negative without an open camera
    // or when it cannot be read.
    int cameraFlicker() const;
    // The cameras that could be chosen now, and the choice (see LiveSourceBase).
    QVector<CameraEntry> cameras() const;
    void setCameraChoice(bool anyCamera, const QString &preferred);

    // Where a picture lands on a page of the given size: turned a quarter
    // clockwise on a portrait page, then scaled to fit and centred.
    struct PagePlacement
    {
        bool turn;
        QRect target;
    };
    static PagePlacement placeOnPage(const QSize &page, const QSize &picture);
    // The picture as it goes to a printer of the given resolution (dots per
    // inch) for that placement: turned, and smoothly enlarged to
    // PrintPixelsPerInch on paper where it is much coarser. A finer picture
    // keeps all its pixels; the printer scales it at its own resolution.
    static constexpr int PrintPixelsPerInch = 300;
    static QImage pictureForPage(const QImage &image, const PagePlacement &place,
                                 int printerResolution);

signals:
    // A command ran; an open popup closes.
    void used();
    // A recording is about to stop, and one has started or stopped.
    void recordingStopping();
    void recordingChanged(bool on);
    // A recording started on a frozen canvas, which runs again.
    void unfrozen();

private:
    void setRecordButtons(bool checked);
    // Back to idle; a failed recording has already ended in the live source.
    void endRecording(bool stopSource);
    void recordingFailed(RecordingFault fault, const QString &kept);
    QString faultText(RecordingFault fault) const;
    void showError(const QString &text);
    // Whether the canvas has a picture to take; says why not.
    bool hasPicture(ImageCanvas *canvas);
    void endSeries();
    void seriesFailed(const QString &file, const QString &error);

    QWidget *window;
    Session &session;
    LiveSourceBase *live;
    ImageCanvas *liveCanvas;
    QVector<ImageButton *> recordButtons;
    bool recording = false;
    // The canvas of the running series and the button that shows it.
    QPointer<ImageCanvas> series;
    QPointer<ImageButton> seriesButton;
};
