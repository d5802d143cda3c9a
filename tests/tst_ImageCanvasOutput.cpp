/*
 * Feeds generated gradient frames and synthetic mouse events to an ImageCanvas and checks what
 * comes out: snapshot files, the clipboard clip and the print image. Frames enter through
 * stillImageCaptured(), and a snapshot is either asked for directly or written by a series that
 * arm() starts. JPEG files are judged by mean difference because they are lossy, while clips and
 * print copies must match the composed frame exactly. The tests build their own canvas and folders
 * but share the process's clipboard, so no test may count on what it holds at the start.
 */
#include "FileSizeLimit.h"
#include "ImageCanvas.h"
#include "OSDProcessor.h"
#include "SkinFixture.h"
#include "TestHome.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An asymmetric picture, so that a shifted or turned copy shows.
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Red runs from 0 to 255 left to right and green top to bottom. Width and height must be at
    // least 2, because the divisors are width - 1 and height - 1.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / (width - 1), y * 255 / (height - 1), 60));
    return image;
}

void send(QWidget &widget, QEvent::Type type, QPoint at)
{
    // As in real Qt events, a move names no button of its own but reports the left one as held,
    // and a release no longer counts its button among those held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, button, held, Qt::NoModifier);
    // sendEvent() delivers synchronously, so the widget has handled the event when this returns
    // and a test can check the result at once.
    QApplication::sendEvent(&widget, &event);
}

void drag(QWidget &widget, QPoint from, QPoint to, bool move = true)
{
    send(widget, QEvent::MouseButtonPress, from);
    if (move)
        send(widget, QEvent::MouseMove, to);
    send(widget, QEvent::MouseButtonRelease, to);
}

QStringList snapshots(const QString &folder)
{
    // Hidden and system files are listed too, so a leftover temporary file would also be counted.
    // A missing folder gives an empty list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// Mean of the absolute channel differences.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    // The loop covers the size of a, so b must be at least as large.
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j);
            const QRgb q = y.pixel(i, j);
            sum +=
                qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    // The result is in levels from 0 to 255. An empty first picture gives 0 / 0, which is not a
    // number and fails a "<" check, so a file that does not load cannot pass as a match.
    return sum / (3.0 * x.width() * x.height());
}

} // namespace

class tst_ImageCanvasOutput : public QObject
{
    Q_OBJECT
    TestHome home;

