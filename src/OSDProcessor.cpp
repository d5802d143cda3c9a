/*
 * Paints short-lived indicators over a canvas. A trigger loads the pictures, builds any text and
 * restarts a clock; nothing is drawn until paintOverlays next runs and finds that clock still
 * young enough. The freeze picture follows the canvas's frozen state instead of a clock, and the
 * recording time stays from startRecordTime to stopRecordTime. isAnimating repeats the timed
 * conditions of paintOverlays, so the two must change together. Zoom, rotation, mask and effect
 * are read when triggered, so the canvas has to be changed before the trigger is called.
 */
#include "OSDProcessor.h"
#include "BrightnessLevels.h"
#include "EffectKind.h"
#include "ImageCanvas.h"
#include "MaskKind.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QPainter>

namespace {

// The limit is exclusive: an indicator triggered at 5000 still shows at 5999 and is gone at 6000.
constexpr qint64 IndicatorMs = 1000;
constexpr qint64 SnapshotFlashMs = 500;
// Nine slices of 100 ms, drawn in the even ones: the outline shows at 0-99, 200-299 and so on, for
// the last time at 800-899.
constexpr qint64 ClipBlinkMs = 900;
constexpr qint64 ClipBlinkSliceMs = 100;
// Texts sit right of the symbol at the left of each plate.
constexpr int PlateSymbolWidth = 38;

// The timer is started anew on each call, so its distance from the clock's fixed reference is the
// current time. Values from separate calls can therefore be subtracted.
qint64 monotonicMs()
{
    QElapsedTimer timer;
    timer.start();
    return timer.msecsSinceReference();
}

} // namespace

// The clock is monotonicMs until setTimeSource replaces it. The canvas is read on each trigger and
// paint, so it must stay alive as long as they can happen.
OSDProcessor::OSDProcessor(ImageCanvas *canvas, QObject *parent)
    : CanvasOverlay(parent), canvas(canvas), timeSource(monotonicMs)
{
}

// Start times already stored are not converted: set the source before triggering anything, or
// elapsed() subtracts readings of two different clocks. The function must not be empty, since
// now() calls it without a test.
void OSDProcessor::setTimeSource(TimeSource source)
{
    timeSource = std::move(source);
}

// Null detaches the provider; drawBrightnessBar then takes the three levels as 0.
void OSDProcessor::setBrightnessLevels(BrightnessLevels *levels)
{
    brightness = levels;
}

// The shape is fixed here, so a mask changed later needs another call. The range test guards the
// table index: mask 3 loads OSD_MASK_LEFT.
void OSDProcessor::showMask()
{
    restart(maskClock);
    const int kind = canvas->state().mask;
    maskIcon = QImage(QString(":/icons/OSD/OSD_MASK_%1.png")
                          .arg(kind >= 0 && kind < MaskKindCount ? MaskKinds[kind].name : ""));
}

void OSDProcessor::showEffect()
{
    restart(effectClock);
    const int kind = canvas->state().effect;
    // Both parts are emptied so that a number outside the table does not leave the previous
    // effect's plate and label on show while the restarted clock runs.
    if (kind < 0 || kind >= EffectKindCount) {
        effectIcon = QImage();
        effectLabel.clear();
        return;
    }
    // The plain colour effect has no plate: its label shows alone.
    effectIcon = QImage(QString(":/icons/OSD/OSD_COLOR_%1.png").arg(EffectKinds[kind].name));
    effectLabel = QCoreApplication::translate("OSDProcessor", EffectKinds[kind].label);
}

// Only the pieces of the bar are loaded here. The levels are read at each paint, so the marker
// follows a level that changes while the bar is up.
void OSDProcessor::showBrightness()
{
    restart(brightnessClock);
    brightnessMin = QImage(":/icons/OSD/OSD_BRIGHTNESS_BK_MIN.png");
    brightnessMax = QImage(":/icons/OSD/OSD_BRIGHTNESS_BK_MAX.png");
    brightnessShort = QImage(":/icons/OSD/OSD_BRIGHTNESS_BK_SHORT.png");
    brightnessLong = QImage(":/icons/OSD/OSD_BRIGHTNESS_BK_LONG.png");
    brightnessBar = QImage(":/icons/OSD/OSD_BRIGHTNESS_BAR.png");
    brightnessCenter = QImage(":/icons/OSD/OSD_BRIGHTNESS_BAR_CENTER.png");
}

// Zooming in and out share one clock, icon and text, so the later trigger replaces the earlier at
// the same place.
void OSDProcessor::showZoomIn()
{
    restart(zoomClock);
    zoomIcon = QImage(":/icons/OSD/OSD_ZOOM_IN.png");
    setZoomText();
}

