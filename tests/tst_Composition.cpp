#include "FrameComposer.h"
#include "ImageCanvas.h"
#include "ReferenceComposition.h"
#include "TestHome.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include <climits>
#include <vector>

namespace {

// An asymmetric, busy frame in a source's layout; alpha bytes are left random
// because composition must make every pixel opaque.
std::vector<uchar> makeFrame(int width, int height, bool alpha, quint32 seed)
{
    // Rows are packed without padding, so 1283 columns of 3 bytes make rows of 3849 bytes. The
    // cast comes first so that the whole product is computed as size_t.
    std::vector<uchar> bytes(size_t(width) * height * (alpha ? 4 : 3));
    // Unsigned arithmetic wraps by definition, so a seed gives the same bytes on every platform.
    quint32 state = seed * 2654435761u + 1;
    for (size_t i = 0; i < bytes.size(); ++i) {
        state = state * 1103515245u + 12345u;
        // The upper half of the state is used because the low bits of such a generator repeat
        // after short periods.
        bytes[i] = uchar((state >> 16) + i / 7);
    }
    return bytes;
}

// Drawings with opaque, translucent and antialiased pixels.
QImage makeDrawings(QSize size)
{
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so the layer must be cleared before anything is painted
    // on it.
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setPen(QPen(Qt::red, 3));
    painter.drawLine(0, 0, size.width() - 1, size.height() / 2);
    // The added 1 keeps the rectangle from vanishing on tiny frames: at a width of 1 it starts at
    // column 0 and is 0 + 1 pixels wide.
    painter.fillRect(
        QRect(size.width() / 4, size.height() / 4, size.width() / 3 + 1, size.height() / 3 + 1),
        QColor(0, 0, 255, 100));
    // Switched on after the line and the rectangle, so those keep hard edges while the ellipse
    // gets partly covered ones. The red pen is still set and outlines the ellipse.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(255, 255, 0, 200));
    painter.drawEllipse(QRectF(size.width() * 0.5, size.height() * 0.1, size.width() * 0.4 + 1,
                               size.height() * 0.7 + 1));
    return layer;
}

// The values index ZoomCaseNames, so both lists must keep the same order. ZoomCaseCount stays last
// because compareAll uses it as its loop bound.
enum ZoomCase
{
    Fit,
    One,
    TwoAtOrigin,
    TwoAtLimit,
    EightInMiddle,
    ZoomCaseCount
};
const char *const ZoomCaseNames[] = {"fit", "zoom 1", "zoom 2 pan 0", "zoom 2 pan limit",
                                     "zoom 8 pan middle"};

// Builds the view through the same calls for each case: frame size, then turns, then zoom, then
// pan. The turns come before the pan because rotatedWidth and rotatedHeight depend on them.
ViewTransform makeView(int width, int height, int rotation, int zoomCase)
{
    ViewTransform view;
    view.frameWidth = width;
    view.frameHeight = height;
    view.reclamp();
    for (int r = 0; r < rotation; ++r)
        view.rotate();
    switch (zoomCase) {
    case Fit:
        view.zoomReset();
        break;
    case One:
        view.setZoom(view.viewCentre(), 1);
        break;
    case TwoAtOrigin:
        view.setZoom(view.viewCentre(), 2);
        // Set after the zoom, so that this pan is the one in force whatever point the zoom was
        // centred on.
        view.setPan(0, 0);
        break;
    case TwoAtLimit:
        view.setZoom(view.viewCentre(), 2);
        // Asks for far more than a frame can offer and leaves it to the view to clamp the pan to
        // its limit.
        view.setPan(INT_MAX, INT_MAX);
        break;
    case EightInMiddle:
        view.setZoom(view.viewCentre(), 8);
        // Pan counts zoomed pixels. At zoom 8 the middle of the turned frame lies at 4 times its
        // size, and half the view is taken off to centre it: an unturned 640x480 frame gives 2560
        // - 320 = 2240 and 1920 - 240 = 1680.
        view.setPan(view.rotatedWidth() * 4 - width / 2, view.rotatedHeight() * 4 - height / 2);
        break;
    }
    return view;
}

// One composition to check. A zoomCase of -1 stands for a view that no ZoomCase describes; effect
// and mask index EffectKinds and MaskKinds.
struct Case
{
    int width, height;
    bool alpha, flip, drawn;
    int rotation, zoomCase, effect, mask;

