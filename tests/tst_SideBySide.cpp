#include "CanvasMouse.h"
#include "Config.h"
#include "DrawTool.h"
#include "ImageCanvas.h"
#include "KeyPresses.h"
#include "PictureFiles.h"
#include "SideBySide.h"
#include "SideBySideToolWindow.h"
#include "TestHome.h"
#include "WindowRig.h"

#include <QDir>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// The mean difference per colour channel: a JPEG is never pixel-exact.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = rgb(a);
    const QImage y = rgb(b);
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column)
            sum += qAbs(qRed(p[column]) - qRed(q[column])) +
                   qAbs(qGreen(p[column]) - qGreen(q[column])) +
                   qAbs(qBlue(p[column]) - qBlue(q[column]));
    }
    return double(sum) / (3.0 * x.width() * x.height());
}

} // namespace

// Side by side in the real window over the simulated camera: the snapshot of
// both panes against the panes' own pictures, each pane's own view, drawings
// and history, and the single view's layout coming back.
class tst_SideBySide : public QObject, private KeyPresses
{
    Q_OBJECT
    TestHome home;
    QTemporaryDir folders;

    static SideBySide *pairOf(WindowRig &rig) { return rig.child<SideBySide>("sideBySide"); }
    QStringList snapshots() const
    {
        return QDir(folders.filePath("shots")).entryList({"*.jpg"}, QDir::Files);
    }
    // A streaming camera, frozen so that the live pane's picture holds still.
    static bool openFrozen(WindowRig &rig)
    {
        if (!showActive(rig.window.get()) || !rig.openCamera() || !rig.waitForFrames(5))
            return false;
        key(rig.window.get(), Qt::Key_F);
        return rig.window->currentCanvas()->isFrozen() && rig.waitForFrames(3);
    }
    // A red stroke across the middle of a pane, drawn with the pen chosen.
    static void stroke(ImageCanvas *pane)
    {
        const int y = pane->height() / 2;
        drag(*pane, {QPoint(pane->width() / 4, y), QPoint(pane->width() / 2, y + 10),
                     QPoint(pane->width() * 3 / 4, y)});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(folders.filePath("shots")));
        Config::instance()->setSnapshotPath(folders.filePath("shots"));
        Config::instance()->setSnapshotMode(0);
        QVERIFY(PictureFiles::writeBytes(
            folders.filePath("model.png"),
            PictureFiles::encode(PictureFiles::halves(401, 300, Qt::green, Qt::yellow), "PNG")));
    }

    void snapshotIsBothPanesInARow_data()
    {
        QTest::addColumn<QString>("photograph");
        QTest::newRow("frozen copy, same height") << QString();
        QTest::newRow("photograph 401x300, scaled to 720 rows") << "model.png";
    }
    void snapshotIsBothPanesInARow()
    {
        QFETCH(QString, photograph);
        WindowRig rig(true);
        QVERIFY(openFrozen(rig));
        SideBySide *pair = pairOf(rig);
        ImageCanvas *live = pair->livePane();
        ImageCanvas *compare = pair->comparePane();
        if (photograph.isEmpty())
            key(rig.window.get(), Qt::Key_K);
        else
            QVERIFY(chooseInFileDialog(folders.filePath(photograph), [&] {
                emit rig.panelButton("Freeze")->hold();
                auto *popup = rig.window->findChild<SideBySideToolWindow *>();
                QVERIFY(popup && popup->isVisible());
                rig.button([](ImageButton *b) { return b->text() == "Photograph…"; })->click();
            }));
        QVERIFY(pair->isOn());
        QTRY_COMPARE_WITH_TIMEOUT(compare->copyDisplayImage().height(),
                                  photograph.isEmpty() ? 720 : 300, 20000);
        // A drawing and a zoom on the right pane only.
        const QImage copied = compare->copyDisplayImage();
        live->penColor = Qt::red;
        live->lineWidth = 6;
        stroke(compare);
        key(rig.window.get(), Qt::Key_Plus);
        QTRY_VERIFY_WITH_TIMEOUT(compare->copyDisplayImage() != copied, 20000);
        QTest::qWait(200); // a few refreshes of the still pane

        const QImage left = live->copyDisplayImage();
        const QImage right = compare->copyDisplayImage();
        const int height = std::max(left.height(), right.height());
        const QImage scaled = right.height() == height
                                  ? right
                                  : right.scaledToHeight(height, Qt::SmoothTransformation);
        const QImage shown = pair->shownPicture();
        QCOMPARE(shown.size(), QSize(left.width() + scaled.width(), height));
        QCOMPARE(rgb(shown.copy(0, 0, left.width(), height)), rgb(left));
        QCOMPARE(rgb(shown.copy(left.width(), 0, scaled.width(), height)), rgb(scaled));

        rig.panelButton("Take snapshot")->click();
        QCOMPARE(snapshots().size(), 1);
        const QImage written(QDir(folders.filePath("shots")).filePath(snapshots().first()));
        QVERIFY(QFile::remove(QDir(folders.filePath("shots")).filePath(snapshots().first())));
        QCOMPARE(written.size(), shown.size());
        // JPEG at the writer's quality: a few levels off on average, where a
        // swapped or misplaced pane is off by tens.
        QVERIFY2(meanDifference(written, shown) < 3.0,
                 qPrintable(QString::number(meanDifference(written, shown))));
    }

    // Each pane keeps its own zoom, drawings and history; the pen follows the
    // pane pressed; undo acts on the active pane.
    void panesKeepTheirOwnViewAndDrawings()
    {
        WindowRig rig(true);
        QVERIFY(openFrozen(rig));
        QWidget *w = rig.window.get();
        SideBySide *pair = pairOf(rig);
        ImageCanvas *live = pair->livePane();
        ImageCanvas *compare = pair->comparePane();
        key(w, Qt::Key_R); // the camera's pane turned: the copy is turned as well
        key(w, Qt::Key_K);
        QCOMPARE(compare->viewState().rotation, 1);
        QCOMPARE(rig.window->currentCanvas(), live);
        live->penColor = Qt::red;
        live->lineWidth = 6;
        QTest::qWait(200);
        const QImage leftBefore = live->copyDisplayImage();
        const QImage rightBefore = compare->copyDisplayImage();

        // The press that draws makes the right pane active, with the left's pen.
        stroke(compare);
        QCOMPARE(rig.window->currentCanvas(), compare);
        QCOMPARE(compare->tool, int(TOOL_FREEHAND));
        QCOMPARE(compare->penColor, QColor(Qt::red));
        QTRY_VERIFY_WITH_TIMEOUT(compare->copyDisplayImage() != rightBefore, 20000);
        const double liveZoom = live->viewState().zoomFactor;
        key(w, Qt::Key_Plus);
        QVERIFY(compare->viewState().zoomFactor > liveZoom);
        QCOMPARE(live->viewState().zoomFactor, liveZoom);
        QTest::qWait(200);
        QCOMPARE(live->copyDisplayImage(), leftBefore);

        // Undo acts on the right pane only: its zoom stays, its stroke goes.
        const ViewTransform zoomed = compare->viewState();
        key(w, int(Qt::CTRL | Qt::Key_Z));
        key(w, Qt::Key_0);
        QTRY_COMPARE_WITH_TIMEOUT(compare->copyDisplayImage(), rightBefore, 20000);
        QVERIFY(zoomed.zoomFactor > compare->viewState().zoomFactor);

        // Back on the left, a stroke there is undone there.
        stroke(live);
        QCOMPARE(rig.window->currentCanvas(), live);
        QTRY_VERIFY_WITH_TIMEOUT(live->copyDisplayImage() != leftBefore, 20000);
        QCOMPARE(compare->copyDisplayImage(), rightBefore);
        key(w, int(Qt::CTRL | Qt::Key_Z));
        QTRY_COMPARE_WITH_TIMEOUT(live->copyDisplayImage(), leftBefore, 20000);

        // Freeze acts on the camera's pane even while the other is active.
        stroke(compare);
        key(w, int(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(rig.window->currentCanvas(), compare);
        QVERIFY(rig.panelButton("Freeze")->isChecked());
        key(w, Qt::Key_F);
        QVERIFY(!live->isFrozen());
        QVERIFY(!compare->isFrozen());

        // A fresh copy starts at the whole picture, without the drawings or their history.
        stroke(compare);
        key(w, Qt::Key_Plus);
        key(w, Qt::Key_K);
        key(w, Qt::Key_K);
        QVERIFY(pair->isOn());
        QCOMPARE(compare->viewState().zoomFactor, liveZoom);
        QCOMPARE(compare->viewState().rotation, 1);
        QVERIFY(!compare->undo());
    }

    // Off, the camera's canvas is where it always was; on, the panes share
    // the page; the state outlasts a visit to another mode.
    void singleViewRestoresTheLayout()
    {
        WindowRig rig;
        QVERIFY(showActive(rig.window.get()));
        QWidget *w = rig.window.get();
        SideBySide *pair = pairOf(rig);
        ImageCanvas *live = pair->livePane();
        ImageCanvas *compare = pair->comparePane();
        auto *display = rig.window->findChild<QStackedWidget *>();
        const QRect single = live->geometry();
        QCOMPARE(single, QRect(QPoint(), display->size()));
        QCOMPARE(live->mapTo(w, QPoint()), display->pos());

        key(w, Qt::Key_K);
        QVERIFY(compare->isVisible());
        QCOMPARE(live->width() + compare->width() + 4 * SideBySide::Marker + SideBySide::Divider,
                 display->width());
        QCOMPARE(compare->geometry().right() + SideBySide::Marker, display->width() - 1);

        key(w, int(Qt::CTRL | Qt::Key_2));
        QVERIFY(!compare->isVisible());
        key(w, Qt::Key_K); // nothing outside Live mode
        key(w, int(Qt::CTRL | Qt::Key_1));
        QVERIFY(pair->isOn() && compare->isVisible());
        QCOMPARE(rig.window->currentCanvas(), live);

        key(w, Qt::Key_F11);
        QTRY_VERIFY(rig.window->isFullScreen());
        QVERIFY(live->isVisible() && compare->isVisible());
        key(w, Qt::Key_F11);
        QTRY_VERIFY(!rig.window->isFullScreen());

        key(w, Qt::Key_K);
        QVERIFY(!pair->isOn() && !compare->isVisible());
        QTRY_COMPARE(live->geometry(), single);
    }

    // A file that is no picture is told, and the single view stays.
    void unreadablePhotographIsTold()
    {
        QVERIFY(PictureFiles::writeBytes(folders.filePath("broken.jpg"), "no picture"));
        WindowRig rig;
        QVERIFY(showActive(rig.window.get()));
        QVERIFY(chooseInFileDialog(folders.filePath("broken.jpg"), [&] {
            emit rig.panelButton("Freeze")->hold();
            rig.button([](ImageButton *b) { return b->text() == "Photograph…"; })->click();
        }));
        QCOMPARE(rig.notice(), QString("The picture broken.jpg could not be read."));
        QVERIFY(!pairOf(rig)->isOn());
    }
};

QTEST_MAIN(tst_SideBySide)
#include "tst_SideBySide.moc"
