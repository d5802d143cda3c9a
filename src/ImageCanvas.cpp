#include "ImageCanvas.h"
#include "OSDProcessor.h"
#include "ScratchBuffer.h"

#include <QDebug>
#include <QPainter>
#include <QTextEdit>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

ImageCanvas::ImageCanvas(QWidget *parent) : QWidget(parent), textEditor(new QTextEdit(this))
{
    // The canvas's font only supplies the text tool's defaults.
    setFont(QFont("Arial", 18));
    textFontFamily = font().family();
    textFontSize = font().pointSize();
    textEditor->setStyleSheet("border: none;");
    textEditor->setContextMenuPolicy(Qt::NoContextMenu);
    textEditor->hide();

    connect(this, &ImageCanvas::updateFromWorker, this, QOverload<>::of(&QWidget::update),
            Qt::QueuedConnection);
    refreshTimer.setInterval(40);
    connect(&refreshTimer, &QTimer::timeout, this, &ImageCanvas::autoRefresh);
    // The owning window restarts its frame watchdog on every stream frame.
    if (parent && parent->metaObject()->indexOfSlot("streamFrameUpdate()") >= 0)
        connect(this, SIGNAL(streamFrameUpdate()), parent, SLOT(streamFrameUpdate()));
    connect(this, &ImageCanvas::newFrameData, this, &ImageCanvas::precessFrameData);

    stillImageCaptured(QImage(":/icons/Background/MAIN_WINDOWS.png"));
}

ImageCanvas::~ImageCanvas()
{
    for (STREAM_FRAME_DATA &frame : frames)
        std::free(frame.buffer);
}

void ImageCanvas::adjStreamFrameData(STREAM_FRAME_DATA *pSFD, int width, int height, bool flip,
                                     bool alpha)
{
    if (!pSFD) {
        qDebug("null pSFD");
        return;
    }
    if (!(pSFD->buffer && pSFD->width == width && pSFD->height == height && pSFD->alpha == alpha)) {
        qDebug() << "adjStreamFrameData(), size " << width << "x" << height << ", aplha =" << alpha;
        const qint64 area = qint64(width) * height;
        if (pSFD->buffer && qint64(pSFD->allocWidth) * pSFD->allocHeight < area) {
            std::free(pSFD->buffer);
            pSFD->buffer = nullptr;
            pSFD->allocWidth = 0;
            pSFD->allocHeight = 0;
        }
        if (!pSFD->buffer) {
            // A size whose byte count does not fit an int is never allocated.
            const bool sane = width > 0 && height > 0 && area * 4 <= INT_MAX;
            pSFD->buffer = sane ? static_cast<uchar *>(std::malloc(size_t(area) * 4)) : nullptr;
            if (pSFD->buffer) {
                pSFD->allocWidth = width;
                pSFD->allocHeight = height;
            } else {
                qDebug("allocate buffer fail");
            }
        }
    }
    pSFD->width = width;
    pSFD->height = height;
    pSFD->flip = flip;
    pSFD->alpha = alpha;
}

void ImageCanvas::streamImageCaptured(void *buffer, int width, int height, bool flip, bool alpha)
{
    emit streamFrameUpdate();
    if (width <= 0 || height <= 0)
        return;
    uchar *sample = static_cast<uchar *>(buffer);
    const size_t len = size_t(width) * size_t(height) * (alpha ? 4 : 3);
    // The flags first: once they read idle, no composition is under way and
    // the index cannot change until this thread sets pending. Read the other
    // way round, a swap in between would make the fresh front the back.
    const bool taken = frameProcessState == FPS_BUSY || pending;
    const int index = currentIndex.load(std::memory_order_acquire);
    STREAM_FRAME_DATA &front = frames[index];

    if (front.buffer && front.width == width && front.height == height && front.alpha == alpha) {
        if (taken) {
            std::memcpy(sample, front.buffer, len);
            return;
        }
        STREAM_FRAME_DATA &back = frames[1 - index];
        adjStreamFrameData(&back, width, height, flip, alpha);
        if (back.buffer) {
            std::memcpy(back.buffer, sample, len);
            std::memcpy(sample, front.buffer, len);
            pending = true;
            emit newFrameData();
        } else {
            std::memcpy(sample, front.buffer, len);
        }
        return;
    }

    qDebug() << "streamImageCaptured(), reset szie " << width << "x" << height;
    adjStreamFrameData(&front, width, height, flip, alpha);
    if (!front.buffer)
        return;
    std::memcpy(front.buffer, sample, len);
    imageCaptured(front.buffer, width, height, flip, alpha);
    std::memcpy(sample, front.buffer, len);
    pending = false;
}

void ImageCanvas::precessFrameData()
{
    if (frameProcessState == FPS_BUSY) {
        qDebug("FPS_BUSY == frameProcessState");
        return;
    }
    frameProcessState = FPS_BUSY;
    // A frame composed at once after a size change may have taken the place of
    // the one this call was queued for; then the back buffer is not ours.
    if (!pending) {
        frameProcessState = FPS_IDLE;
        return;
    }
    const int index = currentIndex.load(std::memory_order_relaxed);
    STREAM_FRAME_DATA &back = frames[1 - index];
    imageCaptured(back.buffer, back.width, back.height, back.flip, back.alpha);
    currentIndex.store(1 - index, std::memory_order_release);
    frameProcessState = FPS_IDLE;
    pending = false;
}

