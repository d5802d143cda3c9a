#pragma once

#include "AnnotationLayer.h"
#include "CanvasOverlay.h"
#include "CanvasTextBox.h"
#include "DrawTool.h"
#include "EffectKind.h"
#include "FrameComposer.h"
#include "FrameHandoff.h"
#include "ICaptureCB.h"
#include "JpegEncoder.h"
#include "MaskKind.h"
#include "SnapshotWriter.h"
#include "StillRefresh.h"
#include "ViewTransform.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <mutex>
#include <vector>

// The picture widget of one mode. A source hands it frames through ICaptureCB;
// the canvas composes each into an output frame, shows it and hands it back.
class ImageCanvas : public QWidget, public ICaptureCB
{
    Q_OBJECT
public:
    explicit ImageCanvas(QWidget *parent = nullptr);
    ~ImageCanvas() override;

    void imageCaptured(uchar *buffer, int width, int height, bool flip, bool alpha) override
    {
        compose(buffer, width, height, flip, alpha, buffer);
    }
    void stillImageCaptured(const QImage &image) override;
    void streamImageCaptured(void *buffer, int width, int height, bool flip, bool alpha) override;
    void streamImageFilled(int width, int height, const FrameFill &fill) override
    {
        emit streamFrameUpdate();
        if (width > 0 && height > 0 && handoff.fill(width, height, fill) == FrameHandoff::Queued)
            emit newFrameData();
    }
    void streamImageExchanged(STREAM_FRAME_DATA &frame) override
    {
        emit streamFrameUpdate();
        if (handoff.exchange(frame) == FrameHandoff::Queued)
            emit newFrameData();
    }
    void startRefresh() override { refreshTimer.start(); }
    void stopRefresh() override { refreshTimer.stop(); }

    // Sizes one frame record for width x height, reusing memory that is large enough.
    static void adjStreamFrameData(STREAM_FRAME_DATA *pSFD, int width, int height, bool flip,
                                   bool alpha);

    // The last composed frame, as shown. A frame shown from the source's
    // memory is copied: the source writes over that memory later.
    QImage copyDisplayImage()
    {
        std::lock_guard<std::mutex> lock(canvasLock);
        const bool lent = lastFrameLent && displayImage.constBits() == lastFrame.constBits();
        return lent ? displayImage.copy() : displayImage;
    }
    // The picture as its source gave it, before turn, drawings and effects.
    QImage copySourceFrame()
    {
        std::lock_guard<std::mutex> lock(canvasLock);
        return lastFrame.copy();
    }
    // A new still picture that starts afresh: the zoom, pan, turn and
    // drawings (with their history) of the last one go with it.
    void showAfresh(const QImage &picture)
    {
        {
            std::lock_guard<std::mutex> lock(canvasLock);
            view = ViewTransform();
        }
        stillImageCaptured(picture);
    }
    // The view as it stands.
    ViewTransform viewState();

    // What the on-screen display shows, read at once.
    struct State
    {
        ViewTransform view;
        QSize widgetSize;
        QSize pictureSize; // of the composed frame
        bool frozen;
        QRect clip; // the clip selection in output space; empty while invalid
        int mask;
        int effect;
    };
    State state();

    bool isFrozen();
    void setFreeze(bool freeze);

    // View operations (GUI thread). The picture changes with the next composition.
    void zoomIn();
    void zoomOut();
    void zoomReset();
    void rotate();
    // Widget point to output point.
    QPoint widgetToImage(QPoint point);

    // Drawing (GUI thread). Selecting any tool but the text tool commits an open text box.
    void setTool(int tool);
    void eraseAll();
    // The drawings' history (GUI thread); false when there was nothing to undo or redo.
    bool undo()
    {
        std::lock_guard<std::mutex> lock(canvasLock);
        return annotations.undo();
    }
    bool redo()
    {
        std::lock_guard<std::mutex> lock(canvasLock);
        return annotations.redo();
    }
    void setTextColor(const QColor &color);
    void setTextFontFamily(const QString &family);
    void setTextFontSize(int size);
    // A plain 1280x720 picture of that colour becomes the canvas's picture.
    void fillBackground(const QColor &color);

