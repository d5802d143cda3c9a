/*
 * Feeds pictures to the canvas and compares the composed image, the painted widget and the counts
 * of compositions and paints with expected values. Pictures go in as QImage through
 * stillImageCaptured() or as raw four-byte frames through imageCaptured() and
 * streamImageCaptured(); copyDisplayImage() gives back what was composed. Most refresh tests call
 * autoRefresh() by hand, one call standing for one timer tick, which makes the counts exact. Each
 * test builds its own canvas, so the tests share no state but the TestHome member.
 */
#include "CountingCanvas.h"
#include "ImageCanvas.h"
#include "OSDProcessor.h"
#include "TestHome.h"

#include <QApplication>
#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

using Change = std::function<void(ImageCanvas &)>;
// Lets a std::function travel through a QTest data table and come back with QFETCH. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(Change)

namespace {

// An asymmetric picture: a gradient with a marker in the top-left corner, so
// mirroring, shear and swapped sizes all show.
QImage asymmetric(int width, int height, QImage::Format format)
{
    // Drawn in ARGB32 and converted last: on an indexed image setPixel() would take a palette
    // index instead of a colour.
    QImage image(width, height, QImage::Format_ARGB32);
    // For width 5 the red values are 0, 63, 127, 191, 255. qMax() keeps the divisor at 1 for a
    // picture one pixel wide or high, and alpha runs from 128 to 255, so no pixel is fully
    // transparent.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgba(x * 255 / qMax(1, width - 1), y * 255 / qMax(1, height - 1),
                                 (x * 7 + y * 13) & 255, 128 + (x & 127)));
    // The gradient alone would leave this corner black at half alpha; opaque white makes it stand
    // out from its neighbours.
    image.setPixel(0, 0, qRgba(255, 255, 255, 255));
    return image.convertToFormat(format);
}

// The 4-byte frame layout of a source: packed rows of B, G, R, A.
std::vector<uchar> packed(const QImage &picture, bool bottomUp)
{
    // On a little-endian machine an ARGB32 pixel lies in memory as B, G, R, A, so whole rows can
    // be copied without touching single pixels.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const size_t row = size_t(argb.width()) * 4;
    std::vector<uchar> bytes(row * argb.height());
    // With seven bottom-up rows, row 0 of the buffer takes picture row 6 and row 6 takes picture
    // row 0.
    for (int y = 0; y < argb.height(); ++y)
        std::memcpy(bytes.data() + y * row,
                    argb.constScanLine(bottomUp ? argb.height() - 1 - y : y), row);
    return bytes;
}

void drag(QWidget &widget, QPoint from, QPoint to)
{
    // The button argument names the button that changed, the next one the buttons held afterwards.
    // Hence the move has no button but a held left one, and the release has the left button with
    // none held.
    QMouseEvent press(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, {});
    for (QMouseEvent *event : {&press, &move, &release})
        QApplication::sendEvent(&widget, event);
}

// Lets queued repaints run.
void settle()
{
    // update() merely queues a repaint, so a paint count read before both calls could still miss
    // it.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Drops alpha without blending, so two pictures that differ in nothing but transparency compare
// equal.
QImage opaque(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_RGB888);
}

} // namespace

