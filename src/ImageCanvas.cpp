/*
 * Turns incoming frames into the composed picture the widget shows, copies, snapshots and records.
 * Still images and streamed frames end up in compose(), which applies rotation, crop, drawings,
 * effect and mask to lastFrame and leaves the result in displayImage; paintEvent() only scales
 * that result to the widget. Mouse and view methods change the settings the next composition
 * reads. Composition may run on a source's thread, so canvasLock guards the state both sides use,
 * and code that takes the lock again or emits signals to listeners runs after it is released.
 */
#include "ImageCanvas.h"
#include "PixelKernels.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

ImageCanvas::ImageCanvas(QWidget *parent)
    : QWidget(parent), handoff([this](auto... frame) { compose(frame...); }),
      textEditor(new CanvasTextBox(this))
{
    // The canvas's font only supplies the text tool's defaults.
    setFont(QFont("Arial", 18));
    textFontFamily = font().family();
    textFontSize = font().pointSize();

    // Queued because compose() may emit this from a source's thread, while QWidget::update()
    // belongs to the GUI thread.
    connect(this, &ImageCanvas::updateFromWorker, this, QOverload<>::of(&QWidget::update),
            Qt::QueuedConnection);
    refreshTimer.setInterval(40);
    connect(&refreshTimer, &QTimer::timeout, this, &ImageCanvas::autoRefresh);
    // Emitted on a streaming thread, this automatic connection becomes a queued one, so the
    // pending frame is composed on the canvas's own thread.
    connect(this, &ImageCanvas::newFrameData, this, &ImageCanvas::precessFrameData);

    stillImageCaptured(QImage(":/icons/Background/MAIN_WINDOWS.png"));
}

ImageCanvas::~ImageCanvas() = default;

void ImageCanvas::adjStreamFrameData(STREAM_FRAME_DATA *pSFD, int width, int height, bool flip,
                                     bool alpha)
{
    FrameHandoff::adjStreamFrameData(pSFD, width, height, flip, alpha);
}

void ImageCanvas::streamImageCaptured(void *buffer, int width, int height, bool flip, bool alpha)
{
    // Announced before the size check, so even a frame without pixels counts as a sign of life
    // from the source.
    emit streamFrameUpdate();
    if (width <= 0 || height <= 0)
        return;
    if (handoff.receive(static_cast<uchar *>(buffer), width, height, flip, alpha) ==
        FrameHandoff::Queued)
        emit newFrameData();
}

void ImageCanvas::precessFrameData()
{
    handoff.composePending();
}

void ImageCanvas::stillImageCaptured(const QImage &image)
{
    int width;
    int height;
    {
        std::lock_guard<std::mutex> lock(canvasLock);
        width = image.width();
        height = image.height();
        // Packs the image as 3-byte R, G, B rows, top-down, which is why flip and alpha are both
        // false in the call below.
        PixelKernels::packRgb(image, stillBuffer);
    }
    // The lock is not recursive: composition takes it again.
    imageCaptured(stillBuffer.data(), width, height, false, false);
    // Noted after the composition, so that the next autoRefresh() tick compares against the state
    // that was just composed.
    locked([&] { refresh.composed(refreshInputs()); });
}