    QString describe() const
    {
        // The sign of zoomCase is tested before it is used as an index, since -1 would read ahead
        // of ZoomCaseNames.
        return QString("%1x%2 %3-byte%4%5 rotation %6, %7, effect %8, mask %9")
            .arg(width)
            .arg(height)
            .arg(alpha ? 4 : 3)
            .arg(flip ? " bottom-up" : "")
            .arg(drawn ? " with drawings" : "")
            .arg(rotation)
            .arg(zoomCase < 0 ? "random view" : ZoomCaseNames[zoomCase])
            .arg(EffectKinds[effect].name)
            .arg(MaskKinds[mask].name);
    }
};

// Where the composed frame goes: back into the source's buffer, as a still
// picture's does; into memory of its own, the source's frame read where it
// lies, as a frame copied in from a sample; or to the display alone, as a
// decoded frame. Only top-down 4-byte frames are read in place (made opaque
// first, as the hand-off makes them); the others are copied in.
enum class Output
{
    Source,
    Answer,
    Display
};

// Runs one case through the reference and the composer with the given view
// and drawings; empty when they agree. The composed frame goes to composed when
// given. Unless it goes back into the source, the source's frame must stay as
// it came.
QString compareWith(const Case &c, const ViewTransform &view, const QImage *drawings,
                    FrameComposer &composer, QImage *composed = nullptr,
                    Output output = Output::Source)
{
    ReferenceSettings reference;
    reference.view = view;
    reference.annotation = drawings;
    reference.effect = c.effect;
    reference.mask = c.mask;
    CompositionSettings settings;
    settings.rotation = view.rotation;
    settings.crop = view.cropRect();
    settings.annotation = reference.annotation;
    settings.effect = c.effect;
    settings.mask = c.mask;

    std::vector<uchar> expected =
        makeFrame(c.width, c.height, c.alpha, quint32(c.width + c.effect));
    const bool inPlace = output != Output::Source && c.alpha && !c.flip;
    if (inPlace)
        for (size_t i = 3; i < expected.size(); i += 4)
            expected[i] = 255;
    std::vector<uchar> actual = expected;
    const std::vector<uchar> source = expected;
    std::vector<uchar> answer(output == Output::Answer ? expected.size() : 0);
    const QImage expectedFrame =
        referenceCompose(expected.data(), c.width, c.height, c.flip, c.alpha, reference);
    const QImage raw = composer.load(actual.data(), c.width, c.height, c.flip, c.alpha, inPlace);
    uchar *out = output == Output::Source   ? actual.data()
                 : output == Output::Answer ? answer.data()
                                            : nullptr;
    const QImage actualFrame = composer.compose(raw, settings, {out, c.flip, c.alpha});
    if (composed)
        *composed = actualFrame;

    const QImage want = expectedFrame.convertToFormat(QImage::Format_RGB32);
    const QImage got = actualFrame.convertToFormat(QImage::Format_RGB32);
    if (want.size() != got.size())
        return c.describe() + ": composed frames differ in size";
    const std::vector<uchar> &handed = output == Output::Answer ? answer : actual;
    const std::vector<uchar> &wanted = output == Output::Display ? source : expected;
    const bool sourceKept = output == Output::Source || actual == source;
    if (want == got && handed == wanted && sourceKept)
        return {};
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (want.pixel(x, y) != got.pixel(x, y))
                return c.describe() + QString(": composed frames differ first at %1,%2: %3 != %4")
                                          .arg(x)
                                          .arg(y)
                                          .arg(want.pixel(x, y), 8, 16)
                                          .arg(got.pixel(x, y), 8, 16);
    if (!sourceKept)
        return c.describe() + ": the source's frame was written over";
    return c.describe() + ": frames handed back differ";
}

QString compare(const Case &c, FrameComposer &composer, Output output)
{
    const ViewTransform view = makeView(c.width, c.height, c.rotation, c.zoomCase);
    const QImage drawings = makeDrawings(QSize(view.rotatedWidth(), view.rotatedHeight()));
    return compareWith(c, view, c.drawn ? &drawings : nullptr, composer, nullptr, output);
}

// A few random strokes, shapes and texts, opaque and translucent.
QImage randomDrawings(QSize size, QRandomGenerator &random)
{
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    // The upper bound of bounded is exclusive, so points stay inside the layer. It must be above
    // zero, which holds because frames have at least one row and column.
    const auto point = [&] {
        return QPoint(random.bounded(size.width()), random.bounded(size.height()));
    };
    // About half the colours are opaque; the others get an alpha from 0 to 255, so fully
    // transparent strokes occur too.
    const auto colour = [&] {
        return QColor(random.bounded(256), random.bounded(256), random.bounded(256),
                      random.bounded(2) ? 255 : random.bounded(256));
    };
    for (int n = 1 + random.bounded(5); n > 0; --n) {
        painter.setRenderHint(QPainter::Antialiasing, random.bounded(2));
        painter.setPen(QPen(colour(), 1 + random.bounded(8)));
        // A default QBrush paints nothing, which leaves an outline without filling.
        painter.setBrush(random.bounded(2) ? QBrush(colour()) : QBrush());
        // The two points come in any order, and a corner pair the wrong way round would give a
        // rectangle of negative size.
        const QRect box = QRect(point(), point()).normalized();
        switch (random.bounded(4)) {
        case 0:
            painter.drawLine(point(), point());
            break;
        case 1:
            painter.drawRect(box);
            break;
        case 2:
            painter.drawEllipse(box);
            break;
        default:
            // The point is the left end of the baseline, so text near an edge is cut off. The font
            // does not matter, because both sides are given the same finished layer.
            painter.drawText(point(), "Aa");
            break;
        }
    }
    return layer;
}

// A random view of a frame: any turn, the fit level or a zoom of 1 to 8, and
// any pan (the view clamps it as the user's dragging would be).
ViewTransform randomView(int width, int height, QRandomGenerator &random)
{
    ViewTransform view;
    view.frameWidth = width;
    view.frameHeight = height;
    view.reclamp();
    for (int r = random.bounded(4); r > 0; --r)
        view.rotate();
    // Nine outcomes: 0 selects the fit level, 1 to 8 are zoom factors.
    const int zoom = random.bounded(9);
    if (zoom == 0) {
        view.zoomReset();
    } else {
        view.setZoom(view.viewCentre(), zoom);
        // The range runs to the full zoomed size, past the last position at which the view still
        // lies inside the frame, so that clamped pans come up as well.
        view.setPan(random.bounded(view.rotatedWidth() * zoom + 1),
                    random.bounded(view.rotatedHeight() * zoom + 1));
    }
    return view;
}

} // namespace