void OSDProcessor::showZoomOut()
{
    restart(zoomClock);
    zoomIcon = QImage(":/icons/OSD/OSD_ZOOM_OUT.png");
    setZoomText();
}

// The factor is cut to a whole number: 2.7 gives "2x", and 0.8 becomes 0 and reads "Best fit".
void OSDProcessor::setZoomText()
{
    const int zoom = int(canvas->state().view.zoomFactor);
    zoomText = zoom < 1 ? tr("Best fit") : QString("%1x").arg(zoom);
}

// The canvas counts quarter turns, so 3 is shown as 270.
void OSDProcessor::showRotation()
{
    restart(rotationClock);
    rotationIcon = QImage(":/icons/OSD/OSD_ROTATE.png");
    rotationText = QString("%1").arg(canvas->state().view.rotation * 90);
}

void OSDProcessor::showAutoFocus()
{
    restart(autoFocusClock);
    autoFocusIcon = QImage(":/icons/OSD/OSD_AUTOFOCUS.png");
}

// No clock is started: paintOverlays draws this icon for as long as the canvas is frozen, and
// until this has been called there is no picture to draw.
void OSDProcessor::loadFreezeIcon()
{
    freezeIcon = QImage(":/icons/OSD/OSD_FREEZE.png");
}

// For this clock the valid flag alone means "recording"; its age is the running time and never
// hides it. A timeLapse of 0 or less shows the time without a picture count.
void OSDProcessor::startRecordTime(int timeLapse)
{
    restart(recordClock);
    recordTimeLapse = timeLapse;
    clockIcon = QImage(":/icons/OSD/OSD_TIME.png");
}

void OSDProcessor::stopRecordTime()
{
    recordClock.valid = false;
}

void OSDProcessor::flashSnapshot()
{
    restart(snapshotClock);
    snapshotIcon = QImage(":/icons/OSD/OSD_SNAPSHOT.png");
}

// With an interval of 5 s, 12000 ms give 12000 / 5000 + 1 = 3 pictures. The product is taken in 64
// bits so a long interval cannot overflow, and timeLapse must not be 0; drawRecordTime returns
// before the call in that case.
QString OSDProcessor::timeLapseText(qint64 elapsedMs, int timeLapse)
{
    return tr("Frames: %1").arg(elapsedMs / (timeLapse * qint64(1000)) + 1);
}

// Example: 3725000 ms are 3725 s, so 1 hour, (3725 - 3600) / 60 = 2 minutes and 3725 % 60 = 5
// seconds, "01:02:05". From 100 hours on the first field simply grows wider.
QString OSDProcessor::recordTimeText(qint64 elapsedMs)
{
    const qint64 s = elapsedMs / 1000;
    const qint64 hours = s / 3600;
    const qint64 minutes = (s - hours * 3600) / 60;
    const qint64 seconds = s % 60;
    return QString("%1:%2:%3")
        .arg(hours, 2, 10, QChar('0'))
        .arg(minutes, 2, 10, QChar('0'))
        .arg(seconds, 2, 10, QChar('0'));
}

void OSDProcessor::paintOverlays(QPainter &painter)
{
    // The state is fetched once, so size, freeze and clip in this paint come from the same moment.
    const ImageCanvas::State shown = canvas->state();
    const int w = shown.widgetSize.width();
    const int h = shown.widgetSize.height();
    // The helpers below change pen, font and brush; the restore at the end gives the painter back
    // to the canvas as it came.
    painter.save();
    if (fresh(maskClock, IndicatorMs))
        painter.drawImage(30, h - 50, maskIcon);
    if (fresh(effectClock, IndicatorMs))
        drawIconText(painter, 75, h - 50, effectIcon, effectLabel);
    if (fresh(brightnessClock, IndicatorMs))
        drawBrightnessBar(painter, w, h);
    if (fresh(zoomClock, IndicatorMs))
        drawIconText(painter, w - 100, h - 50, zoomIcon, zoomText);
    if (fresh(rotationClock, IndicatorMs))
        drawIconText(painter, w - 100, h - 100, rotationIcon, rotationText);
    if (fresh(autoFocusClock, IndicatorMs))
        painter.drawImage(w - 145, h - 50, autoFocusIcon);
    if (shown.frozen)
        painter.drawImage(w - 190, h - 50, freezeIcon);
    if (recordClock.valid)
        drawRecordTime(painter, w, h);
    if (fresh(snapshotClock, SnapshotFlashMs))
        painter.drawImage(10, 10, snapshotIcon);

    // While a selection is dragged the outline stays; once it is used it blinks out.
    if (shown.clip.isValid()) {
        clipOutline =
            ViewTransform::outputToWidget(shown.widgetSize, shown.pictureSize, shown.clip);
        // Restarted at each paint while a clip exists, the clock stays in its first slice and the
        // outline is steady. The first paint without a clip lets it run on, with the rectangle
        // kept from the last one.
        restart(clipBlinkClock);
    }
    if (fresh(clipBlinkClock, ClipBlinkMs) &&
        (elapsed(clipBlinkClock) / ClipBlinkSliceMs) % 2 == 0) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(clipOutline);
    }
    painter.restore();
}