void ImageCanvas::compose(uchar *buffer, int width, int height, bool flip, bool alpha,
                          uchar *answer)
{
    // A top-down 4-byte frame that is not composed over itself is read where it lies.
    const bool lent = alpha && !flip && answer != buffer;
    // Declared outside the locked block: the flash and the failure signal below need the result
    // once the lock is gone.
    SnapshotWriter::Result shot;
    {
        std::lock_guard<std::mutex> lock(canvasLock);
        // A freeze holds only while the frame size stays the same. With 1280 x 720 frozen, another
        // 1280 x 720 frame is ignored, but a 1920 x 1080 one is loaded. A frozen picture is still
        // composed again, so zoom, rotation and drawings go on working.
        const bool frozen =
            freeze && !lastFrame.isNull() && lastFrame.size() == QSize(width, height);
        if (!frozen)
            lastFrame = composer.load(buffer, width, height, flip, alpha, lent);
        else if (lastFrameLent)
            lastFrame = lastFrame.copy(); // the source writes its next frames over that memory
        // After the copy above a frozen frame owns its pixels, so the flag drops to false and
        // later frozen compositions do not copy again.
        lastFrameLent = !frozen && lent;

        // A new frame size starts an empty drawing layer in the rotated size and brings the pan
        // back within bounds; earlier drawings are lost. Frames of an unchanged size keep both.
        if (lastFrame.width() != view.frameWidth || lastFrame.height() != view.frameHeight) {
            view.frameWidth = lastFrame.width();
            view.frameHeight = lastFrame.height();
            annotations.reset(view.rotatedWidth(), view.rotatedHeight());
            view.reclamp();
        }

        CompositionSettings settings;
        settings.rotation = view.rotation;
        settings.crop = view.cropRect();
        settings.annotation = annotations.forComposition();
        settings.effect = effect;
        settings.mask = mask;
        // Let go of the last frame so the composer can write over its memory.
        displayImage = QImage();
        printImage = QImage();
        const QImage composed = composer.compose(lastFrame, settings, {answer, flip, alpha});
        shot = snapshots.offer(composed);
        // Both images share the composed pixels without a copy, hence both are let go before the
        // next composition.
        printImage = composed;
        displayImage = composed;

        if (recordingFrames.wantsPictures())
            encodeForRecording(composed);
    }
    // Outside the lock, since a slot connected directly to snapshotFailed may call canvas methods
    // that lock it again.
    flashIfWritten(shot);
    if (shot.outcome == SnapshotWriter::Failed)
        emit snapshotFailed(shot.file, shot.error);
    emit updateFromWorker();
}

void ImageCanvas::flashIfWritten(const SnapshotWriter::Result &shot)
{
    // The lambda captures this local pointer and not the canvas; with the display as context, the
    // call is queued when made from another thread.
    CanvasOverlay *display = osd;
    // The composition may run on a source's thread; the display lives on the GUI thread.
    if (shot.outcome == SnapshotWriter::Written && display)
        QMetaObject::invokeMethod(display, [display] { display->flashSnapshot(); });
}

// Called by compose() with the lock held. A picture that fails to encode, or whose JPEG exceeds
// the exchange's capacity, is not published, so the recording misses that one picture.
void ImageCanvas::encodeForRecording(const QImage &upright)
{
    if (!jpegEncoder.encode(upright))
        return;
    const int length = jpegEncoder.size();
    if (length > recordingFrames.capacity()) {
        qDebug() << "original size" << recordingFrames.capacity() << "smale than converted size"
                 << length;
        return;
    }
    recordingFrames.publish(jpegEncoder.data(), length);
}

ViewTransform ImageCanvas::viewState()
{
    return locked([&] { return view; });
}

bool ImageCanvas::isFrozen()
{
    return locked([&] { return freeze; });
}

void ImageCanvas::setFreeze(bool on)
{
    locked([&] { freeze = on; });
}

void ImageCanvas::zoomIn()
{
    // update() only schedules a paint, so it may be called under the lock; repaint() would enter
    // paintEvent() at once and lock a second time.
    std::lock_guard<std::mutex> lock(canvasLock);
    if (view.zoomIn())
        update();
}

void ImageCanvas::zoomOut()
{
    std::lock_guard<std::mutex> lock(canvasLock);
    view.zoomOut();
    update();
}

void ImageCanvas::zoomReset()
{
    locked([&] { view.zoomReset(); });
}

void ImageCanvas::rotate()
{
    std::lock_guard<std::mutex> lock(canvasLock);
    view.rotate();
    // Drawings stay on the picture: they turn with it.
    annotations.rotate();
    update();
}

// Takes no lock, because the mouse handlers call it while holding canvasLock.
QPoint ImageCanvas::widgetToImage(QPoint point)
{
    return ViewTransform::widgetToImage(size(), displayImage.size(), point);
}

void ImageCanvas::resizeEvent(QResizeEvent *)
{
    locked([&] { view.reclamp(); });
}

// A mode's canvas out of sight keeps its picture and drawings, not the
// buffers that only serve the next composition.
void ImageCanvas::hideEvent(QHideEvent *)
{
    std::lock_guard<std::mutex> lock(canvasLock);
    composer.releaseScratch();
    // Swapping with an empty vector frees the memory, which clear() would keep as capacity. The
    // next still image fills the buffer anew.
    std::vector<uchar>().swap(stillBuffer);
}