Q_DECLARE_METATYPE(Output)

class tst_Composition : public QObject
{
    Q_OBJECT
    TestHome home;

    // Every rotation, zoom case and effect; with everyCombination also every
    // mask and frame layout, otherwise the masks and layouts take turns.
    void compareAll(const QList<QSize> &sizes, bool everyCombination,
                    Output output = Output::Source)
    {
        FrameComposer composer; // one composer, as a canvas has: buffers are reused across cases
        int turn = 0;
        for (const QSize &size : sizes)
            for (int rotation = 0; rotation < 4; ++rotation)
                for (int zoom = 0; zoom < ZoomCaseCount; ++zoom)
                    for (int effect = 0; effect < EffectKindCount; ++effect, ++turn)
                        for (int mask = 0; mask < MaskKindCount; ++mask)
                            for (int layout = 0; layout < 8; ++layout) {
                                if (!everyCombination &&
                                    (mask != turn % MaskKindCount || layout != turn % 8))
                                    continue;
                                const Case c{size.width(),
                                             size.height(),
                                             bool(layout & 1),
                                             bool(layout & 2),
                                             bool(layout & 4),
                                             rotation,
                                             zoom,
                                             effect,
                                             mask};
                                const QString failure = compare(c, composer, output);
                                QVERIFY2(failure.isEmpty(), qPrintable(failure));
                            }
    }

private slots:
    void smallFramesMatchTheReferenceInEveryCombination()
    {
        // Sizes that do not divide into 8-pixel mosaic blocks: 1283 leaves 3 columns over, 17
        // leaves 1, and 7 rows are less than one block. A single pixel is the smallest frame
        // possible.
        compareAll({{1283, 7}, {17, 11}, {3, 2}, {1, 1}, {2, 9}}, true);
    }

