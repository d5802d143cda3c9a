#pragma once

#include "CanvasOverlay.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>

class BrightnessLevels;
class ImageCanvas;
class QPainter;

// The on-screen display of one canvas: short-lived indicators painted over the
// shown picture, never into composed frames. Each indicator remembers when it
// was triggered; the canvas's paint routine decides whether it still shows.
class OSDProcessor : public CanvasOverlay
{
    Q_OBJECT
public:
    // Milliseconds on a monotonic clock; tests drive the indicators with their own.
    using TimeSource = std::function<qint64()>;

    OSDProcessor(ImageCanvas *canvas, QObject *parent = nullptr);

    void setTimeSource(TimeSource source);
    // The live camera's levels; without one (or with no camera open) all are 0.
    // The provider must outlive the processor or be detached first.
    void setBrightnessLevels(BrightnessLevels *levels);

    void showMask();
    void showEffect();
    void showBrightness();
    void showZoomIn();
    void showZoomOut();
    void showRotation();
    void showAutoFocus();
    void loadFreezeIcon();
    // A time-lapse (one picture every timeLapse seconds) also counts its pictures.
    void startRecordTime(int timeLapse = 0);
    void stopRecordTime();
    void flashSnapshot() override;

    // Called by the canvas's paint routine.
    void paintOverlays(QPainter &painter) override;
    bool isAnimating() override;

    // "hh:mm:ss" of a running recording.
    static QString recordTimeText(qint64 elapsedMs);
    // The pictures a time-lapse holds after elapsedMs: one at its start, then
    // one at the end of each interval.
    static QString timeLapseText(qint64 elapsedMs, int timeLapse);

private:
    friend class tst_OSDProcessor;

    // An indicator's trigger time; invalid until first triggered.
    struct Clock
    {
        qint64 started = 0;
        bool valid = false;
    };

    void restart(Clock &clock) { clock = {now(), true}; }
    qint64 now() const { return timeSource(); }
    qint64 elapsed(const Clock &clock) const { return now() - clock.started; }
    bool fresh(const Clock &clock, qint64 ms) const { return clock.valid && elapsed(clock) < ms; }
    void setZoomText();
    void drawIconText(QPainter &painter, int x, int y, const QImage &icon, const QString &text);
    void drawBrightnessBar(QPainter &painter, int w, int h);
    void drawRecordTime(QPainter &painter, int w, int h);

    ImageCanvas *canvas;
    BrightnessLevels *brightness = nullptr;
    TimeSource timeSource;

    QImage maskIcon;
    QImage effectIcon;
    QImage zoomIcon;
    QImage rotationIcon;
    QImage autoFocusIcon;
    QImage freezeIcon;
    QImage brightnessMin;
    QImage brightnessMax;
    QImage brightnessShort;
    QImage brightnessLong;
    QImage brightnessBar;
    QImage brightnessCenter;
    QImage clockIcon;
    QImage snapshotIcon;
    QString effectLabel;
    QString zoomText;
    QString rotationText;

    Clock maskClock;
    Clock effectClock;
    Clock brightnessClock;
    Clock zoomClock;
    Clock rotationClock;
    Clock clipBlinkClock;
    Clock autoFocusClock;
    Clock recordClock;
    int recordTimeLapse = 0;
    Clock snapshotClock;
    QRectF clipOutline; // last clip selection, in widget space
};