// A freeze is left out because its icon does not change with time. A new timed indicator needs its
// clock here as well as in paintOverlays.
bool OSDProcessor::isAnimating()
{
    // A clip selection being dragged is drawn from the canvas's state.
    return fresh(maskClock, IndicatorMs) || fresh(effectClock, IndicatorMs) ||
           fresh(brightnessClock, IndicatorMs) || fresh(zoomClock, IndicatorMs) ||
           fresh(rotationClock, IndicatorMs) || fresh(autoFocusClock, IndicatorMs) ||
           recordClock.valid || fresh(snapshotClock, SnapshotFlashMs) ||
           fresh(clipBlinkClock, ClipBlinkMs) || canvas->state().clip.isValid();
}

// The text is centred in the part of the plate right of the symbol: for an icon 88 wide and a text
// of 20 it starts at x + 38 + (88 - 38 - 20) / 2 = x + 53. A null icon has width 0, which centres
// the text on x + 19.
void OSDProcessor::drawIconText(QPainter &painter, int x, int y, const QImage &icon,
                                const QString &text)
{
    painter.drawImage(x, y, icon);
    painter.setPen(Qt::white);
    painter.setFont(QFont("Arial", 11));
    const QFontMetrics metrics = painter.fontMetrics();
    painter.drawText(x + PlateSymbolWidth +
                         (icon.width() - PlateSymbolWidth - metrics.horizontalAdvance(text)) / 2,
                     y + (metrics.height() + icon.height()) / 2, text);
}

void OSDProcessor::drawBrightnessBar(QPainter &painter, int w, int h)
{
    const int cur = brightness ? brightness->brightnessLevel() : 0;
    const int lo = brightness ? brightness->brightnessMinLevel() : 0;
    const int hi = brightness ? brightness->brightnessMaxLevel() : 0;
    const int mid = (lo + hi) / 2;
    // The levels lo to hi fill hi - lo + 1 cells, one of them the long middle cell, which leaves
    // hi - lo short ones. For 0 to 10 that is ten short cells and the long one at 5. With all
    // levels 0 only the long cell remains.
    const int total = brightnessShort.width() * (hi - lo) + brightnessLong.width() +
                      brightnessMax.width() + brightnessMin.width();
    int x = (w - total) / 2;
    const int y = h - 50;
    painter.drawImage(x, y, brightnessMin);
    x += brightnessMin.width();
    // The marker is painted right after its own cell so that it lies on top. A current level
    // outside lo to hi draws no marker.
    for (int i = lo; i <= hi; ++i) {
        if (i == mid) {
            painter.drawImage(x, y, brightnessLong);
            if (i == cur)
                painter.drawImage(x + 4, y + 10, brightnessCenter);
            x += brightnessLong.width();
        } else {
            painter.drawImage(x, y, brightnessShort);
            if (i == cur)
                painter.drawImage(x + 5, y + 13, brightnessBar);
            x += brightnessShort.width();
        }
    }
    painter.drawImage(x, y, brightnessMax);
}

void OSDProcessor::drawRecordTime(QPainter &painter, int w, int h)
{
    const int ix = (w - clockIcon.width()) / 2;
    const int iy = h - 100;
    painter.drawImage(ix, iy, clockIcon);
    const QString text = recordTimeText(elapsed(recordClock));
    painter.setPen(Qt::red);
    painter.setFont(QFont("Arial", 15, 75));
    const QFontMetrics metrics = painter.fontMetrics();
    painter.drawText(ix + (clockIcon.width() - metrics.horizontalAdvance(text)) / 2,
                     iy + (metrics.height() + clockIcon.height()) / 2 - 3, text);
    if (recordTimeLapse <= 0)
        return;
    // Below the clock: the count does not fit on its plate.
    const QString frames = timeLapseText(elapsed(recordClock), recordTimeLapse);
    // Still in the red font set for the time, so the same metrics apply. drawText takes the
    // baseline, hence the ascent below the icon's lower edge.
    painter.drawText((w - metrics.horizontalAdvance(frames)) / 2,
                     iy + clockIcon.height() + metrics.ascent() + 2, frames);
}