    // Snapshots, into the folder last set. One picture is the one shown now; a
    // series is written from inside the composition, so its settings are taken
    // under the canvas lock. Arming needs an existing folder: false without one.
    void setSnapshotPath(const QString &path);
    // Given a picture, writes that one instead (side by side's two panes).
    SnapshotWriter::Result takeSnapshot(const QImage &shown = QImage());
    void setSnapshotInterval(quint64 seconds);
    void setSnapshotEnd(quint64 seconds);
    bool startSnapshot();
    void stopSnapshot();
    bool isSnapshotActive();

    // A copy of the last composed frame, for printing.
    QImage copyPrintImage();

    // The on-screen display painted over the picture; not owned.
    void setOSD(CanvasOverlay *overlay);

    // Plain settings read by the composition and the paint routine; the main
    // window and the tool windows set them on the GUI thread.
    int tool = TOOL_HAND;
    int effect = EFFECT_COLOR;
    int mask = MASK_NONE;
    bool transparentMargins = false;

    // Drawing style, read at each drawing step.
    int lineWidth = 2; // picture pixels
    QColor penColor = Qt::black;
    bool fillEnabled = false;
    QColor fillColor = Qt::black;
    QColor textColor = Qt::black;
    QString textFontFamily;
    int textFontSize = 18;
    QColor backgroundColor = Qt::white;

    // Clip selection in output space, corners inclusive; empty while invalid.
    QRect clipRect{QPoint(0, 0), QPoint(-1, -1)};

signals:
    void clipDone();
    // A picture of the series could not be written; the series has ended.
    void snapshotFailed(const QString &file, const QString &error);
    void updateFromWorker();
    void newFrameData();
    void streamFrameUpdate();

public slots:
    void autoRefresh();
    void precessFrameData();

protected:
    // Composes the frame in buffer and writes the composed frame into answer
    // (buffer itself, or memory a source's samples are answered from; null for
    // nowhere). Every frame and still picture comes through here.
    virtual void compose(uchar *buffer, int width, int height, bool flip, bool alpha,
                         uchar *answer);
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend class tst_ImageCanvasDrawing;
    friend class tst_DrawingUndo;

    void encodeForRecording(const QImage &upright);
    // Any thread: a written picture flashes the display.
    void flashIfWritten(const SnapshotWriter::Result &shot);
    void releaseClip();
    // Runs f under the canvas lock.
    template <typename F> auto locked(F &&f)
    {
        std::lock_guard<std::mutex> lock(canvasLock);
        return f();
    }
    QPoint pictureOf(QPoint outputPoint) const;
    // The text box: the format touches only the box; the commit takes the lock itself.
    void applyTextFormat();
    void commitText();
    // What a still composition reads, for the refresh to tell whether anything changed.
    StillRefresh::Inputs refreshInputs() const
    {
        return {lastFrame.cacheKey(),
                annotations.image().cacheKey(),
                annotations.isPresent(),
                view.rotation,
                view.cropRect(),
                effect,
                mask,
                freeze};
    }

    FrameHandoff handoff;

    std::mutex canvasLock; // pthread-based, so thread sanitizers see it
    QImage lastFrame;
    // lastFrame reads a streamed frame's memory in place.
    bool lastFrameLent = false;
    QImage displayImage;
    QImage printImage;
    bool freeze = false;
    ViewTransform view;
    AnnotationLayer annotations;
    QPoint pressPoint;
    QPoint textAnchor; // picture point where the text box's contents go
    CanvasTextBox *textEditor;
    FrameComposer composer;
    SnapshotWriter snapshots;

    QPointer<CanvasOverlay> osd;

    JpegEncoder jpegEncoder; // recording pictures (under the canvas lock)

    QTimer refreshTimer;
    StillRefresh refresh;
    std::vector<uchar> stillBuffer; // reused by every still picture (GUI thread only)
};
