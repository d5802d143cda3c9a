#include "FrameHandoff.h"
#include "ImageCanvas.h"
#include "TestHome.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// A stream frame whose every pixel carries its number n in its first two bytes;
// alpha 0 marks a frame that has not been composed (composition makes every
// pixel opaque).
struct Frame
{
    Frame(int w, int h, int n, bool alpha = true)
        : width(w), height(h), alpha(alpha), bytes(size_t(w) * h * (alpha ? 4 : 3))
    {
        const int pixelBytes = alpha ? 4 : 3;
        for (size_t i = 0; i < bytes.size(); i += pixelBytes) {
            bytes[i] = uchar(n & 255);
            bytes[i + 1] = uchar(n >> 8);
            bytes[i + 2] = 0x5a;
            if (alpha)
                bytes[i + 3] = 0;
        }
    }
    int number() const { return bytes[0] | bytes[1] << 8; }
    bool composed() const
    {
        if (!alpha)
            return true;
        for (size_t i = 3; i < bytes.size(); i += 4)
            if (bytes[i] != 255)
                return false;
        return true;
    }
    int width;
    int height;
    bool alpha;
    std::vector<uchar> bytes;
};

// Hands a frame to the canvas from a streaming thread, as a source does.
void handOff(ImageCanvas &canvas, Frame &frame)
{
    std::thread stream([&] {
        canvas.streamImageCaptured(frame.bytes.data(), frame.width, frame.height, false,
                                   frame.alpha);
    });
    stream.join();
}

// Hands a frame over by having the canvas lend its memory, as the MJPG decoder
// does on a streaming thread (on this one when `here`); the fill fails when
// `fails` says so. Whether the fill was called; the memory lent goes to lent.
bool fill(ImageCanvas &canvas, const Frame &frame, bool fails = false, bool here = false,
          const uchar **lent = nullptr)
{
    if (!here) {
        bool called = false;
        std::thread stream([&] { called = fill(canvas, frame, fails, true, lent); });
        stream.join();
        return called;
    }
    bool called = false;
    canvas.streamImageFilled(frame.width, frame.height, [&](uchar *bgrx) {
        called = true;
        if (lent)
            *lent = bgrx;
        std::memcpy(bgrx, frame.bytes.data(), frame.bytes.size() / 2);
        if (!fails)
            std::memcpy(bgrx + frame.bytes.size() / 2, frame.bytes.data() + frame.bytes.size() / 2,
                        frame.bytes.size() - frame.bytes.size() / 2);
        return !fails;
    });
    return called;
}

// A canvas whose compositions on the GUI thread take a while to begin,
// saying when one has.
class SlowCanvas : public ImageCanvas
{
public:
    void compose(uchar *buffer, int width, int height, bool flip, bool alpha,
                 uchar *answer) override
    {
        if (QThread::currentThread() == thread()) {
            begun = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ImageCanvas::compose(buffer, width, height, flip, alpha, answer);
    }
    std::atomic<bool> begun{false};
};

// 4-byte frames are B, G, R, A in memory; 3-byte frames R, G, B.
int shownNumber(ImageCanvas &canvas, bool alpha = true)
{
    const QRgb pixel = canvas.copyDisplayImage().pixel(0, 0);
    return alpha ? qBlue(pixel) | qGreen(pixel) << 8 : qRed(pixel) | qGreen(pixel) << 8;
}

} // namespace

