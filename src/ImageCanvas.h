#pragma once

#include "DrawTool.h"
#include "EffectKind.h"
#include "FrameComposer.h"
#include "ICaptureCB.h"
#include "JpegEncoder.h"
#include "MaskKind.h"
#include "ViewTransform.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <atomic>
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

    void imageCaptured(uchar *buffer, int width, int height, bool flip, bool alpha) override;
    void stillImageCaptured(const QImage &image) override;
    void streamImageCaptured(void *buffer, int width, int height, bool flip, bool alpha) override;
    void startRefresh() override;
    void stopRefresh() override;

    // Sizes one frame record for width x height, reusing memory that is large enough.
    static void adjStreamFrameData(STREAM_FRAME_DATA *pSFD, int width, int height, bool flip,
                                   bool alpha);

    // The last composed frame, as shown.
    QImage copyDisplayImage();
    // The view as it stands.
    ViewTransform viewState();

    bool isFrozen();
    void setFreeze(bool freeze);

    // View operations (GUI thread). The picture changes with the next composition.
    void zoomIn();
    void zoomOut();
    void zoomReset();
    void rotate();
    // Widget point to output point.
    QPoint widgetToImage(QPoint point);

    // Plain settings read by the composition and the paint routine; the main
    // window and the tool windows set them on the GUI thread.
    int tool = TOOL_HAND;
    int effect = EFFECT_COLOR;
    int mask = MASK_NONE;
    bool transparentMargins = false;

signals:
    void clipDone();
    void updateFromWorker();
    void newFrameData();
    void streamFrameUpdate();

public slots:
    void autoRefresh();
    void precessFrameData();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum FrameProcessState
    {
        FPS_IDLE = 0,
        FPS_BUSY = 1
    };

    void encodeForRecording(const QImage &upright);

    STREAM_FRAME_DATA frames[2];
    // Shared with the streaming thread without a lock. The index is published
    // with release/acquire; the state and pending flag are sequentially
    // consistent so that the GUI's claim (busy, then pending) and the stream's
    // check (busy or pending) always see each other.
    std::atomic<int> currentIndex{0};
    std::atomic<int> frameProcessState{FPS_IDLE};
    std::atomic<bool> pending{false};

    std::mutex canvasLock; // pthread-based, so thread sanitizers see it
    QImage lastFrame;
    QImage displayImage;
    QImage printImage;
    bool freeze = false;
    ViewTransform view;
    QImage annotationLayer;
    bool annotationPresent = false;
    QPoint pressPoint;
    FrameComposer composer;

    JpegEncoder jpegEncoder; // recording pictures (under the canvas lock)

    QTimer refreshTimer;
    std::vector<uchar> stillBuffer; // reused by every still picture (GUI thread only)
};