    // Interval and end are in seconds. The series is stopped before it is started, so it begins
    // afresh with the settings just made.
    void arm(ImageCanvas &canvas, const QString &folder, quint64 interval = 0, quint64 end = 0)
    {
        canvas.setSnapshotPath(folder);
        canvas.setSnapshotInterval(interval);
        canvas.setSnapshotEnd(end);
        canvas.stopSnapshot();
        canvas.startSnapshot();
    }

private slots:
    void armingNeedsAnExistingFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("no folder set") << QString();
        QTest::newRow("missing folder") << QDir::temp().filePath("no-such-folder-for-snapshots");
    }
    void armingNeedsAnExistingFolder()
    {
        QFETCH(QString, folder);
        ImageCanvas canvas;
        arm(canvas, folder, 0, 10);
        QVERIFY(!canvas.isSnapshotActive());
    }

    // One snapshot is the picture shown at the moment it is asked for: it
    // waits for no later frame, and none that follows writes another file.
    void singleSnapshotIsThePictureShownNow()
    {
        QTemporaryDir folder;
        ImageCanvas canvas;
        canvas.stillImageCaptured(gradient(1280, 720));
        canvas.setSnapshotPath(folder.path());
        // The result is complete on return, with no event loop run in between, so the folder can
        // be listed straight away.
        const SnapshotWriter::Result shot = canvas.takeSnapshot();
        QCOMPARE(shot.outcome, SnapshotWriter::Written);
        QStringList files = snapshots(folder.path());
        QCOMPARE(files.size(), 1);
        QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.jpg$")
                    .match(files.first())
                    .hasMatch());
        QCOMPARE(folder.filePath(files.first()), shot.file);
        // 1.5 levels of 255 leave room for JPEG loss but not for a shifted gradient or another
        // picture.
        QVERIFY(meanDifference(QImage(shot.file), gradient(1280, 720)) < 1.5);
        for (int i = 0; i < 30; ++i)
            canvas.stillImageCaptured(gradient(160, 90));
        QCOMPARE(snapshots(folder.path()), files);
        QVERIFY(!canvas.isSnapshotActive());
        // An empty picture gives no snapshot.
        canvas.stillImageCaptured(QImage());
        // NotTaken is distinct from Failed: there was no picture to write, rather than a write
        // that went wrong.
        QCOMPARE(canvas.takeSnapshot().outcome, SnapshotWriter::NotTaken);
        QCOMPARE(snapshots(folder.path()), files);
    }

    void snapshotIsTheComposedFrameWithoutIndicators()
    {
        QTemporaryDir folder;
        ImageCanvas canvas;
        OSDProcessor display(&canvas);
        canvas.setOSD(&display);
        canvas.resize(640, 360);
        canvas.show();
        canvas.stillImageCaptured(gradient(1280, 720));
        // A drawing, an effect, a zoom and a mask, and an indicator on screen.
        canvas.setTool(TOOL_RECTANGLE);
        canvas.fillEnabled = true;
        canvas.fillColor = Qt::red;
        drag(canvas, {200, 100}, {300, 200});
        canvas.effect = EFFECT_NEGATIVE;
        canvas.mask = MASK_CIRCLE;
        canvas.zoomIn();
        // The grab paints the widget with the indicator on it, so an indicator drawn into the
        // frame itself, not just over it, would show up in the file.
        display.flashSnapshot();
        QVERIFY(!canvas.grab().isNull());

        canvas.stillImageCaptured(gradient(1280, 720));
        canvas.setSnapshotPath(folder.path());
        QCOMPARE(canvas.takeSnapshot().outcome, SnapshotWriter::Written);
        // Copied with no new frame since the snapshot, so both come from the same composition.
        const QImage composed = canvas.copyDisplayImage();
        const QStringList files = snapshots(folder.path());
        QCOMPARE(files.size(), 1);
        const QImage written(folder.filePath(files.first()));
        QCOMPARE(written.size(), composed.size());
        QVERIFY(meanDifference(written, composed) < 1.5);
        // The frame is not the plain picture: the work on it shows.
        QVERIFY(meanDifference(composed, gradient(1280, 720)) > 40);
        // The pixel at (5, 5) of 1280x720 lies outside the circle, so the mask must have blackened
        // it.
        QCOMPARE(composed.pixelColor(5, 5), QColor(Qt::black)); // masked corner
    }

    void writtenSnapshotFlashesTheIndicator()
    {
        QTemporaryDir folder;
        ImageCanvas canvas;
        OSDProcessor display(&canvas);
        canvas.setOSD(&display);
        canvas.resize(320, 240);
        canvas.show();
        canvas.stillImageCaptured(gradient(64, 48));
        canvas.setSnapshotPath(folder.path());
        QCOMPARE(canvas.takeSnapshot().outcome, SnapshotWriter::Written);
        const QImage icon(":/icons/OSD/OSD_SNAPSHOT.png");
        // The icon must stand pixel for pixel at (10, 10) of the painted widget.
        QCOMPARE(mismatches(canvas.grab().toImage(), icon, {10, 10}), 0);
    }

    void continuousSnapshotsOneIntervalApart_data()
    {
        QTest::addColumn<quint64>("end");
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("armedAfter");
        // The first file comes one interval after arming, not at once, so 3.3 s hold files at 1, 2
        // and 3 s.
        QTest::newRow("no end") << std::numeric_limits<quint64>::max() << 3 << true;
        // The end counts as part of the series: files at 1 and 2 s, then the canvas disarms
        // itself.
        QTest::newRow("ending at 2 s") << quint64(2) << 2 << false;
    }
    void continuousSnapshotsOneIntervalApart()
    {
        QFETCH(quint64, end);
        QFETCH(int, files);
        QFETCH(bool, armedAfter);
        QTemporaryDir folder;
        ImageCanvas canvas;
        const QImage picture = gradient(160, 90);
        QElapsedTimer clock;
        arm(canvas, folder.path(), 1, end);
        clock.start();
        QList<qint64> written;
        // Stops 300 ms after the third file is due and well before a fourth at 4 s.
        while (clock.elapsed() < 3300) {
            canvas.stillImageCaptured(picture);
            // Notes the time when the file count has grown, which can lag the write by about one
            // 20 ms pass.
            if (snapshots(folder.path()).size() > written.size())
                written << clock.elapsed();
            QTest::qWait(20);
        }
        QCOMPARE(written.size(), files);
        // The file at index 0 is due at 1000 ms and may be seen between 850 and 1150 ms, both
        // excluded. The margin covers frame spacing and polling.
        for (int i = 0; i < written.size(); ++i)
            QVERIFY2(qAbs(written[i] - 1000 * (i + 1)) < 150,
                     qPrintable(QString("file %1 at %2 ms").arg(i).arg(written[i])));
        QCOMPARE(canvas.isSnapshotActive(), armedAfter);
    }

    // A snapshot that cannot be written leaves no file and flashes nothing; a
    // series says so once and ends, however many frames follow.
    void unwritableSnapshotEndsTheSeriesWithOneReport_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("folder removed while armed") << false;
        QTest::newRow("full disk") << true;
    }
    void unwritableSnapshotEndsTheSeriesWithOneReport()
    {
        QFETCH(bool, fullDisk);
        QTemporaryDir parent;
        const QString folder = parent.filePath("images");
        QVERIFY(QDir().mkpath(folder));
        ImageCanvas canvas;
        OSDProcessor display(&canvas);
        canvas.setOSD(&display);
        canvas.resize(320, 240);
        canvas.show();
        QSignalSpy failed(&canvas, &ImageCanvas::snapshotFailed);
        arm(canvas, folder, 0, std::numeric_limits<quint64>::max());
        QVERIFY(canvas.isSnapshotActive());
        // Removed only after arming, since a series does not start without an existing folder.
        if (!fullDisk)
            QVERIFY(QDir(folder).removeRecursively());
        {
            // The block bounds the lifetime of the limit, so it is gone before the checks and the
            // later frames. The test relies on a 640x360 JPEG needing more than 4096 bytes.
            FileSizeLimit disk(fullDisk ? 4096 : -1);
            for (int i = 0; i < 10; ++i)
                canvas.stillImageCaptured(gradient(640, 360));
            QCOMPARE(canvas.takeSnapshot().outcome, SnapshotWriter::Failed);
        }
        // Ten frames and one direct request give a single signal: the first failing frame ends the
        // series, and takeSnapshot() reports its own failure through its result instead.
        QCOMPARE(failed.size(), 1);
        QVERIFY(failed.first().at(0).toString().startsWith(folder + "/"));
        QVERIFY(!failed.first().at(1).toString().isEmpty());
        QVERIFY(!canvas.isSnapshotActive());
        // On the full disk this shows that no partly written file stays behind.
        QCOMPARE(snapshots(folder), QStringList());
        // Nothing was written, so nothing flashes.
        const QImage icon(":/icons/OSD/OSD_SNAPSHOT.png");
        QVERIFY(mismatches(canvas.grab().toImage(), icon, {10, 10}) > 0);
        // The folder back: frames write nothing until a new series is started.
        QVERIFY(QDir().mkpath(folder));
        canvas.stillImageCaptured(gradient(640, 360));
        QCOMPARE(snapshots(folder), QStringList());
    }

    void clipCopiesTheShownRegion_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("region");
        // The widget shows the 1280x720 frame at half size: output pixels are twice widget ones.
        QTest::newRow("dragged down and right")
            << QPoint(50, 50) << QPoint(150, 100) << QRect(QPoint(100, 100), QPoint(300, 200));
        QTest::newRow("dragged up and left")
            << QPoint(150, 100) << QPoint(50, 50) << QRect(QPoint(100, 100), QPoint(300, 200));
        // The start doubles to (1200, 600), and the end is held to the last pixel, (1279, 719),
        // leaving 80x120.
        QTest::newRow("past the right and bottom edges")
            << QPoint(600, 300) << QPoint(900, 700) << QRect(QPoint(1200, 600), QPoint(1279, 719));
        // The negative end is held to 0, leaving (0, 0) to (40, 20), which is 41x21 pixels.
        QTest::newRow("past the left and top edges")
            << QPoint(20, 10) << QPoint(-30, -40) << QRect(QPoint(0, 0), QPoint(40, 20));
    }
    void clipCopiesTheShownRegion()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, region);
        ImageCanvas canvas;
        canvas.resize(640, 360);
        canvas.stillImageCaptured(gradient(1280, 720));
        canvas.zoomIn(); // the clip holds the zoomed pixels as shown
        // Composes the frame again with the zoom, as no new frame arrives to do it.
        canvas.autoRefresh();
        canvas.setTool(TOOL_CLIP);
        QSignalSpy done(&canvas, &ImageCanvas::clipDone);
        drag(canvas, from, to);
        QCOMPARE(done.count(), 1);
        const QImage clip = QApplication::clipboard()->pixmap().toImage();
        QCOMPARE(clip.size(), region.size());
        // The clipboard may hand back another pixel format, so both sides are converted before the
        // exact comparison.
        QCOMPARE(clip.convertToFormat(QImage::Format_RGB32),
                 canvas.copyDisplayImage().copy(region).convertToFormat(QImage::Format_RGB32));
        // The selection is cleared once the clip is made.
        QVERIFY(!canvas.clipRect.isValid());
    }

    void clickWithoutDragCopiesNothing()
    {
        ImageCanvas canvas;
        canvas.resize(640, 360);
        canvas.stillImageCaptured(gradient(1280, 720));
        canvas.setTool(TOOL_CLIP);
        // A known text replaces whatever an earlier test left, so an unwanted copy shows.
        QApplication::clipboard()->setText("before");
        QSignalSpy done(&canvas, &ImageCanvas::clipDone);
        drag(canvas, {100, 100}, {100, 100}, false);
        QCOMPARE(done.count(), 0);
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
    }

    void printImageIsACopyOfTheLastComposedFrame()
    {
        ImageCanvas canvas;
        canvas.stillImageCaptured(gradient(1283, 7));
        canvas.effect = EFFECT_NEGATIVE;
        canvas.autoRefresh();
        QImage print = canvas.copyPrintImage();
        QCOMPARE(print, canvas.copyDisplayImage());
        QCOMPARE(print.size(), QSize(1283, 7));
        // Painting over the copy must not reach the canvas, and composing again must not reach the
        // copy; the two checks at the end cover one direction each.
        print.fill(Qt::green);
        canvas.effect = EFFECT_COLOR;
        canvas.autoRefresh();
        QCOMPARE(canvas.copyPrintImage().convertToFormat(QImage::Format_RGB32), gradient(1283, 7));
        QCOMPARE(print.pixelColor(0, 0), QColor(Qt::green));
    }
};

// Widgets and the clipboard need the QApplication that this macro creates.
QTEST_MAIN(tst_ImageCanvasOutput)
#include "tst_ImageCanvasOutput.moc"
