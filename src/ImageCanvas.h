#pragma once

#include "DrawTool.h"
#include "EffectKind.h"
#include "FrameComposer.h"
#include "ICaptureCB.h"
#include "JpegEncoder.h"
#include "MaskKind.h"
#include "ViewTransform.h"

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <mutex>
#include <vector>

class OSDProcessor;
class QTextEdit;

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

    // Drawing (GUI thread). Selecting any tool but the text tool commits an open text box.
    void setTool(int tool);
    void eraseAll();
    void setTextColor(const QColor &color);
    void setTextFontFamily(const QString &family);
    void setTextFontSize(int size);
    // A plain 1280x720 picture of that colour becomes the canvas's picture.
    void fillBackground(const QColor &color);

    // Snapshots: written from inside the composition, so the settings are
    // taken under the canvas lock. Arming needs an existing folder.
    void setSnapshotPath(const QString &path);
    void setSnapshotMode(int mode);
    void setSnapshotInterval(quint64 seconds);
    void setSnapshotEnd(quint64 seconds);
    void startSnapshot();
    void stopSnapshot();
    bool isSnapshotActive();

    // A copy of the last composed frame, for printing.
    QImage copyPrintImage();

    // The on-screen display painted over the picture; not owned.
    void setOSD(OSDProcessor *processor);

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
    void updateFromWorker();
    void newFrameData();
    void streamFrameUpdate();

public slots:
    void autoRefresh();
    void precessFrameData();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    enum FrameProcessState
    {
        FPS_IDLE = 0,
        FPS_BUSY = 1
    };

    friend class OSDProcessor; // paints under the lock the paint routine holds
    friend class tst_ImageCanvasDrawing;

    void encodeForRecording(const QImage &upright);
    void writeSnapshot(const QImage &frame);
    void releaseClip();

    // Drawing steps, under the canvas lock.
    void drawStep(QPoint m);
    void restoreLayer();
    void erase(QPoint centre);
    // The text box: the format touches only the box; the commit takes the lock itself.
    void applyTextFormat();
    void commitText();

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
    QImage annotationSnapshot; // the layer as it was at the press
    QPoint pressPoint;
    QPoint textAnchor; // picture point where the text box's contents go
    QTextEdit *textEditor;
    FrameComposer composer;

    bool snapshotActive = false;
    int snapshotMode = 0; // 0: the next composed frame once; otherwise continuous
    QString snapshotPath;
    quint64 snapshotInterval = 0;
    quint64 snapshotEnd = 0;
    quint64 lastSnapshotSecond = 0;
    QElapsedTimer snapshotClock;

    QPointer<OSDProcessor> osd;

    JpegEncoder jpegEncoder; // recording pictures (under the canvas lock)

    QTimer refreshTimer;
    std::vector<uchar> stillBuffer; // reused by every still picture (GUI thread only)
};
