/*
 * Drives an OSDProcessor through a small canvas and checks what it paints, pixel by pixel, against
 * the pictures in the resources. Each test builds a Rig, sets canvas fields or calls a trigger on
 * the display, then has the overlays painted alone over transparency, so that every visible pixel
 * comes from the display. Time is a number the tests advance by hand, so periods are checked to
 * the millisecond without waiting. The text helpers and the clip outline are tested from worked
 * values in the same way.
 */
#include "BrightnessLevels.h"
#include "ImageCanvas.h"
#include "OSDProcessor.h"
#include "SkinFixture.h"
#include "TestHome.h"

#include <QPainter>
#include <QTest>

#include <functional>

using Trigger = std::function<void(ImageCanvas &, OSDProcessor &)>;
// Lets QtTest keep a Trigger in a QVariant, which addColumn and QFETCH need for a type of our own.
Q_DECLARE_METATYPE(Trigger)

namespace {

// The expected positions are computed from this canvas size, so W - 100 and H - 50 mean the point
// (540, 430).
constexpr int W = 640;
constexpr int H = 480;

QImage blackFrame()
{
    // Wider in shape than the canvas: at half size it is 640 x 360, which leaves bars of 60 pixels
    // above and below.
    QImage image(1280, 720, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

QImage osd(const QString &name)
{
    // A name that is not in the resources gives a null image of size 0 x 0, not an error.
    return QImage(":/icons/OSD/" + name);
}

// Stands in for a camera with levels fixed at construction, so the bar can be tested for a chosen
// range.
class FakeLevels : public BrightnessLevels
{
public:
    FakeLevels(int level, int min, int max) : level(level), min(min), max(max) {}
    int brightnessLevel() override { return level; }
    int brightnessMinLevel() override { return min; }
    int brightnessMaxLevel() override { return max; }

private:
    int level, min, max;
};

// Pixels of `image` that are not transparent, outside `allowed`.
int strayPixels(const QImage &image, const QRect &allowed)
{
    int count = 0;
    // An empty QRect contains no point, so callers pass QRect() to count every pixel that is not
    // transparent.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0 && !allowed.contains(x, y))
                ++count;
    return count;
}

} // namespace

class tst_OSDProcessor : public QObject
{
    Q_OBJECT
    TestHome home;
    // One test object runs all the tests, so this is never set back and goes on growing from one
    // to the next. Tests may rely on differences only, not on the value.
    qint64 now = 1000000;

    // A canvas of W x H with its display, driven by the test's clock.
    struct Rig
    {
        // The canvas must be declared before the display, whose initialiser takes its address.
        // Members are destroyed in reverse, so the display goes first.
        ImageCanvas canvas;
        OSDProcessor display{&canvas};
        Rig(const qint64 &now)
        {
            canvas.resize(W, H);
            canvas.setOSD(&display);
            // The capture refers to the test's own `now`, not to a copy, so adding to it after
            // construction moves the display's clock at once. The referenced variable must outlive
            // the Rig.
            display.setTimeSource([&now] { return now; });
        }
        // The overlays alone, over transparency.
        QImage overlays()
        {
            // brightnessBar() compares this image whole with one it paints itself, so both use the
            // same format.
            QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            display.paintOverlays(painter);
            return image;
        }
    };

private slots:
    void nothingShowsUntilTriggered()
    {
        Rig rig(now);
        QCOMPARE(strayPixels(rig.overlays(), QRect()), 0);
    }

    void triggersPaintTheirPlates_data()
    {
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("symbolWidth"); // left part free of text
        // The kind is captured by value because the trigger runs in the test function, long after
        // this lambda's argument is gone.
        const auto mask = [](int kind) {
            return Trigger([kind](ImageCanvas &c, OSDProcessor &d) {
                c.mask = kind;
                d.showMask();
            });
        };
        QTest::newRow("circle mask")
            << mask(MASK_CIRCLE) << "OSD_MASK_CIRCLE.png" << QPoint(30, H - 50) << 34;
        QTest::newRow("left mask")
            << mask(MASK_LEFT) << "OSD_MASK_LEFT.png" << QPoint(30, H - 50) << 34;
        QTest::newRow("black and white effect") << Trigger([](ImageCanvas &c, OSDProcessor &d) {
            c.effect = EFFECT_BW;
            d.showEffect();
        }) << "OSD_COLOR_BW.png" << QPoint(75, H - 50)
                                                << 38;
        QTest::newRow("zoom in") << Trigger([](ImageCanvas &, OSDProcessor &d) { d.showZoomIn(); })
                                 << "OSD_ZOOM_IN.png" << QPoint(W - 100, H - 50) << 38;
        QTest::newRow("zoom out") << Trigger(
                                         [](ImageCanvas &, OSDProcessor &d) { d.showZoomOut(); })
                                  << "OSD_ZOOM_OUT.png" << QPoint(W - 100, H - 50) << 38;
        QTest::newRow("rotation") << Trigger(
                                         [](ImageCanvas &, OSDProcessor &d) { d.showRotation(); })
                                  << "OSD_ROTATE.png" << QPoint(W - 100, H - 100) << 38;
        QTest::newRow("autofocus")
            << Trigger([](ImageCanvas &, OSDProcessor &d) { d.showAutoFocus(); })
            << "OSD_AUTOFOCUS.png" << QPoint(W - 145, H - 50) << 34;
        // No show method of the display is called here: freezing the canvas must be enough to
        // bring the plate up, once its icon is loaded.
        QTest::newRow("freeze follows the canvas") << Trigger([](ImageCanvas &c, OSDProcessor &d) {
            d.loadFreezeIcon();
            c.setFreeze(true);
        }) << "OSD_FREEZE.png" << QPoint(W - 190, H - 50)
                                                   << 34;
        // Centred for a width of 109: (640 - 109) / 2 is 265 in whole numbers. Only the first 10
        // columns are compared, as the running digits lie further right.
        QTest::newRow("recording clock")
            << Trigger([](ImageCanvas &, OSDProcessor &d) { d.startRecordTime(); })
            << "OSD_TIME.png" << QPoint((W - 109) / 2, H - 100) << 10;
        QTest::newRow("snapshot") << Trigger(
                                         [](ImageCanvas &, OSDProcessor &d) { d.flashSnapshot(); })
                                  << "OSD_SNAPSHOT.png" << QPoint(10, 10) << 34;
    }
    void triggersPaintTheirPlates()
    {
        QFETCH(Trigger, trigger);
        QFETCH(QString, picture);
        QFETCH(QPoint, at);
        QFETCH(int, symbolWidth);
        Rig rig(now);
        // The canvas needs a picture for the grab at the end of this test, which looks at the
        // overlay as the user sees it.
        rig.canvas.stillImageCaptured(blackFrame());
        trigger(rig.canvas, rig.display);
        const QImage plate = osd(picture);
        const QImage shown = rig.overlays();
        // Only the left part is compared with the plate, since the look of text depends on the
        // fonts of the machine.
        QCOMPARE(mismatches(shown, plate.copy(0, 0, symbolWidth, plate.height()), at), 0);
        // The text is not compared, but it must stay inside the plate: a single pixel outside
        // fails.
        QCOMPARE(strayPixels(shown, QRect(at, plate.size())), 0);
        // The canvas paints it over the picture, under its frame.
        QCOMPARE(mismatches(rig.canvas.grab().toImage(),
                            plate.copy(1, 1, symbolWidth - 1, plate.height() - 2),
                            at + QPoint(1, 1)),
                 0);
    }

    void indicatorsLastTheirPeriod_data()
    {
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("period");
        // The point is one pixel inside the plate's corner at (W - 100, H - 50), to look at the
        // plate rather than its edge. The other rows do the same.
        QTest::newRow("zoom, one second")
            << Trigger([](ImageCanvas &, OSDProcessor &d) { d.showZoomIn(); })
            << QPoint(W - 99, H - 49) << 1000;
        QTest::newRow("mask, one second") << Trigger([](ImageCanvas &c, OSDProcessor &d) {
            c.mask = MASK_CIRCLE;
            d.showMask();
        }) << QPoint(31, H - 49) << 1000;
        QTest::newRow("snapshot, half a second")
            << Trigger([](ImageCanvas &, OSDProcessor &d) { d.flashSnapshot(); }) << QPoint(11, 11)
            << 500;
    }
    void indicatorsLastTheirPeriod()
    {
        QFETCH(Trigger, trigger);
        QFETCH(QPoint, at);
        QFETCH(int, period);
        Rig rig(now);
        trigger(rig.canvas, rig.display);
        // Tests both sides of the limit. With a period of 1000 the plate is still there after 999
        // ms and gone at exactly 1000.
        now += period - 1;
        QVERIFY(qAlpha(rig.overlays().pixel(at)) != 0);
        now += 1;
        QCOMPARE(qAlpha(rig.overlays().pixel(at)), 0);
    }

    void repeatedTriggerExtendsTheIndicator()
    {
        Rig rig(now);
        const QPoint at(W - 99, H - 49);
        rig.display.showZoomIn();
        now += 800;
        rig.display.showZoomIn();
        // The second trigger starts the second anew: without that the plate would have gone at
        // 1000 ms. It now lasts until 800 + 1000 = 1800 ms after the first.
        now += 999; // 1799 ms after the first trigger
        QVERIFY(qAlpha(rig.overlays().pixel(at)) != 0);
        now += 1;
        QCOMPARE(qAlpha(rig.overlays().pixel(at)), 0);
    }

    void recordingClockRunsUntilStopped()
    {
        Rig rig(now);
        const QPoint at((W - 109) / 2 + 2, H - 98);
        rig.display.startRecordTime();
        // Over an hour, far beyond the periods of the other indicators, so the clock must not
        // expire by itself.
        now += 3725 * 1000;
        QVERIFY(qAlpha(rig.overlays().pixel(at)) != 0);
        rig.display.stopRecordTime();
        QCOMPARE(strayPixels(rig.overlays(), QRect()), 0);
    }

    // A time-lapse counts its pictures below the clock; an ordinary recording
    // paints nothing there.
    void timeLapseCountsBelowTheClock_data()
    {
        QTest::addColumn<int>("timeLapse");
        QTest::newRow("ordinary recording") << 0;
        QTest::newRow("time-lapse") << 5;
    }
    void timeLapseCountsBelowTheClock()
    {
        QFETCH(int, timeLapse);
        Rig rig(now);
        // An interval of 0 means an ordinary recording; above 0 it is the seconds between two
        // pictures.
        rig.display.startRecordTime(timeLapse);
        now += 12000;
        const int clockBottom = H - 100 + osd("OSD_TIME.png").height();
        // The allowed area is the full width down to the clock's lower edge, so the clock itself
        // is not counted and anything left is the picture count.
        const int below = strayPixels(rig.overlays(), QRect(0, 0, W, clockBottom));
        // Covers both rows: pixels below the clock are wanted for 5 and forbidden for 0.
        QCOMPARE(below > 0, timeLapse > 0);
    }

    void timeLapseText_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<int>("timeLapse");
        QTest::addColumn<QString>("text");
        // The first picture is taken at once, so the count is the number of whole intervals plus
        // one. 750000 ms at 30 s gives 25 + 1 = 26, and 59999 ms at 60 s gives 0 + 1 = 1.
        QTest::newRow("the first picture at the start") << qint64(0) << 1 << "Frames: 1";
        QTest::newRow("just before the second") << qint64(999) << 1 << "Frames: 1";
        QTest::newRow("the second") << qint64(1000) << 1 << "Frames: 2";
        QTest::newRow("12.5 min every 30 s") << qint64(750000) << 30 << "Frames: 26";
        QTest::newRow("every minute, just under one") << qint64(59999) << 60 << "Frames: 1";
        QTest::newRow("an hour every minute") << qint64(3600000) << 60 << "Frames: 61";
    }
    void timeLapseText()
    {
        QFETCH(qint64, ms);
        QFETCH(int, timeLapse);
        QFETCH(QString, text);
        QCOMPARE(OSDProcessor::timeLapseText(ms, timeLapse), text);
    }

    void recordTimeText_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << "00:00:00";
        // Parts of a second are cut off, not rounded: 999 ms is still 0 s.
        QTest::newRow("just under a second") << qint64(999) << "00:00:00";
        QTest::newRow("65 s") << qint64(65000) << "00:01:05";
        QTest::newRow("3725 s") << qint64(3725000) << "01:02:05";
        // Hours do not wrap at a day or at two digits; the field just grows wider.
        QTest::newRow("past 99 hours") << qint64(100) * 3600 * 1000 + 59999 << "100:00:59";
    }
    void recordTimeText()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(OSDProcessor::recordTimeText(ms), text);
    }

    void zoomAndRotationTexts()
    {
        Rig rig(now);
        rig.canvas.stillImageCaptured(blackFrame());
        rig.canvas.zoomReset();
        // The text is read after a new trigger each time, as these steps change the canvas and the
        // trigger is what brings the display up to date.
        rig.display.showZoomIn();
        QCOMPARE(rig.display.zoomText, QString("1x"));
        rig.canvas.zoomIn();
        rig.display.showZoomIn();
        QCOMPARE(rig.display.zoomText, QString("2x"));

        rig.canvas.zoomOut();
        // Four quarter turns, the last of which comes back to 0 rather than 360.
        const QStringList turns = {"90", "180", "270", "0"};
        for (const QString &turn : turns) {
            rig.canvas.rotate();
            rig.display.showRotation();
            QCOMPARE(rig.display.rotationText, turn);
        }
        // A quarter turn of a landscape picture fits below zoom 1.
        rig.canvas.rotate();
        // Turned, the picture is 720 x 1280 and fits the height at 480 / 1280 = 0.375, against 0.5
        // when it lay flat. The fit is therefore a step of its own: one zoom in leads from it to
        // 1x, and one zoom out leads back.
        rig.canvas.zoomReset();
        rig.display.showZoomIn();
        QCOMPARE(rig.display.zoomText, QString("Best fit"));
        rig.canvas.zoomIn();
        rig.display.showZoomIn();
        QCOMPARE(rig.display.zoomText, QString("1x"));
        rig.canvas.zoomOut();
        rig.display.showZoomOut();
        QCOMPARE(rig.display.zoomText, QString("Best fit"));
    }

    void plainColourEffectShowsItsLabelAlone()
    {
        Rig rig(now);
        rig.canvas.effect = EFFECT_COLOR;
        rig.display.showEffect();
        QCOMPARE(rig.display.effectLabel, QString("Color"));
        const QImage shown = rig.overlays();
        // White text near the plate position, and no plate.
        int white = 0;
        // Only opaque, pure white counts, so the softened edges of the letters are left out. The
        // limit of 10 is low enough not to depend on the font.
        for (int y = H - 60; y < H; ++y)
            for (int x = 40; x < 200; ++x)
                white += shown.pixel(x, y) == qRgb(255, 255, 255);
        QVERIFY(white > 10);
        QCOMPARE(strayPixels(shown, QRect(40, H - 60, 160, 60)), 0);
    }

    void brightnessBar_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<bool>("attached");
        QTest::newRow("no camera: ends, one long mark with the centre marker")
            << 0 << 0 << 0 << false;
        // The raw camera ranges in the row names are labels only; the display is given the level,
        // min and max of the columns.
        QTest::newRow("camera closed: all levels 0") << 0 << 0 << 0 << true;
        QTest::newRow("range -64..64 at -30") << -1 << -3 << 3 << true;
        QTest::newRow("range -64..64 at the middle") << 0 << -3 << 3 << true;
    }
    void brightnessBar()
    {
        QFETCH(int, level);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(bool, attached);
        Rig rig(now);
        FakeLevels levels(level, min, max);
        // Without a source the display must paint the same bar as for levels that are all 0, so
        // both rows share one expected picture.
        if (attached)
            rig.display.setBrightnessLevels(&levels);
        rig.display.showBrightness();
        // The bar as the pictures actually loaded make it.
        const QImage minEnd = osd("OSD_BRIGHTNESS_BK_MIN.png"),
                     maxEnd = osd("OSD_BRIGHTNESS_BK_MAX.png"),
                     shortMark = osd("OSD_BRIGHTNESS_BK_SHORT.png"),
                     longMark = osd("OSD_BRIGHTNESS_BK_LONG.png"),
                     bar = osd("OSD_BRIGHTNESS_BAR.png"),
                     centre = osd("OSD_BRIGHTNESS_BAR_CENTER.png");
        // The marks are one for each level, both ends included, and the middle one is long. For -3
        // to 3 that is 6 short marks and 1 long; for 0 to 0 just the long one.
        const int total =
            shortMark.width() * (max - min) + longMark.width() + maxEnd.width() + minEnd.width();
        QImage expected(W, H, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QPainter painter(&expected);
        const int y = H - 50;
        int x = (W - total) / 2;
        painter.drawImage(x, y, minEnd);
        x += minEnd.width();
        // The middle is (min + max) / 2, so 0 for -3 to 3. The level's marker is painted right
        // after its own mark and before the next one; the order counts where they overlap, as the
        // images are compared whole.
        for (int i = min; i <= max; ++i) {
            const bool mid = i == (min + max) / 2;
            painter.drawImage(x, y, mid ? longMark : shortMark);
            if (i == level)
                painter.drawImage(x + (mid ? 4 : 5), y + (mid ? 10 : 13), mid ? centre : bar);
            x += (mid ? longMark : shortMark).width();
        }
        painter.drawImage(x, y, maxEnd);
        painter.end();
        // Checks the test's own sums: the width walked in the loop must equal the total that the
        // bar was centred with.
        QCOMPARE(x + maxEnd.width() - (W - total) / 2, total);
        QCOMPARE(rig.overlays(), expected);
    }

    void clipOutlineFollowsTheSelectionThenBlinksFiveTimes()
    {
        Rig rig(now);
        rig.canvas.stillImageCaptured(blackFrame());
        // 1280x720 in 640x480: half size, 60 pixels of bar above.
        rig.canvas.clipRect.setCoords(100, 100, 299, 199);
        // The selection runs from 100 to 299 across and starts 100 down, in picture pixels.
        // Halved, its left edge is at 50 and its top at 60 + 50 = 110, so x = 75 lies on the top
        // line, clear of the corner.
        const QPoint edge(75, 60 + 50); // top edge of the outline, in widget space
        QCOMPARE(rig.overlays().pixelColor(edge), QColor(Qt::black));
        now += 5000; // kept while the selection is valid
        QCOMPARE(rig.overlays().pixelColor(edge), QColor(Qt::black));

        // These corners make an empty, invalid rectangle, which is how a selection ends. The
        // blinking is timed from here.
        rig.canvas.clipRect.setCoords(0, 0, -1, -1);
        QList<int> shownSlices;
        // Two samples fall in each slice of 100 ms, and a slice is noted once if either shows the
        // line. Even slices are on and odd ones off, so five blinks end at 900 ms; the samples go
        // on to 1150 to see that no sixth follows.
        for (int t = 0; t < 1200; t += 50) {
            if (rig.overlays().pixelColor(edge) == QColor(Qt::black) &&
                !shownSlices.contains(t / 100))
                shownSlices << t / 100;
            now += 50;
        }
        QCOMPARE(shownSlices, QList<int>({0, 2, 4, 6, 8}));
    }
};

// Widgets need a QApplication, which this main creates. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_OSDProcessor)
#include "tst_OSDProcessor.moc"
