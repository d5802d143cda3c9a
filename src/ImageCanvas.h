#pragma once

#include "ICaptureCB.h"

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

    bool isFrozen();
    void setFreeze(bool freeze);

signals:
    void clipDone();
    void updateFromWorker();
    void newFrameData();
    void streamFrameUpdate();

public slots:
    void autoRefresh();
    void precessFrameData();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum FrameProcessState { FPS_IDLE = 0, FPS_BUSY = 1 };

    QImage fitToFrame(const QImage &picture) const;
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
    int frameWidth = -1;
    int frameHeight = -1;
    QImage displayImage;
    QImage printImage;
    bool freeze = false;

    QTimer refreshTimer;
    std::vector<uchar> stillBuffer; // reused by every still picture (GUI thread only)
};