// Every write to an image gives it a new cache key, so an unchanged key means
// the same picture and drawings: composing them again would show nothing new.
void ImageCanvas::autoRefresh()
{
    // Asked before locking, as the display may read the canvas's state under the same lock.
    const bool overlayChanging = osd && osd->isAnimating();
    const StillRefresh::Action action = locked(
        [&] { return refresh.tick(refreshInputs(), snapshots.isActive(), overlayChanging); });
    // Feeds the last source frame, not the composed one, through composition again; drawings and
    // effects would otherwise be applied twice.
    if (action == StillRefresh::Compose)
        stillImageCaptured(lastFrame);
    else if (action == StillRefresh::Repaint)
        update();
}

ImageCanvas::State ImageCanvas::state()
{
    // One lock for all the values, so that the view, the picture size and the clip belong to the
    // same moment.
    return locked(
        [&] { return State{view, size(), displayImage.size(), freeze, clipRect, mask, effect}; });
}

void ImageCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    if (!transparentMargins)
        painter.fillRect(2, 2, w - 4, h - 4, Qt::black);
    {
        std::lock_guard<std::mutex> lock(canvasLock);
        if (!displayImage.isNull()) {
            // The smaller ratio fits the whole picture and centres it. 1280 x 720 in an 800 x 600
            // widget gives s = 0.625, an 800 x 450 picture and 75 empty rows above and below.
            const double s =
                std::min(double(w) / displayImage.width(), double(h) / displayImage.height());
            const int dw = int(displayImage.width() * s);
            const int dh = int(displayImage.height() * s);
            painter.drawImage(QRect((w - dw) / 2, (h - dh) / 2, dw, dh), displayImage);
        }
    }
    // The display reads the canvas's state itself, under the lock.
    if (osd)
        osd->paintOverlays(painter);
    painter.setPen(QPen(QColor("#484848"), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The 2-pixel pen centred on this rect covers the outermost two pixels, just the border the
    // black fill leaves out.
    painter.drawRect(QRectF(1, 1, w - 2, h - 2));
}

// Snapshots, clips and the print image: all of them are the composed frame,
// without the on-screen display.
void ImageCanvas::setSnapshotPath(const QString &path)
{
    locked([&] { snapshots.setPath(path); });
}

SnapshotWriter::Result ImageCanvas::takeSnapshot(const QImage &shown)
{
    // A null image means the picture on show. A failure goes back to the caller in the result;
    // snapshotFailed is not emitted here.
    const SnapshotWriter::Result shot =
        locked([&] { return snapshots.write(shown.isNull() ? displayImage : shown); });
    flashIfWritten(shot);
    return shot;
}

void ImageCanvas::setSnapshotInterval(quint64 seconds)
{
    locked([&] { snapshots.setInterval(seconds); });
}

void ImageCanvas::setSnapshotEnd(quint64 seconds)
{
    locked([&] { snapshots.setEnd(seconds); });
}

bool ImageCanvas::startSnapshot()
{
    return locked([&] { return snapshots.start(); });
}

void ImageCanvas::stopSnapshot()
{
    locked([&] { snapshots.stop(); });
}

bool ImageCanvas::isSnapshotActive()
{
    return locked([&] { return snapshots.isActive(); });
}

void ImageCanvas::releaseClip()
{
    QImage clip;
    {
        std::lock_guard<std::mutex> lock(canvasLock);
        // Only a drag sets clipRect, so a plain click with the clip tool leaves the clipboard
        // alone.
        if (!clipRect.isValid())
            return;
        clip = displayImage.copy(clipRect);
        // These coordinates make a rect of width and height 0, which isValid() rejects: the
        // selection is gone.
        clipRect.setCoords(0, 0, -1, -1);
    }
    QApplication::clipboard()->setPixmap(QPixmap::fromImage(clip));
    emit clipDone();
}

QImage ImageCanvas::copyPrintImage()
{
    // A deep copy, because the composer may write its next picture over the shared memory.
    return locked([&] { return printImage.copy(); });
}

void ImageCanvas::setOSD(CanvasOverlay *overlay)
{
    osd = overlay;
}

// The mouse: panning, the clip selection, the drawing tools and the text box.
void ImageCanvas::setTool(int newTool)
{
    tool = newTool;
    // Choosing another tool commits the text being typed; choosing the text tool again leaves its
    // box open.
    if (newTool != TOOL_TEXT)
        commitText();
}

void ImageCanvas::eraseAll()
{
    locked([&] { annotations.clear(); });
}

void ImageCanvas::setTextColor(const QColor &color)
{
    textColor = color;
    applyTextFormat();
}

void ImageCanvas::setTextFontFamily(const QString &family)
{
    textFontFamily = family;
    applyTextFormat();
}

void ImageCanvas::setTextFontSize(int size)
{
    textFontSize = size;
    applyTextFormat();
}

void ImageCanvas::fillBackground(const QColor &color)
{
    backgroundColor = color;
    QImage plain(1280, 720, QImage::Format_RGB888);
    plain.fill(color);
    stillImageCaptured(plain);
}

void ImageCanvas::mousePressEvent(QMouseEvent *event)
{
    std::lock_guard<std::mutex> lock(canvasLock);
    // Kept in pixels of the composed picture, not of the widget, like the points the move handler
    // compares it with.
    pressPoint = widgetToImage(event->pos());
    annotations.beginEdit(drawToolInfo(tool));
}

QPoint ImageCanvas::pictureOf(QPoint outputPoint) const
{
    return view.outputToPicture(outputPoint, displayImage.size(), annotations.image().size());
}

void ImageCanvas::mouseMoveEvent(QMouseEvent *event)
{
    std::lock_guard<std::mutex> lock(canvasLock);
    const QPoint m = widgetToImage(event->pos());
    const DrawToolInfo &info = drawToolInfo(tool);
    switch (info.action) {
    case ToolAction::Pan:
        // The picture follows the pointer one output pixel per output pixel.
        view.setPan(view.panX - m.x() + pressPoint.x(), view.panY - m.y() + pressPoint.y());
        // Each move pans by the step since the last one: pressed at x = 100, moves to 110 and 115
        // change panX by -10 and then -5.
        pressPoint = m;
        break;
    case ToolAction::Clip:
        clipRect = view.selection(pressPoint, m);
        break;
    case ToolAction::Erase:
        if (!annotations.isNull())
            annotations.erase(pictureOf(m), lineWidth);
        break;
    case ToolAction::Stroke:
    case ToolAction::Shape: {
        if (annotations.isNull())
            break;
        // A stroke moves its start along, so (10,10), (20,20), (30,30) gives two joined segments.
        // A shape keeps the press point, and both moves draw from (10,10).
        const QPoint p0 = pictureOf(pressPoint);
        if (info.action == ToolAction::Stroke)
            pressPoint = m; // the next segment starts here
        // At least 1, since a pen of width 0 is cosmetic in Qt and ignores the painter's scaling.
        annotations.draw(
            info, p0, pictureOf(m),
            QPen(penColor, std::max(lineWidth, 1), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin),
            fillEnabled ? QBrush(fillColor) : QBrush(Qt::NoBrush));
        break;
    }
    case ToolAction::None:
    case ToolAction::Text:
        break;
    }
}

void ImageCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    // The lock is released again here, because releaseClip() and commitText() below take it
    // themselves.
    locked([&] { annotations.endEdit(); });
    const ToolAction action = drawToolInfo(tool).action;
    if (action == ToolAction::Clip) {
        releaseClip();
        return;
    }
    if (action != ToolAction::Text)
        return;
    // A click while the box is open only commits its text; it takes another click to open a new
    // box.
    if (textEditor->isOpen()) {
        commitText();
        return;
    }
    const QPoint at = event->pos();
    textEditor->openAt(at);
    applyTextFormat();
    std::lock_guard<std::mutex> lock(canvasLock);
    // Stored in picture coordinates, so zooming or panning while the user types does not move the
    // place where the text is drawn.
    textAnchor = pictureOf(widgetToImage(at));
}

void ImageCanvas::applyTextFormat()
{
    textEditor->setFormat(textFontFamily, textFontSize, textColor);
}

void ImageCanvas::commitText()
{
    // Without text to commit nothing is drawn, which lets setTool() call this on every change to
    // another tool.
    if (!textEditor->finish())
        return;
    std::lock_guard<std::mutex> lock(canvasLock);
    if (annotations.isNull() || width() <= 0 || height() <= 0)
        return;
    // The text was typed at widget size; the scale converts it to the drawing layer's, using the
    // view as it is at the commit.
    annotations.drawText(*textEditor->document(), textAnchor, view.textScale(size()));
}