class tst_FrameHandoff : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    void outputRunsOneCompositionBehind()
    {
        ImageCanvas canvas;

        Frame f1(64, 48, 1);
        QTest::ignoreMessage(QtDebugMsg, "streamImageCaptured(), reset szie  64 x 48");
        handOff(canvas, f1);
        QVERIFY(f1.composed());
        QCOMPARE(f1.number(), 1); // the first frame is composed at once
        QCOMPARE(shownNumber(canvas), 1);

        Frame f2(64, 48, 2);
        handOff(canvas, f2);
        QCOMPARE(f2.number(), 1); // the source passes on the previous composed frame
        QVERIFY(f2.composed());

        Frame f3(64, 48, 3);
        handOff(canvas, f3);
        QCOMPARE(f3.number(), 1); // pending: dropped
        QCOMPARE(shownNumber(canvas), 1);

        QTRY_COMPARE(shownNumber(canvas), 2);
        Frame f4(64, 48, 4);
        handOff(canvas, f4);
        QCOMPARE(f4.number(), 2);
        QTRY_COMPARE(shownNumber(canvas), 4);
    }

    void sizeOrAlphaChangeComposesAtOnce()
    {
        ImageCanvas canvas;
        Frame first(64, 48, 1);
        handOff(canvas, first);
        Frame second(64, 48, 2);
        handOff(canvas, second);

        Frame smaller(32, 24, 7);
        handOff(canvas, smaller);
        QCOMPARE(smaller.number(), 7);
        QVERIFY(smaller.composed());
        QCOMPARE(canvas.copyDisplayImage().size(), QSize(32, 24));

        Frame threeBytes(32, 24, 9, false);
        QTest::ignoreMessage(QtDebugMsg, "streamImageCaptured(), reset szie  32 x 24");
        handOff(canvas, threeBytes);
        QCOMPARE(threeBytes.number(), 9);
        QCOMPARE(shownNumber(canvas, false), 9);

        // The frame queued before the size change is never shown.
        QTest::qWait(50);
        QCOMPARE(shownNumber(canvas, false), 9);
    }

    void framesDuringCompositionAreDropped()
    {
        ImageCanvas canvas;
        Frame first(64, 48, 1);
        handOff(canvas, first);
        Frame second(64, 48, 2);
        handOff(canvas, second);

        // updateFromWorker is emitted at the end of a composition, while the
        // canvas is still busy: a frame arriving then is dropped.
        int duringBusy = -1;
        Frame late(64, 48, 3);
        connect(
            &canvas, &ImageCanvas::updateFromWorker, this,
            [&] {
                if (duringBusy < 0) {
                    handOff(canvas, late);
                    duringBusy = late.number();
                }
            },
            Qt::DirectConnection);
        QTRY_COMPARE(shownNumber(canvas), 2);
        QCOMPARE(duringBusy, 1); // got the last composed frame back
        QTest::qWait(50);
        QCOMPARE(shownNumber(canvas), 2);
    }

    // A frame written straight into the canvas: into the back buffer, or
    // composed at once when its size is new; written ahead while a
    // composition is pending; a fill that fails shows nothing of its frame.
    void filledFrames()
    {
        ImageCanvas canvas;
        // Nothing reads a filled frame back: its composition does not write
        // over the memory it was decoded into (alpha 0 marks it uncomposed).
        const uchar *lent = nullptr;
        auto untouched = [&] {
            for (int i = 3; i < 64 * 48 * 4; i += 4)
                if (lent[i] != 0)
                    return false;
            return true;
        };
        QVERIFY(fill(canvas, Frame(64, 48, 1), false, false, &lent));
        QCOMPARE(shownNumber(canvas), 1);
        QVERIFY(untouched());
        QVERIFY(fill(canvas, Frame(64, 48, 2), false, false, &lent));
        // Written ahead while 2 is pending, but nothing is composed within
        // the patience (this thread waits for the stream): not shown.
        QVERIFY(fill(canvas, Frame(64, 48, 3)));
        QTRY_COMPARE(shownNumber(canvas), 2);
        QVERIFY(untouched());

        QVERIFY(fill(canvas, Frame(64, 48, 4), true));
        QTest::qWait(50);
        QCOMPARE(shownNumber(canvas), 2);
        QVERIFY(fill(canvas, Frame(64, 48, 5)));
        QTRY_COMPARE(shownNumber(canvas), 5);

        // A failed frame of a new size leaves the picture; the next one shows.
        QVERIFY(fill(canvas, Frame(32, 24, 6), true));
        QCoreApplication::processEvents();
        QCOMPARE(canvas.copyDisplayImage().size(), QSize(64, 48));
        QVERIFY(fill(canvas, Frame(32, 24, 7)));
        QTRY_COMPARE(shownNumber(canvas), 7);
        QCOMPARE(canvas.copyDisplayImage().size(), QSize(32, 24));

        // A frame arriving while another is pending is written ahead and
        // shown after it, its streaming thread waiting for the composition.
        QVERIFY(fill(canvas, Frame(32, 24, 8)));
        std::atomic<bool> written{false};
        std::thread stream([&] {
            const Frame frame(32, 24, 9);
            canvas.streamImageFilled(32, 24, [&](uchar *bgrx) {
                std::memcpy(bgrx, frame.bytes.data(), frame.bytes.size());
                written = true;
                return true;
            });
        });
        // Not composing meanwhile, so that 8 stays pending.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!written && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        QVERIFY(written);
        QCOMPARE(shownNumber(canvas), 7);
        QTRY_COMPARE(shownNumber(canvas), 9);
        stream.join();
    }

    // A filled frame, or one copied in from a sample, is shown from the
    // canvas's memory it was written into, which the frames after the next
    // write over: a picture taken of the display, and a frozen picture, keep
    // what they showed.
    void framesShownInPlaceOutliveTheirMemory_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::newRow("filled") << true;
        QTest::newRow("copied in") << false;
    }
    void framesShownInPlaceOutliveTheirMemory()
    {
        QFETCH(bool, filled);
        ImageCanvas canvas;
        const auto send = [&](int n) {
            Frame frame(64, 48, n);
            if (filled)
                return fill(canvas, frame);
            handOff(canvas, frame);
            return frame.composed();
        };
        QVERIFY(send(1));
        const QImage taken = canvas.copyDisplayImage();
        canvas.setFreeze(true);
        for (int n = 2; n <= 4; ++n) {
            QVERIFY(send(n));
            QCoreApplication::processEvents();
        }
        QCOMPARE(qBlue(taken.pixel(0, 0)), 1);
        QCOMPARE(shownNumber(canvas), 1);
        canvas.setFreeze(false);
        QVERIFY(send(5));
        QTRY_COMPARE(shownNumber(canvas), 5);
        QCOMPARE(qBlue(taken.pixel(0, 0)), 1);
        QCOMPARE(qAlpha(taken.pixel(0, 0)), 255);
    }

    // A frame of a new size arriving while the GUI thread composes the frame
    // before takes the place of that frame once it is shown, so the older
    // frame does not come back over it.
    void newSizeDuringComposition()
    {
        SlowCanvas canvas;
        QVERIFY(fill(canvas, Frame(64, 48, 1)));
        QVERIFY(fill(canvas, Frame(64, 48, 2)));
        std::thread stream([&] {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!canvas.begun && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::yield();
            fill(canvas, Frame(32, 24, 3), false, true);
        });
        QTRY_VERIFY(canvas.begun);
        stream.join();
        QCoreApplication::processEvents();
        QCOMPARE(canvas.copyDisplayImage().size(), QSize(32, 24));
        QCOMPARE(shownNumber(canvas), 3);
        // Back to the size before: composed at once, in memory of its own.
        QVERIFY(fill(canvas, Frame(64, 48, 4)));
        QCOMPARE(canvas.copyDisplayImage().size(), QSize(64, 48));
        QCOMPARE(shownNumber(canvas), 4);
    }

    // A frame decoded into memory of the source's own changes hands with the
    // canvas's: the source gets memory back for its next frame, also when
    // the frame goes ahead while a composition is pending.
    void exchangedFrames()
    {
        ImageCanvas canvas;
        STREAM_FRAME_DATA record;
        const auto exchange = [&](int n) {
            const Frame frame(64, 48, n);
            FrameHandoff::adjStreamFrameData(&record, 64, 48, false, true);
            std::memcpy(record.buffer, frame.bytes.data(), frame.bytes.size());
            const uchar *given = record.buffer;
            std::thread stream([&] { canvas.streamImageExchanged(record); });
            stream.join();
            return record.buffer && record.buffer != given;
        };
        QVERIFY(exchange(1));
        QCOMPARE(shownNumber(canvas), 1);
        QVERIFY(exchange(2));
        // Nothing is composed while this thread waits for the stream: 3 is not shown.
        QVERIFY(exchange(3));
        QTRY_COMPARE(shownNumber(canvas), 2);
        QVERIFY(exchange(4));
        QTRY_COMPARE(shownNumber(canvas), 4);
        std::free(record.buffer);
    }

    void busyCallIsRefused()
    {
        ImageCanvas canvas;
        Frame first(16, 8, 1);
        handOff(canvas, first);
        Frame second(16, 8, 2);
        handOff(canvas, second);
        bool nested = false;
        connect(
            &canvas, &ImageCanvas::updateFromWorker, this,
            [&] {
                if (!nested) {
                    nested = true;
                    QTest::ignoreMessage(QtDebugMsg, "FPS_BUSY == frameProcessState");
                    canvas.precessFrameData();
                }
            },
            Qt::DirectConnection);
        QTRY_VERIFY(nested);
        QCOMPARE(shownNumber(canvas), 2);
    }

    void streamingThreadAgainstComposition_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::newRow("copied in and back") << false;
        QTest::newRow("filled in place") << true;
    }
    void streamingThreadAgainstComposition()
    {
        QFETCH(bool, filled);
        // A camera thread at full speed, with size and alpha changes, while the
        // GUI thread composes and paints: every frame handed back is a
        // composed frame that was sent earlier at the same size.
        ImageCanvas canvas;
        canvas.resize(320, 240);
        canvas.show();
        std::atomic<bool> done{false};
        std::atomic<int> failures{0};
        std::atomic<int> behind{0};
        std::thread stream([&] {
            const QSize sizes[] = {{320, 240}, {160, 120}, {320, 240}};
            for (int n = 1; n <= 1500; ++n) {
                const QSize size = sizes[(n / 500) % 3];
                Frame frame(size.width(), size.height(), n, filled || n % 700 != 0);
                if (filled) {
                    // Nothing comes back; the thread checker watches the memory.
                    fill(canvas, frame, false, true);
                    if (n % 50 == 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    continue;
                }
                canvas.streamImageCaptured(frame.bytes.data(), frame.width, frame.height, false,
                                           frame.alpha);
                if (!frame.composed() || frame.number() > n)
                    ++failures;
                if (frame.number() != n)
                    ++behind;
                if (n % 50 == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        stream.join();
        QCOMPARE(failures.load(), 0);
        if (!filled)
            QVERIFY(behind > 0); // the hand-off really ran one behind
        // The last frame queued is composed.
        QTRY_VERIFY(shownNumber(canvas) > 1000);
    }
};

QTEST_MAIN(tst_FrameHandoff)
#include "tst_FrameHandoff.moc"