void ImageCanvas::stillImageCaptured(const QImage &image)
{
    int width;
    int height;
    {
        std::lock_guard<std::mutex> lock(canvasLock);
        width = image.width();
        height = image.height();
        const size_t rowBytes = size_t(width) * 3;
        resizeScratch(stillBuffer, rowBytes * height);
        // 32-bit opaque pictures (the canvas's own last frame among them) are
        // packed directly; everything else goes through the framework.
        const QImage rgb = image.format() == QImage::Format_RGB32
                               ? image
                               : image.convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < height; ++y) {
            uchar *dst = stillBuffer.data() + y * rowBytes;
            if (rgb.format() == QImage::Format_RGB888) {
                std::memcpy(dst, rgb.constScanLine(y), rowBytes);
                continue;
            }
            const QRgb *src = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                dst[3 * x] = uchar(qRed(src[x]));
                dst[3 * x + 1] = uchar(qGreen(src[x]));
                dst[3 * x + 2] = uchar(qBlue(src[x]));
            }
        }
    }
    // The lock is not recursive: composition takes it again.
    imageCaptured(stillBuffer.data(), width, height, false, false);
}

void ImageCanvas::imageCaptured(uchar *buffer, int width, int height, bool flip, bool alpha)
{
    {
        std::lock_guard<std::mutex> lock(canvasLock);
        const bool frozen =
            freeze && !lastFrame.isNull() && lastFrame.size() == QSize(width, height);
        if (!frozen)
            lastFrame = composer.load(buffer, width, height, flip, alpha);

        if (lastFrame.width() != view.frameWidth || lastFrame.height() != view.frameHeight) {
            view.frameWidth = lastFrame.width();
            view.frameHeight = lastFrame.height();
            annotationLayer = QImage();
            annotationSnapshot = QImage();
            if (!lastFrame.isNull()) {
                annotationLayer = QImage(view.rotatedWidth(), view.rotatedHeight(),
                                         QImage::Format_ARGB32_Premultiplied);
                annotationLayer.fill(Qt::transparent);
            }
            view.reclamp();
        }

        CompositionSettings settings;
        settings.rotation = view.rotation;
        settings.crop = view.cropRect();
        settings.annotation = annotationPresent ? &annotationLayer : nullptr;
        settings.effect = effect;
        settings.mask = mask;
        // Let go of the last frame so the composer can write over its memory.
        displayImage = QImage();
        printImage = QImage();
        const QImage composed = composer.compose(lastFrame, settings, {buffer, flip, alpha});
        writeSnapshot(composed);
        printImage = composed;
        displayImage = composed;

        if (recordingActive && jpegBuffer[0] && previewFrameSeen)
            encodeForRecording(composed);
    }
    emit updateFromWorker();
}

void ImageCanvas::encodeForRecording(const QImage &upright)
{
    const int ready = jpegIndex.load(std::memory_order_acquire);
    const int target = ready > 1 ? 0 : 1 - ready;
    if (!jpegEncoder.encode(upright))
        return;
    const int length = jpegEncoder.size();
    if (length > jpegBufferSize) {
        qDebug() << "original size" << jpegBufferSize << "smale than converted size" << length;
        return;
    }
    jpegLength[target] = length;
    std::memcpy(jpegBuffer[target], jpegEncoder.data(), size_t(length));
    publishJpeg(target);
}

QImage ImageCanvas::copyDisplayImage()
{
    std::lock_guard<std::mutex> lock(canvasLock);
    return displayImage;
}

ViewTransform ImageCanvas::viewState()
{
    std::lock_guard<std::mutex> lock(canvasLock);
    return view;
}

bool ImageCanvas::isFrozen()
{
    std::lock_guard<std::mutex> lock(canvasLock);
    return freeze;
}

void ImageCanvas::setFreeze(bool on)
{
    std::lock_guard<std::mutex> lock(canvasLock);
    freeze = on;
}

void ImageCanvas::zoomIn()
{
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
    std::lock_guard<std::mutex> lock(canvasLock);
    view.zoomReset();
}

void ImageCanvas::rotate()
{
    std::lock_guard<std::mutex> lock(canvasLock);
    view.rotate();
    // Drawings stay on the picture: they turn with it.
    annotationLayer = annotationLayer.transformed(QTransform().rotate(90), Qt::FastTransformation);
    annotationSnapshot = QImage();
    update();
}

QPoint ImageCanvas::widgetToImage(QPoint point)
{
    return ViewTransform::widgetToImage(size(), displayImage.size(), point);
}

void ImageCanvas::resizeEvent(QResizeEvent *)
{
    std::lock_guard<std::mutex> lock(canvasLock);
    view.reclamp();
}

// A mode's canvas out of sight keeps its picture and drawings, not the
// buffers that only serve the next composition.
void ImageCanvas::hideEvent(QHideEvent *)
{
    std::lock_guard<std::mutex> lock(canvasLock);
    composer.releaseScratch();
    std::vector<uchar>().swap(stillBuffer);
}

void ImageCanvas::autoRefresh()
{
    stillImageCaptured(lastFrame);
}

void ImageCanvas::startRefresh()
{
    refreshTimer.start();
}

void ImageCanvas::stopRefresh()
{
    refreshTimer.stop();
}

void ImageCanvas::paintEvent(QPaintEvent *)
{
    std::lock_guard<std::mutex> lock(canvasLock);
    QPainter painter(this);
    const int w = width();
    const int h = height();
    if (!transparentMargins)
        painter.fillRect(2, 2, w - 4, h - 4, Qt::black);
    if (!displayImage.isNull()) {
        const double s =
            std::min(double(w) / displayImage.width(), double(h) / displayImage.height());
        const int dw = int(displayImage.width() * s);
        const int dh = int(displayImage.height() * s);
        painter.drawImage(QRect((w - dw) / 2, (h - dh) / 2, dw, dh), displayImage);
    }
    if (osd)
        osd->paintOverlays(painter);
    painter.setPen(QPen(QColor("#484848"), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(QRectF(1, 1, w - 2, h - 2));
}