// QTest runs each private slot as a test, except those ending in _data, which supply the rows for
// the slot named before the suffix. One object runs them all, so home lasts from before the first
// test until after the last.
class tst_ImageCanvas : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    void showsThePlaceholderFromTheStart()
    {
        ImageCanvas canvas;
        QCOMPARE(canvas.copyDisplayImage().size(), QSize(800, 600));
    }

    void stillPicturesComposeUnchanged_data()
    {
        QTest::addColumn<QImage>("picture");
        // A row holds 5 x 3 = 15 bytes and QImage pads it to 16, so code that took the width for
        // the stride would shear the picture.
        QTest::newRow("5x3 RGB888, rows not a multiple of 4 bytes")
            << asymmetric(5, 3, QImage::Format_RGB888);
        QTest::newRow("1283x7 ARGB32 with translucency")
            << asymmetric(1283, 7, QImage::Format_ARGB32);
        QTest::newRow("3x2 indexed") << asymmetric(3, 2, QImage::Format_Indexed8);
        QTest::newRow("1x1 grayscale") << asymmetric(1, 1, QImage::Format_Grayscale8);
    }
    void stillPicturesComposeUnchanged()
    {
        QFETCH(QImage, picture);
        ImageCanvas canvas;
        canvas.stillImageCaptured(picture);
        const QImage shown = canvas.copyDisplayImage();
        QCOMPARE(shown.size(), picture.size());
        // The composed picture may have another format than the one handed in; converting both
        // sides leaves just the colours to compare.
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB888),
                 picture.convertToFormat(QImage::Format_RGB888));
    }

    void emptyStillPictureShowsNoPicture()
    {
        ImageCanvas canvas;
        canvas.resize(120, 80);
        // A null picture is a valid input: it replaces the placeholder by nothing, the widget
        // still paints its black ground and grey frame, and the next real picture is shown as
        // usual.
        canvas.stillImageCaptured(QImage());
        QVERIFY(canvas.copyDisplayImage().isNull());
        const QImage painted = canvas.grab().toImage();
        QCOMPARE(QColor(painted.pixel(60, 40)), QColor(Qt::black));
        QCOMPARE(QColor(painted.pixel(0, 40)), QColor("#484848"));
        canvas.stillImageCaptured(asymmetric(4, 3, QImage::Format_RGB32));
        QCOMPARE(canvas.copyDisplayImage().size(), QSize(4, 3));
    }

    void freezeKeepsPicturesOfTheSameSize()
    {
        ImageCanvas canvas;
        const QImage first = asymmetric(8, 6, QImage::Format_RGB888);
        canvas.stillImageCaptured(first);
        canvas.setFreeze(true);
        // Mirroring keeps the 8x6 size but changes the pixels, so the comparison would fail if the
        // frozen canvas took it. The 6x8 picture further down replaces the frozen one although
        // freeze is still on.
        canvas.stillImageCaptured(first.mirrored(true, false));
        QCOMPARE(canvas.copyDisplayImage().convertToFormat(QImage::Format_RGB888), first);
        const QImage other = asymmetric(6, 8, QImage::Format_RGB888);
        canvas.stillImageCaptured(other);
        QCOMPARE(canvas.copyDisplayImage().convertToFormat(QImage::Format_RGB888), other);
    }

    // Hiding gives back the composition's working memory, not the picture.
    void hiddenCanvasKeepsItsPictureAndComposesAlike()
    {
        ImageCanvas canvas;
        canvas.resize(160, 120);
        canvas.show();
        const QImage picture = asymmetric(64, 48, QImage::Format_RGB32);
        canvas.rotate();
        canvas.zoomIn();
        canvas.stillImageCaptured(picture);
        // The deep copy owns its pixels, so a later composition cannot alter the reference it is
        // compared with.
        const QImage shown = canvas.copyDisplayImage().copy();
        canvas.hide();
        QCOMPARE(canvas.copyDisplayImage(), shown);
        canvas.show();
        canvas.stillImageCaptured(picture);
        QCOMPARE(canvas.copyDisplayImage(), shown);
    }

    // The refresh composes a still picture again only when something it shows
    // changed; each change reaches the screen with the next tick.
    void refreshComposesOnlyWhatChanged_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("pictureChanges");
        QTest::newRow("zoom in") << Change([](ImageCanvas &c) { c.zoomIn(); }) << true;
        QTest::newRow("quarter turn") << Change([](ImageCanvas &c) { c.rotate(); }) << true;
        // effect and mask are assigned directly, with no call that could announce the change, so
        // the refresh has to notice the new value by itself.
        QTest::newRow("negative") << Change([](ImageCanvas &c) { c.effect = EFFECT_NEGATIVE; })
                                  << true;
        QTest::newRow("circle mask")
            << Change([](ImageCanvas &c) { c.mask = MASK_CIRCLE; }) << true;
        QTest::newRow("a line drawn") << Change([](ImageCanvas &c) {
            c.setTool(TOOL_LINE);
            c.penColor = Qt::red;
            drag(c, {20, 20}, {200, 100});
        }) << true;
        // Changes the picture because the test body has drawn a stroke in the corner before; on an
        // empty layer there would be nothing to see.
        QTest::newRow("drawings erased") << Change([](ImageCanvas &c) { c.eraseAll(); }) << true;
        // The picture stays; the freeze indicator is painted with the composition.
        QTest::newRow("freeze") << Change([](ImageCanvas &c) { c.setFreeze(true); }) << false;
    }
    void refreshComposesOnlyWhatChanged()
    {
        QFETCH(Change, change);
        QFETCH(bool, pictureChanges);
        CountingCanvas canvas;
        canvas.resize(320, 180);
        canvas.stillImageCaptured(asymmetric(1283, 721, QImage::Format_RGB32));
        // Something drawn already, in a corner, so that erasing shows.
        canvas.setTool(TOOL_FREEHAND);
        drag(canvas, {300, 170}, {310, 175});
        canvas.setTool(TOOL_HAND);
        // This tick takes up the stroke drawn above. The count read after it is the baseline, and
        // the ten idle ticks that follow must not raise it.
        canvas.autoRefresh();
        const int composed = canvas.compositions;
        for (int tick = 0; tick < 10; ++tick)
            canvas.autoRefresh();
        QCOMPARE(canvas.compositions, composed);

        const QImage before = canvas.copyDisplayImage().copy();
        change(canvas);
        canvas.autoRefresh();
        QCOMPARE(canvas.compositions, composed + 1);
        // The composition count goes up by one for every row, but for the freeze row the composed
        // image has to stay equal.
        QCOMPARE(canvas.copyDisplayImage() != before, pictureChanges);
        // Ten more ticks show that the change was used up by the first one and does not leave the
        // canvas composing again and again.
        for (int tick = 0; tick < 10; ++tick)
            canvas.autoRefresh();
        QCOMPARE(canvas.compositions, composed + 1);
    }

    // A new picture is composed as it comes, not again by the refresh; a
    // paused film's last stream frame is composed again once, with the view.
    void newPicturesAreComposedOnce()
    {
        CountingCanvas canvas;
        canvas.stillImageCaptured(asymmetric(64, 48, QImage::Format_RGB32));
        canvas.autoRefresh();
        const int composed = canvas.compositions;
        // The arrival accounts for the one composition expected; the tick after it must add none.
        canvas.stillImageCaptured(asymmetric(48, 64, QImage::Format_RGB32));
        canvas.autoRefresh();
        QCOMPARE(canvas.compositions, composed + 1);

        std::vector<uchar> frame = packed(asymmetric(96, 54, QImage::Format_ARGB32), false);
        canvas.streamImageCaptured(frame.data(), 96, 54, false, true);
        QCOMPARE(canvas.compositions, composed + 2);
        // The arrival of the stream frame brought the count to composed + 2. These two ticks
        // together add one more, so the second finds nothing to do.
        canvas.autoRefresh();
        canvas.autoRefresh();
        QCOMPARE(canvas.compositions, composed + 3);
        QCOMPARE(canvas.copyDisplayImage().size(), QSize(96, 54));
    }

    void refreshTimerShowsAChange()
    {
        CountingCanvas canvas;
        const QImage picture = asymmetric(320, 180, QImage::Format_RGB32);
        canvas.stillImageCaptured(picture);
        canvas.startRefresh();
        canvas.effect = EFFECT_NEGATIVE;
        // The macro runs the event loop while it waits, which the timer needs in order to fire.
        // The 5000 ms are an upper limit; the wait ends once the picture differs.
        QTRY_VERIFY_WITH_TIMEOUT(canvas.copyDisplayImage() != picture, 5000);
        canvas.stopRefresh();
    }

    // An on-screen indicator is repainted while it shows and once when it
    // expires, without composing the picture again.
    void expiringIndicatorIsPaintedAway()
    {
        // A clock moved by hand, so expiry needs no real waiting. The lambda holds it by
        // reference, and it is declared before the display so that it outlives it.
        qint64 now = 1000000;
        CountingCanvas canvas;
        OSDProcessor display(&canvas);
        display.setTimeSource([&now] { return now; });
        canvas.setOSD(&display);
        canvas.resize(320, 180);
        canvas.show();
        // Qt sends no paint events to a window that is not exposed, so counting before this point
        // would prove nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        canvas.stillImageCaptured(asymmetric(640, 360, QImage::Format_RGB32));
        canvas.autoRefresh();
        settle();
        const int composed = canvas.compositions;
        // Returns how many paints one tick causes. settle() has to run before the second reading,
        // because the repaint is delivered by the event loop.
        const auto paintsAfterTick = [&] {
            const int paints = canvas.paints;
            canvas.autoRefresh();
            settle();
            return canvas.paints - paints;
        };
        QCOMPARE(paintsAfterTick(), 0);
        const QImage plain = canvas.grab().toImage();

        display.showAutoFocus();
        now += 100;
        QVERIFY(paintsAfterTick() > 0);
        // Now 1100 after the indicator was shown. One more paint removes it, the widget looks as
        // before, and the following tick paints nothing.
        now += 1000; // the indicator has expired
        QVERIFY(paintsAfterTick() > 0);
        QCOMPARE(canvas.grab().toImage(), plain);
        QCOMPARE(paintsAfterTick(), 0);
        QCOMPARE(canvas.compositions, composed);
    }

    void bottomUpFramesAreShownUpright_data()
    {
        QTest::addColumn<bool>("flip");
        QTest::newRow("top-down rows") << false;
        QTest::newRow("bottom-up rows") << true;
    }
    void bottomUpFramesAreShownUpright()
    {
        QFETCH(bool, flip);
        ImageCanvas canvas;
        const QImage picture = asymmetric(13, 7, QImage::Format_ARGB32);
        std::vector<uchar> frame = packed(picture, flip);
        // The buffer is input and output at once: 13 x 7 x 4 = 364 writable bytes, which the
        // composed frame overwrites.
        canvas.imageCaptured(frame.data(), 13, 7, flip, true);
        QCOMPARE(opaque(canvas.copyDisplayImage()), opaque(picture));
        // The composed frame goes back in the source's own row order, opaque.
        const std::vector<uchar> expected = packed(opaque(picture), flip);
        QVERIFY(frame == expected);
    }

    void paintsBlackMarginsPictureAndFrame()
    {
        ImageCanvas canvas;
        canvas.resize(200, 100);
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        canvas.stillImageCaptured(red);
        const QImage painted = canvas.grab().toImage();
        // Scaled by 2.5 into 100x100 in the middle, under a 2-pixel frame.
        QCOMPARE(QColor(painted.pixel(100, 50)), QColor(Qt::red));
        // The picture spans columns 50 to 149, since (200 - 100) / 2 = 50. Columns 49 and 150 are
        // the first black ones on either side, so a shift by one pixel shows.
        QCOMPARE(QColor(painted.pixel(50, 50)), QColor(Qt::red));
        QCOMPARE(QColor(painted.pixel(49, 50)), QColor(Qt::black));
        QCOMPARE(QColor(painted.pixel(150, 50)), QColor(Qt::black));
        for (const QPoint &p : {QPoint(0, 50), QPoint(1, 50), QPoint(198, 50), QPoint(199, 50),
                                QPoint(100, 0), QPoint(100, 1), QPoint(100, 99)})
            QCOMPARE(QColor(painted.pixel(p)), QColor("#484848"));
    }

    void buffersGrowButAreReused()
    {
        STREAM_FRAME_DATA record;
        // Has to be announced before the call that prints it, and must match character for
        // character, double spaces and spelling included; an expected message that does not come
        // fails the test.
        QTest::ignoreMessage(QtDebugMsg, "adjStreamFrameData(), size  1280 x 720 , aplha = true");
        ImageCanvas::adjStreamFrameData(&record, 1280, 720, true, true);
        uchar *first = record.buffer;
        QVERIFY(first);
        // The smaller frame fits, so the buffer stays. allocWidth and allocHeight keep the
        // capacity, while width and height describe the current frame.
        ImageCanvas::adjStreamFrameData(&record, 640, 480, false, false);
        QCOMPARE(record.buffer, first);
        QCOMPARE(QSize(record.allocWidth, record.allocHeight), QSize(1280, 720));
        QCOMPARE(QSize(record.width, record.height), QSize(640, 480));
        QVERIFY(!record.flip && !record.alpha);

        ImageCanvas::adjStreamFrameData(&record, 1920, 1080, false, true);
        QCOMPARE(QSize(record.allocWidth, record.allocHeight), QSize(1920, 1080));

        // 50000 x 50000 x 4 overflows an int: dropped, nothing allocated.
        QTest::ignoreMessage(QtDebugMsg, "allocate buffer fail");
        // The product is 10,000,000,000, beyond the int limit of 2,147,483,647. The record ends up
        // with no buffer and zero capacity rather than with its former 1920x1080 one.
        ImageCanvas::adjStreamFrameData(&record, 50000, 50000, false, true);
        QVERIFY(!record.buffer);
        QCOMPARE(record.allocWidth, 0);

        QTest::ignoreMessage(QtDebugMsg, "null pSFD");
        ImageCanvas::adjStreamFrameData(nullptr, 10, 10, false, true);
        // The buffer is released with free(), which accepts the null pointer the failed call left.
        std::free(record.buffer);
    }

    void oversizedStreamFrameIsDropped()
    {
        ImageCanvas canvas;
        // Just 16 bytes stand behind the claimed 50000 x 50000 frame, so it has to be refused
        // before any pixel is read or written. The placeholder then stays on show.
        uchar sample[16] = {1, 2, 3};
        QTest::ignoreMessage(QtDebugMsg, "allocate buffer fail");
        canvas.streamImageCaptured(sample, 50000, 50000, false, true);
        QCOMPARE(sample[0], uchar(1));
        QCOMPARE(canvas.copyDisplayImage().size(), QSize(800, 600));
    }

    void recordingPublishesUprightPictures()
    {
        ImageCanvas canvas;
        QImage picture(64, 48, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        // The painter is a temporary that ends with this statement, so painting is finished before
        // the picture is read. Red covers rows 0 to 11, blue the rest.
        QPainter(&picture).fillRect(0, 0, 64, 12, Qt::red);
        RecordingFrameExchange &recording = canvas.recordingFrames;
        QVERIFY(recording.open(64 * 48 * 4));
        // The image is decoded inside the callback into memory of its own, so it can be used after
        // the read. It stays null if nothing was published.
        const auto newest = [&] {
            QImage decoded;
            recording.readNewest([&](const uchar *data, int length) {
                decoded = QImage::fromData(data, length, "JPG");
            });
            return decoded;
        };

        std::vector<uchar> frame = packed(picture, true);
        canvas.imageCaptured(frame.data(), 64, 48, true, true);
        QVERIFY(newest().isNull()); // no preview frame seen yet

        recording.notePreviewFrame();
        const unsigned serial = recording.serial();
        for (int i = 0; i < 4; ++i) {
            // Packed anew for each round, because imageCaptured() writes the composed frame back
            // into the buffer.
            frame = packed(picture, true);
            canvas.imageCaptured(frame.data(), 64, 48, true, true);
        }
        QCOMPARE(recording.serial() - serial, 4u); // one publication per composed frame
        const QImage decoded = newest();
        QCOMPARE(decoded.size(), QSize(64, 48));
        // JPEG is lossy, hence thresholds instead of equal colours. Row 2 lies in the red band and
        // row 45 in the blue part; an upside-down picture would swap them.
        QVERIFY(qRed(decoded.pixel(32, 2)) > 200 && qBlue(decoded.pixel(32, 2)) < 60);
        QVERIFY(qBlue(decoded.pixel(32, 45)) > 200 && qRed(decoded.pixel(32, 45)) < 60);
    }

    void jpegLargerThanItsBufferIsNotPublished()
    {
        ImageCanvas canvas;
        RecordingFrameExchange &recording = canvas.recordingFrames;
        // No JPEG of this picture fits into 16 bytes. The serial therefore stays at 0, although
        // the preview frame has been noted and publishing is otherwise due.
        QVERIFY(recording.open(16));
        recording.notePreviewFrame();
        QTest::ignoreMessage(
            QtDebugMsg, QRegularExpression("^original size 16 smale than converted size \\d+$"));
        canvas.stillImageCaptured(asymmetric(32, 32, QImage::Format_RGB888));
        QCOMPARE(recording.serial(), 0u);
    }
};

QTEST_MAIN(tst_ImageCanvas)
#include "tst_ImageCanvas.moc"
