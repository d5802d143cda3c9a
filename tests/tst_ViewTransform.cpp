/*
 * Checks the arithmetic of zoom, pan and quarter turns, first on bare ViewTransform values and
 * then through an ImageCanvas that is never shown. The bare views come from the frame helper, and
 * their output has the size of the unturned frame, so a landscape frame turned on its side fits
 * only at a zoom below 1. Pan counts in zoomed pixels, while crop rectangles count in pixels of
 * the turned picture.
 */
#include "ImageCanvas.h"
#include "TestHome.h"
#include "ViewTransform.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <climits>
#include <cmath>

namespace {

ViewTransform frame(int width, int height, int rotation = 0)
{
    // The size is written straight into the fields, so reclamp() runs before the turns that work
    // on that size. The rotation counts quarter turns: 1 makes 1280 x 720 into 720 x 1280.
    ViewTransform view;
    view.frameWidth = width;
    view.frameHeight = height;
    view.reclamp();
    for (int r = 0; r < rotation; ++r)
        view.rotate();
    return view;
}

} // namespace

class tst_ViewTransform : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    void fitLevelFollowsTheOrientation()
    {
        QCOMPARE(frame(1280, 720).fitZoom(), 1.0);
        // Turned, the frame is 720 x 1280 in an output of 1280 x 720, so the height decides: 720 /
        // 1280 = 0.5625.
        QCOMPARE(frame(1280, 720, 1).fitZoom(), 0.5625);
        QCOMPARE(frame(1280, 720, 1).zoomFactor, 0.5625); // a turn at zoom 1 shows it all
        QCOMPARE(frame(720, 1280, 1).fitZoom(), 0.5625);
    }

    void zoomStepsAndTheirLimits()
    {
        ViewTransform view = frame(1280, 720, 1);
        QList<double> in;
        while (view.zoomIn())
            in << view.zoomFactor;
        // The first step from 0.5625 lands on 1, not on 1.5625, and the steps are whole from
        // there. The loop ends because zoomIn() returns false at 8.
        QCOMPARE(in, (QList<double>{1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(view.zoomFactor, 8.0); // zoomIn at 8 does nothing
        QList<double> out;
        for (int i = 0; i < 9; ++i) {
            view.zoomOut();
            out << view.zoomFactor;
        }
        QCOMPARE(out, (QList<double>{7, 6, 5, 4, 3, 2, 1, 0.5625, 0.5625}));

        ViewTransform upright = frame(1280, 720);
        upright.zoomOut();
        QCOMPARE(upright.zoomFactor, 1.0);
    }

    void firstStepInFromATurnedFitShowsTheTop()
    {
        ViewTransform view = frame(1280, 720, 1);
        QVERIFY(view.zoomIn());
        QCOMPARE(view.zoomFactor, 1.0);
        // Centring would give a vertical pan of (1280 - 720) / 2 = 280, but this step starts at
        // the top. The crop is only 720 wide because the turned picture is narrower than the
        // output.
        QCOMPARE(QPoint(view.panX, view.panY), QPoint(0, 0));
        QCOMPARE(view.cropRect(), QRect(0, 0, 720, 720));
    }

    void panStopsOneZoomedPixelShortOfTheEdge()
    {
        ViewTransform view = frame(1280, 720);
        view.setZoom(view.viewCentre(), 2);
        view.setPan(INT_MAX, INT_MAX);
        // At zoom 2 the picture is 2560 x 1440, which leaves 1280 and 720 beyond the output; the
        // limit is one less on each axis.
        QCOMPARE(QPoint(view.panX, view.panY), QPoint(1279, 719));
        view.setPan(-5, -5);
        QCOMPARE(QPoint(view.panX, view.panY), QPoint(0, 0));
        view.zoomReset();
        view.setPan(300, 300);
        QCOMPARE(QPoint(view.panX, view.panY), QPoint(0, 0)); // at the fit level
    }

    void zoomKeepsTheCentre()
    {
        ViewTransform view = frame(1280, 720);
        view.setZoom(view.viewCentre(), 2);
        QCOMPARE(QPoint(view.panX, view.panY), QPoint(640, 360)); // the middle quarter
        QCOMPARE(view.cropRect(), QRect(320, 180, 640, 360));
    }

    void quarterTurnsKeepTheCentreAndComeBack()
    {
        ViewTransform view = frame(1280, 720);
        view.setZoom(view.viewCentre(), 2); // the middle, so no turn runs into an edge
        const ViewTransform start = view;
        for (int turn = 0; turn < 4; ++turn) {
            const QPointF before = view.viewCentre();
            const double z = view.zoomFactor;
            view.rotate();
            // A clockwise turn takes (x, y) to (height - 1 - y, x), worked out here in zoomed
            // pixels; the new width is the old height. On the first turn a centre at y 360 gives
            // (1440 - 720 - 1) / 2 = 359.5. The tolerance is one zoomed pixel.
            const QPointF expected((int(view.rotatedWidth() * z) - before.y() * z - 1) / z,
                                   before.x());
            QVERIFY(std::abs(view.viewCentre().x() - expected.x()) <= 1.0 / z);
            QVERIFY(std::abs(view.viewCentre().y() - expected.y()) <= 1.0 / z);
            QCOMPARE(view.zoomFactor, 2.0);
        }
        QCOMPARE(view.rotation, 0);
        QVERIFY(std::abs(view.panX - start.panX) <= 2 && std::abs(view.panY - start.panY) <= 2);

        ViewTransform one = frame(1280, 720);
        for (int turn = 0; turn < 4; ++turn)
            one.rotate();
        QCOMPARE(one.rotation, 0);
        QCOMPARE(one.zoomFactor, 1.0);
        QCOMPARE(QPoint(one.panX, one.panY), QPoint(0, 0));
    }

    void mappingsBetweenSpaces()
    {
        const QSize widget(1024, 640);
        const QSize shown(1280, 720); // scaled by 0.8 into 1024 x 576 at y 32
        QCOMPARE(ViewTransform::widgetToImage(widget, shown, {512, 320}), QPoint(640, 360));
        // This point lies in the bar above the picture, and the result is not clamped: (0 - 32) /
        // 0.8 = -40.
        QCOMPARE(ViewTransform::widgetToImage(widget, shown, {0, 0}), QPoint(0, -40));
        QCOMPARE(
            ViewTransform::outputToWidget(widget, shown, QRect(QPoint(0, 0), QPoint(1279, 719))),
            QRectF(0, 32, 1024, 576));

        ViewTransform zoomed = frame(1280, 720);
        zoomed.setZoom(zoomed.viewCentre(), 2);
        zoomed.setPan(100, 50);
        QCOMPARE(zoomed.outputToPicture({640, 360}, shown, {1280, 720}), QPoint(370, 205));

        // At the turned fit level the picture sits between bars from column 437.
        const ViewTransform turned = frame(1280, 720, 1);
        QCOMPARE(turned.outputToPicture({437, 0}, shown, {720, 1280}), QPoint(0, 0));
        // The picture is 720 x 0.5625 = 405 columns wide, so 841 is its last one. 404 / 0.5625 and
        // 719 / 0.5625 are cut down to 718 and 1278.
        QCOMPARE(turned.outputToPicture({841, 719}, shown, {720, 1280}), QPoint(718, 1278));
    }

    void emptyFrameKeepsEverythingDefined()
    {
        ViewTransform view = frame(0, 0);
        view.zoomIn();
        view.zoomOut();
        view.zoomOut();
        view.rotate();
        view.zoomReset();
        QVERIFY(std::isfinite(view.zoomFactor) && view.zoomFactor >= 1.0);
        QCOMPARE(QPoint(view.panX, view.panY), QPoint(0, 0));
        QCOMPARE(ViewTransform::widgetToImage({300, 200}, {0, 0}, {10, 10}), QPoint(-1, -1));
        QVERIFY(ViewTransform::outputToWidget({300, 200}, {0, 0}, QRect(0, 0, 5, 5)).isEmpty());
    }

    void handToolDragStopsAtTheEdge()
    {
        // The canvas is as large as the picture, so mouse positions need no scaling. One zoomIn()
        // leads to zoom 2, where the pan ends at 1279, 719.
        ImageCanvas canvas;
        canvas.resize(1280, 720);
        QImage picture(1280, 720, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        canvas.stillImageCaptured(picture);
        canvas.zoomIn();
        const auto send = [&](QEvent::Type type, QPoint at) {
            QMouseEvent event(type, at, Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&canvas, &event);
        };
        send(QEvent::MouseButtonPress, {600, 300});
        send(QEvent::MouseMove, {-4000, -4000});
        QCOMPARE(QPoint(canvas.viewState().panX, canvas.viewState().panY), QPoint(1279, 719));
        send(QEvent::MouseMove, {1000, 400});
        send(QEvent::MouseMove, {5000, 5000});
        QCOMPARE(QPoint(canvas.viewState().panX, canvas.viewState().panY), QPoint(0, 0));
        send(QEvent::MouseButtonRelease, {5000, 5000});
    }

    void frameSizeChangeKeepsTheTurnAndReappliesTheZoom()
    {
        ImageCanvas canvas;
        QImage picture(1280, 720, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        canvas.stillImageCaptured(picture);
        canvas.rotate();
        canvas.stillImageCaptured(QImage(640, 480, QImage::Format_RGB32));
        const ViewTransform view = canvas.viewState();
        QCOMPARE(view.rotation, 1);
        // The old level of 0.5625 is not kept: the new picture is 480 x 640 when turned and fits
        // at 480 / 640 = 0.75.
        QCOMPARE(view.zoomFactor, 0.75);
        QCOMPARE(QSize(view.frameWidth, view.frameHeight), QSize(640, 480));
    }
};

QTEST_MAIN(tst_ViewTransform)
#include "tst_ViewTransform.moc"