    void largeFramesMatchTheReference() { compareAll({{1280, 720}}, false); }

    // A frame copied in from a sample is read where it lies and composed
    // into memory of its own, which the sample is answered from; a decoded
    // frame that no source reads back is composed for the display alone. The
    // same picture, and the frame's memory is left as it came.
    void framesReadInPlaceMatchTheReference_data()
    {
        QTest::addColumn<Output>("output");
        QTest::newRow("answered from memory of its own") << Output::Answer;
        QTest::newRow("display alone") << Output::Display;
    }
    void framesReadInPlaceMatchTheReference()
    {
        QFETCH(Output, output);
        compareAll({{1283, 7}, {17, 11}, {3, 2}}, true, output);
        compareAll({{1280, 720}}, false, output);
    }

    // Thousands of random cases from a fixed seed (DOCCAM_SEED picks another);
    // a failure names the seed and the case, so it can be run again.
    void randomCasesMatchTheReference()
    {
        // A value that cannot be read as a number gives seed 0.
        const quint32 seed = qEnvironmentVariableIsSet("DOCCAM_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("DOCCAM_SEED"))
                                 : 20261215u;
        QRandomGenerator random(seed);
        FrameComposer composer;
        const QList<QSize> fullSizes{{1920, 1080}, {640, 480}, {3264, 2448}};
        // The full sizes take indexes 0 to 2, and 3000 small frames of at most 400x300 follow,
        // which keeps the run affordable.
        for (int index = 0; index < 3000 + fullSizes.size(); ++index) {
            const QSize size = index < fullSizes.size()
                                   ? fullSizes[index]
                                   : QSize(1 + random.bounded(400), 1 + random.bounded(300));
            // View, drawings and case all draw from the one generator, so each case depends on the
            // draws before it. To repeat a case, run from the start with its seed; an added or
            // removed draw changes all that follow.
            const ViewTransform view = randomView(size.width(), size.height(), random);
            const bool drawn = random.bounded(2);
            const QImage drawings =
                drawn ? randomDrawings(QSize(view.rotatedWidth(), view.rotatedHeight()), random)
                      : QImage();
            // Braces evaluate their entries from left to right, which fixes the order of the
            // random draws inside them.
            const Case c{size.width(),
                         size.height(),
                         bool(random.bounded(2)),
                         bool(random.bounded(2)),
                         drawn,
                         view.rotation,
                         -1,
                         int(random.bounded(EffectKindCount)),
                         int(random.bounded(MaskKindCount))};
            const QString failure = compareWith(c, view, drawn ? &drawings : nullptr, composer);
            // Zoom and pan are added here because the case itself can say no more than "random
            // view".
            QVERIFY2(failure.isEmpty(),
                     qPrintable(QString("seed %1, case %2 (zoom %3, pan %4,%5): %6")
                                    .arg(seed)
                                    .arg(index)
                                    .arg(view.zoomFactor)
                                    .arg(view.panX)
                                    .arg(view.panY)
                                    .arg(failure)));
        }
    }

    // The composer keeps the black of bars and mask from one frame to the
    // next of the same layout; a change of layout, or a last frame still held
    // by someone (so the composer takes new memory), must not show old pixels.
    void framesInSequenceMatchTheReference()
    {
        struct Step
        {
            int rotation, zoomCase, effect, mask;
            bool hold; // the composed frame is kept while the next one is composed
        };
        const Step steps[] = {
            {1, TwoAtOrigin, EFFECT_BW, MASK_CIRCLE, false},
            {1, TwoAtOrigin, EFFECT_BW, MASK_CIRCLE, false},      // same layout: black kept
            {1, TwoAtLimit, EFFECT_COLOR, MASK_CIRCLE, true},     // same layout, other pan
            {1, TwoAtLimit, EFFECT_COLOR, MASK_CIRCLE, false},    // last frame held: new memory
            {1, TwoAtLimit, EFFECT_COLOR, MASK_RECTANGLE, false}, // other mask
            {1, TwoAtLimit, EFFECT_MOSAIC, MASK_CIRCLE, false},   // back to the circle
            {0, One, EFFECT_COLOR, MASK_NONE, false}, // unchanged frame: display untouched
            {1, TwoAtLimit, EFFECT_NEGATIVE, MASK_CIRCLE, false}, // circle kept from before
            {1, Fit, EFFECT_COLOR, MASK_LEFT, false},             // bars
            {2, Fit, EFFECT_BW, MASK_TOP, false},                 // no bars, same frame size
            {1, Fit, EFFECT_COLOR, MASK_NONE, false},
        };
        // Shared by all steps: the order of the table has a meaning only while the composer
        // remembers the step before.
        FrameComposer composer;
        QImage held;
        int index = 0;
        for (const Step &step : steps) {
            const Case c{640,           480,           true,        false,    true,
                         step.rotation, step.zoomCase, step.effect, step.mask};
            const ViewTransform view = makeView(c.width, c.height, c.rotation, c.zoomCase);
            const QImage drawings = makeDrawings(QSize(view.rotatedWidth(), view.rotatedHeight()));
            // The result lands in held after composing, so during this call held still refers to
            // the previous step's frame if that step asked to keep it.
            const QString failure = compareWith(c, view, &drawings, composer, &held);
            QVERIFY2(failure.isEmpty(), qPrintable(QString("step %1: %2").arg(index).arg(failure)));
            // Dropping the image gives up its share of the pixels, so the test no longer keeps the
            // composer from using that memory again.
            if (!step.hold)
                held = QImage();
            ++index;
        }
    }

    // A frame read in place is shown from its memory, each new frame in
    // that memory under a new cache key (what a refresh tells pictures
    // apart by); a picture somebody still holds, or writes to, keeps what it was.
    void framesReadInPlaceKeepTheirMemoryAndTellFramesApart()
    {
        FrameComposer composer;
        std::vector<uchar> memory(size_t(8) * 4 * 4, 0xff);
        uchar *bytes = memory.data();
        QImage shown = composer.load(bytes, 8, 4, false, true, true);
        QCOMPARE(shown.constBits(), bytes);
        const qint64 firstKey = shown.cacheKey();
        shown = QImage();
        // The source writes its next frame there; nobody holds the first.
        memory[0] = 7;
        shown = composer.load(bytes, 8, 4, false, true, true);
        QCOMPARE(shown.constBits(), bytes);
        QVERIFY(shown.cacheKey() != firstKey);
        QCOMPARE(qBlue(shown.pixel(0, 0)), 7);

        // Held while the next frame comes: both read the memory, under keys of their own.
        const qint64 heldKey = shown.cacheKey();
        const QImage next = composer.load(bytes, 8, 4, false, true, true);
        QCOMPARE(next.constBits(), bytes);
        QVERIFY(next.cacheKey() != heldKey);
        QCOMPARE(shown.cacheKey(), heldKey);
        // Writing to a picture read in place copies it first.
        shown.setPixel(0, 0, 0xff010203);
        QVERIFY(shown.constBits() != bytes);
        QCOMPARE(memory[0], uchar(7));
        QCOMPARE(qBlue(next.pixel(0, 0)), 7);
    }

    void effectsOnSinglePixels_data()
    {
        QTest::addColumn<bool>("alpha");
        QTest::addColumn<int>("effect");
        QTest::addColumn<QByteArray>("pixel");
        QTest::addColumn<QByteArray>("expected");
        // The lengths are given because the data holds zero bytes, at which a plain string would
        // end. Four-byte pixels are blue, green, red, alpha, so red is the third byte; the alpha
        // of 0 must come back as ff.
        QTest::newRow("black and white of pure red, 4-byte")
            << true << int(EFFECT_BW) << QByteArray("\x00\x00\xff\x00", 4)
            << QByteArray("\x1f\x1f\x1f\xff", 4);
        // Three-byte pixels start with red. The expected grey is 4f here and 1f for the 4-byte
        // layout, so the two layouts cannot share one expected value.
        QTest::newRow("black and white of pure red, 3-byte")
            << false << int(EFFECT_BW) << QByteArray("\xff\x00\x00", 3)
            << QByteArray("\x4f\x4f\x4f", 3);
        // Each channel becomes 255 minus itself: 10 gives 245, 200 gives 55 and 255 gives 0.
        QTest::newRow("negative, 3-byte")
            << false << int(EFFECT_NEGATIVE) << QByteArray("\x0a\xc8\xff", 3)
            << QByteArray("\xf5\x37\x00", 3);
        QTest::newRow("negative keeps the pixel opaque, 4-byte")
            << true << int(EFFECT_NEGATIVE) << QByteArray("\x0a\xc8\xff\x10", 4)
            << QByteArray("\xf5\x37\x00\xff", 4);
    }
    void effectsOnSinglePixels()
    {
        QFETCH(bool, alpha);
        QFETCH(int, effect);
        QFETCH(QByteArray, pixel);
        QFETCH(QByteArray, expected);
        FrameComposer composer;
        CompositionSettings settings;
        settings.crop = QRect(0, 0, 1, 1);
        settings.effect = effect;
        // Points into pixel's own memory, which is both the source and the place the result is
        // written to, so pixel holds the outcome afterwards.
        uchar *bytes = reinterpret_cast<uchar *>(pixel.data());
        composer.compose(composer.load(bytes, 1, 1, false, alpha, false), settings,
                         {bytes, false, alpha});
        QCOMPARE(pixel, expected);
    }

    void mosaicLastColumnIsThreePixelsWide()
    {
        FrameComposer composer;
        // 1283 columns are 160 blocks of 8 and 3 columns over; 16 rows make two rows of blocks.
        std::vector<uchar> frame = makeFrame(1283, 16, true, 7);
        CompositionSettings settings;
        settings.crop = QRect(0, 0, 1283, 16);
        settings.effect = EFFECT_MOSAIC;
        const QImage out =
            composer.compose(composer.load(frame.data(), 1283, 16, false, true, false), settings,
                             {frame.data(), false, true});
        for (int y = 0; y < 16; y += 8) {
            // Opposite corners of the narrow last block, columns 1280 to 1282, must have one
            // colour.
            QCOMPARE(out.pixel(1280, y), out.pixel(1282, y + 7));
            // Column 1279 ends the block before. That its colour differs depends on the frame's
            // content, so another seed could make two neighbours equal by chance.
            QVERIFY(out.pixel(1279, y) != out.pixel(1280, y));
        }
    }

    void masksKeepTheirRegion_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QPoint>>("kept");
        QTest::addColumn<QList<QPoint>>("hidden");
        // The border belongs to the circle: 360 - 345 = 15 is the first row kept at the centre
        // column and row 14 is hidden; likewise 640 - 345 = 295 is kept and 294 hidden.
        QTest::newRow("circle of radius 345 around (640, 360)")
            << int(MASK_CIRCLE) << QSize(1280, 720)
            << QList<QPoint>{{640, 15}, {640, 705}, {295, 360}, {985, 360}}
            << QList<QPoint>{{640, 14}, {640, 706}, {294, 360}, {986, 360}, {0, 0}};
        // The borders lie at one fifth and four fifths of each side, and both ends are kept.
        QTest::newRow("rectangle of columns 256-1024, rows 144-576")
            << int(MASK_RECTANGLE) << QSize(1280, 720) << QList<QPoint>{{256, 144}, {1024, 576}}
            << QList<QPoint>{{255, 300}, {1025, 300}, {600, 143}, {600, 577}};
        // The named half is the one hidden. 1281 / 2 rounds down to 640, so the odd middle column
        // stays visible.
        QTest::newRow("left half of 1281 columns is 0-639")
            << int(MASK_LEFT) << QSize(1281, 720) << QList<QPoint>{{640, 0}, {1280, 719}}
            << QList<QPoint>{{0, 0}, {639, 719}};
        // 721 / 2 gives 360 hidden rows, 0 to 359, and row 360 is the first kept.
        QTest::newRow("top half") << int(MASK_TOP) << QSize(1280, 721) << QList<QPoint>{{0, 360}}
                                  << QList<QPoint>{{0, 0}, {1279, 359}};
    }
    void masksKeepTheirRegion()
    {
        QFETCH(int, mask);
        QFETCH(QSize, size);
        QFETCH(QList<QPoint>, kept);
        QFETCH(QList<QPoint>, hidden);
        // One grey in every byte makes channel order irrelevant and cannot be confused with the
        // black of the mask.
        std::vector<uchar> frame(size_t(size.width()) * size.height() * 4, 0x80);
        FrameComposer composer;
        CompositionSettings settings;
        settings.crop = QRect(QPoint(0, 0), size);
        settings.mask = mask;
        const QImage out = composer.compose(
            composer.load(frame.data(), size.width(), size.height(), false, true, false), settings,
            {frame.data(), false, true});
        for (const QPoint &p : kept)
            QVERIFY2(out.pixel(p) == qRgb(0x80, 0x80, 0x80),
                     qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
        for (const QPoint &p : hidden)
            QVERIFY2(out.pixel(p) == qRgb(0, 0, 0),
                     qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
    }

    void quarterTurnFitsBetweenBlackBars()
    {
        ImageCanvas canvas;
        QImage picture(1280, 720, QImage::Format_RGB32);
        // A single colour keeps the expected values exact even where the picture is scaled down.
        picture.fill(qRgb(200, 10, 10));
        canvas.stillImageCaptured(picture);
        canvas.rotate();
        // Given again after the turn, so that the frame examined below was composed with it.
        canvas.stillImageCaptured(picture);
        const QImage shown = canvas.copyDisplayImage();
        QCOMPARE(shown.size(), QSize(1280, 720));
        // 720 x 1280 scaled by 0.5625 is 405 x 720, centred from column 437.
        QCOMPARE(shown.pixel(436, 360), qRgb(0, 0, 0));
        QCOMPARE(shown.pixel(437, 0), qRgb(200, 10, 10));
        QCOMPARE(shown.pixel(841, 719), qRgb(200, 10, 10));
        // The right bar starts at 437 + 405 = 842. The 875 spare columns cannot be halved evenly,
        // so it is 438 wide against 437 on the left.
        QCOMPARE(shown.pixel(842, 360), qRgb(0, 0, 0));
    }
};

// Creates the application object before the slots run, which painting text needs.
QTEST_MAIN(tst_Composition)
#include "tst_Composition.moc"
