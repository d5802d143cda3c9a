/*
 * Builds folders of small generated pictures, opens them through a PhotographSource and checks
 * which tiles the thumbnail strip shows, where they stand, which is marked and in what order their
 * pictures are decoded. Selecting, sliding and resizing change the first visible tile, and the
 * tests compare the result as a map from tile index to x. Decoding runs on the loader's own
 * thread, so tests wait for it with QTRY_VERIFY and watch it through direct connections whose
 * shared data is locked or atomic. A test that leaves a pass unfinished clears the tiles before
 * its local variables go.
 */
#include "HorizontalSlider.h"
#include "ImageCanvas.h"
#include "PhotographSource.h"
#include "PictureFiles.h"
#include "TestHome.h"
#include "ThumbnailButton.h"
#include "ThumbnailLoader.h"
#include "ThumbnailWidget.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <mutex>

using namespace PictureFiles;

namespace {

// Index of every shown tile to its x.
using TileRow = QMap<int, int>;

// A folder of count small pictures, p0000.png, p0001.png, ...
struct Folder
{
    // The files vanish with this object, so tests declare the folder before the strip that reads
    // it, and the strip is destroyed first.
    QTemporaryDir dir;
    explicit Folder(int count, QColor color = Qt::red)
    {
        // The picture is encoded once and the same bytes are written under every name, which keeps
        // a folder of 2000 files cheap.
        const QByteArray bytes = encode(halves(128, 72, color, color), "PNG");
        for (int i = 0; i < count; ++i)
            writeBytes(name(i), bytes);
    }
    // Four digits with leading zeros make name order equal index order: 7 gives p0007.png, whereas
    // without zeros p10 would sort before p2.
    QString name(int i) const { return dir.filePath(QString("p%1.png").arg(i, 4, 10, QChar('0'))); }
    QString fileName(int i) const { return QFileInfo(name(i)).fileName(); }
};

// The strip as the main window builds it: over the photograph canvas, with
// the scroll bar beside it.
struct Strip
{
    // The order of these members matters. Each is built from those above it, and the strip is
    // destroyed before the canvas that is its parent, so the canvas never tries to delete a member
    // as its child.
    ImageCanvas canvas;
    PhotographSource source{&canvas};
    HorizontalSlider slider{QImage()};
    ThumbnailWidget strip{&source, &slider, &canvas};

    explicit Strip(int width)
    {
        canvas.resize(qMax(width, 100), 300);
        slider.resize(400, 12);
        strip.setGeometry(0, 0, width, 60);
    }
    bool open(const Folder &folder, int picked)
    {
        return source.openFolder(QDir(folder.dir.path()), folder.fileName(picked));
    }
    // The x of every shown tile by index; tiles not shown are left out.
    TileRow shownTiles() const
    {
        TileRow shown;
        const auto &tiles = strip.tileList();
        // isVisibleTo asks whether the tile would show if the strip did. Most tests never show the
        // canvas, and plain isVisible would then be false for every tile.
        for (int i = 0; i < tiles.size(); ++i)
            if (tiles.at(i)->isVisibleTo(&strip)) {
                shown.insert(i, tiles.at(i)->x());
                if (tiles.at(i)->y() != 5)
                    qWarning("tile %d at y %d", i, tiles.at(i)->y());
            }
        return shown;
    }
    // Gives the first marked tile, or -1 when none is marked.
    int checkedTile() const
    {
        const auto &tiles = strip.tileList();
        for (int i = 0; i < tiles.size(); ++i)
            if (tiles.at(i)->isChecked())
                return i;
        return -1;
    }
};

// Tiles stand 66 px apart, so row(3, 5, 45) means tiles 3 to 7 at x 45, 111, 177, 243 and 309.
TileRow row(int first, int count, int left)
{
    TileRow shown;
    for (int j = 0; j < count; ++j)
        shown.insert(first + j, left + j * 66);
    return shown;
}

// The indexes a loader hands over, in order, from its thread.
struct LoadLog
{
    // Guards the list, which the loader's thread appends to while the test thread reads it.
    std::mutex guard;
    QVector<int> order;
    explicit LoadLog(ThumbnailLoader *loader)
    {
        // The direct connection runs the lambda on the thread that emits, so the list has the
        // order of loading without any event loop in between. The lambda holds a bare pointer to
        // this log, so the loader must be stopped or idle before the log is destroyed.
        QObject::connect(
            loader, &ThumbnailLoader::thumbnailLoaded, loader,
            [this](int, int index) {
                std::lock_guard<std::mutex> lock(guard);
                order << index;
            },
            Qt::DirectConnection);
    }
    QVector<int> loaded()
    {
        std::lock_guard<std::mutex> lock(guard);
        // A deep copy: a shared one would be detached from the loader's thread.
        return QVector<int>(order.cbegin(), order.cend());
    }
};

// Grabbing renders the tile by itself, so this also works for tiles that are not on the screen.
QRgb tilePixel(ThumbnailButton *tile, QPoint at)
{
    return tile->grab().toImage().pixel(at);
}

} // namespace

class tst_ThumbnailWidget : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    // The expected rows follow from 66 px for each tile and 90 px kept free in all. 420 - 90 = 330
    // holds exactly five tiles, and the 90 px left over put the first at x 45. 155 - 90 = 65 is
    // one pixel short of a tile, while 156 just fits one. Seven tiles in 1283 px leave 821, whose
    // half is rounded down to 410.
    void layout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("picked");
        QTest::addColumn<TileRow>("shown");
        QTest::newRow("420 px, 10 pictures: 5 tiles from x 45") << 420 << 10 << 0 << row(0, 5, 45);
        QTest::newRow("420 px, 3 pictures: 3 tiles from x 111") << 420 << 3 << 0 << row(0, 3, 111);
        QTest::newRow("155 px: no tile") << 155 << 10 << 2 << TileRow();
        QTest::newRow("156 px: one tile") << 156 << 10 << 2 << row(2, 1, 45);
        QTest::newRow("10 px: no tile") << 10 << 4 << 3 << TileRow();
        QTest::newRow("1283 px, 7 pictures: all") << 1283 << 7 << 6 << row(0, 7, 410);
    }
    void layout()
    {
        QFETCH(int, width);
        QFETCH(int, pictures);
        QFETCH(int, picked);
        QFETCH(TileRow, shown);
        Folder folder(pictures);
        Strip s(width);
        QVERIFY(s.open(folder, picked));
        QCOMPARE(s.shownTiles(), shown);
        // The shown picture's tile is marked even when it is not on view.
        QCOMPARE(s.checkedTile(), picked);
        // Every picture has a tile, including those scrolled out of view or without room.
        QCOMPARE(s.strip.tileList().size(), pictures);
    }

    void selectingScrollsTheStrip()
    {
        Folder folder(10);
        Strip s(420);
        QVERIFY(s.open(folder, 0));
        // The strip scrolls no further than it must. Tile 7 comes in at the right end, so the
        // first tile becomes 3. Going back to 1 then puts that tile at the left end.
        s.source.selectPhotograph(7);
        QCOMPARE(s.shownTiles(), row(3, 5, 45));
        QCOMPARE(s.checkedTile(), 7);
        s.source.selectPhotograph(1);
        QCOMPARE(s.shownTiles(), row(1, 5, 45));
        QCOMPARE(s.checkedTile(), 1);
    }

    void sliderScrollsTheStrip()
    {
        Folder folder(10);
        Strip s(420);
        QVERIFY(s.open(folder, 0));
        // Range 0..5 over a 400 px bar: the right end is the last value.
        QTest::mouseClick(&s.slider, Qt::LeftButton, {}, QPoint(399, 6));
        QCOMPARE(s.shownTiles(), row(5, 5, 45));
        QTest::mouseClick(&s.slider, Qt::LeftButton, {}, QPoint(0, 6));
        QCOMPARE(s.shownTiles(), row(0, 5, 45));
    }

    void clickingATileShowsItsPicture()
    {
        Folder folder(10);
        Strip s(420);
        QVERIFY(s.open(folder, 0));
        QSignalSpy changed(&s.source, &PhotographSource::photographChanged);
        QTest::mouseClick(s.strip.tileList().at(3), Qt::LeftButton);
        // One click must report one change, carrying the index of the picture and not its place in
        // the view.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 3);
        QCOMPARE(s.checkedTile(), 3);
        // Clicking the marked tile keeps it marked.
        QTest::mouseClick(s.strip.tileList().at(3), Qt::LeftButton);
        QCOMPARE(s.checkedTile(), 3);
    }

    void smallerFolderAfterAScrolledLargerOne()
    {
        Folder large(100);
        Folder small(10, Qt::blue);
        Strip s(420);
        QVERIFY(s.open(large, 99));
        QCOMPARE(s.shownTiles(), row(95, 5, 45));
        // Holds the row as it was when the folder was reported open, before the picked picture
        // scrolled into view. The old first tile, 95, is out of range for ten pictures and is
        // brought down to 10 - 5 = 5. Picking picture 2 then scrolls on to 2.
        TileRow afterReload;
        connect(&s.source, &PhotographSource::folderOpened, this,
                [&] { afterReload = s.shownTiles(); });
        QVERIFY(s.open(small, 2));
        QCOMPARE(afterReload, row(5, 5, 45));
        QCOMPARE(s.shownTiles(), row(2, 5, 45));
        QCOMPARE(s.checkedTile(), 2);
        // The last tile is out of view, so its picture proves that loading goes on past the
        // visible ones.
        QTRY_VERIFY(s.strip.tileList().at(9)->hasThumbnail());
    }

    // The last picture is picked, so ten pictures at 420 px begin with first tile 5. At 1000 px
    // there is room for 13 tiles, and the strip must go back to 0 rather than leave a gap. At 0 px
    // no tile fits and the first stays 5.
    void resizingFitsTilesAsAFreshLayout_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("first");
        QTest::newRow("3 pictures, 420 to 300 px") << 3 << 420 << 300 << 0;
        QTest::newRow("10 pictures, 420 to 1000 px: first back to 0") << 10 << 420 << 1000 << 0;
        QTest::newRow("10 pictures, 1000 to 200 px") << 10 << 1000 << 200 << 0;
        QTest::newRow("10 pictures, 420 to 0 px") << 10 << 420 << 0 << 5;
    }
    void resizingFitsTilesAsAFreshLayout()
    {
        QFETCH(int, pictures);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, first);
        Folder folder(pictures);
        Strip resized(from);
        resized.canvas.show(); // hidden widgets get their resize event only when shown
        QVERIFY(resized.open(folder, pictures - 1));
        resized.strip.resize(to, 60);
        QCOMPARE(resized.strip.firstVisible(), first);
        // As many tiles, at the same places, as in a strip opened at that width.
        Strip fresh(to);
        QVERIFY(fresh.open(folder, pictures - 1));
        // Only the x values are compared, because the indexes may differ: shrinking from 1000 to
        // 200 px keeps tile 0 in view, while a fresh strip scrolls to the picked tile 9.
        QCOMPARE(resized.shownTiles().values(), fresh.shownTiles().values());
    }

    void tilesShowTheirPictures()
    {
        QTemporaryDir dir;
        // The letters in front fix the order of the tiles: the good picture is tile 0 and the four
        // that must stay black are tiles 1 to 4.
        writeBytes(dir.filePath("a-wide.jpg"), encode(halves(1280, 720, Qt::red, Qt::red), "JPG"));
        writeBytes(dir.filePath("b-bomb.png"), pngBomb(50000, 50000));
        writeBytes(dir.filePath("c-text.jpg"), "no picture here");
        writeBytes(dir.filePath("d-empty.png"), {});
        writeBytes(dir.filePath("e-cut.jpg"),
                   encode(halves(1280, 720, Qt::red, Qt::red), "JPG").left(500));
        Strip s(420);
        QVERIFY(s.source.openFolder(QDir(dir.path()), "a-wide.jpg"));
        const auto &tiles = s.strip.tileList();
        // All five tiles are in view and load from left to right, so the last one is waited for.
        // Its file is cut short, so a file without a usable picture must still count as loaded, or
        // this would time out.
        QTRY_VERIFY(tiles.at(4)->hasThumbnail());
        // 56x31 centred: rows 9 to 39 hold the picture, black above and below.
        const QRgb inside = tilePixel(tiles.at(0), QPoint(28, 25));
        // JPEG does not keep colours exactly, so the red is checked with limits. The black bars
        // are painted and can be compared exactly.
        QVERIFY(qRed(inside) > 200 && qGreen(inside) < 60);
        QCOMPARE(tilePixel(tiles.at(0), QPoint(28, 5)), qRgb(0, 0, 0));
        for (int i = 1; i < 5; ++i)
            QCOMPARE(tilePixel(tiles.at(i), QPoint(28, 25)), qRgb(0, 0, 0));
    }

    // The marked state wins over hovering, and hovering over the plain state: red, then white,
    // then gray. The points (1, 1) and (54, 48) lie in the border at opposite corners of the 56 x
    // 50 tile, and (3, 3) is already picture.
    void borderFollowsTheTileState()
    {
        ThumbnailButton tile;
        tile.setThumbnail(halves(56, 50, Qt::blue, Qt::blue));
        QCOMPARE(tilePixel(&tile, QPoint(1, 1)), QColor(Qt::gray).rgb());
        QCOMPARE(tilePixel(&tile, QPoint(54, 48)), QColor(Qt::gray).rgb());
        QCOMPARE(tilePixel(&tile, QPoint(3, 3)), QColor(Qt::blue).rgb());
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&tile, &enter);
        QCOMPARE(tilePixel(&tile, QPoint(1, 1)), QColor(Qt::white).rgb());
        tile.setChecked(true);
        QCOMPARE(tilePixel(&tile, QPoint(1, 1)), QColor(Qt::red).rgb());
        tile.setChecked(false);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&tile, &leave);
        QCOMPARE(tilePixel(&tile, QPoint(1, 1)), QColor(Qt::gray).rgb());
    }

    // Entering the mode lists the folder again; files that did not change keep
    // their tiles and pictures, and only new or changed files are decoded.
    void reenteringTheModeKeepsTheThumbnails()
    {
        Folder folder(12);
        Strip s(420);
        auto *loader = s.strip.findChild<ThumbnailLoader *>();
        QVERIFY(s.open(folder, 3));
        // The first pass must be over and its queued pictures delivered before the log is
        // attached, or they would be mistaken for new decoding.
        QTRY_VERIFY(!loader->isRunning() && s.strip.tileList().last()->hasThumbnail());
        QCoreApplication::processEvents();
        const QList<ThumbnailButton *> tiles = s.strip.tileList();
        LoadLog log(loader);

        s.source.resumeCapture();
        // The list holds pointers, so equality means that the very same tile objects were kept,
        // not equal ones built anew.
        QCOMPARE(s.strip.tileList(), tiles);
        QVERIFY(!loader->isRunning());
        QVERIFY(log.loaded().isEmpty());
        s.canvas.stopRefresh();

        // One picture edited in place, one added.
        QVERIFY(writeBytes(folder.name(5), encode(halves(128, 72, Qt::blue, Qt::blue), "PNG")));
        QFile edited(folder.name(5));
        // Opening for reading and writing lets the time be set without emptying the file. The time
        // is put 60 s ahead so that the edit differs from the old one even on a file system with
        // coarse time stamps.
        QVERIFY(edited.open(QIODevice::ReadWrite));
        QVERIFY(edited.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                   QFileDevice::FileModificationTime));
        edited.close();
        QVERIFY(writeBytes(folder.name(12), encode(halves(128, 72, Qt::red, Qt::red), "PNG")));
        s.source.resumeCapture();
        QCOMPARE(s.strip.tileList().size(), 13);
        QTRY_VERIFY(!loader->isRunning());
        QCoreApplication::processEvents();
        QVector<int> decoded = log.loaded();
        // Loading order depends on what is in view, and here only the set of decoded files
        // matters.
        std::sort(decoded.begin(), decoded.end());
        QCOMPARE(decoded, QVector<int>({5, 12}));
        for (ThumbnailButton *tile : s.strip.tileList())
            QVERIFY(tile->hasThumbnail());
        // PNG keeps colours exactly, so these can be compared as they are. Tile 4 shows that a
        // neighbour of the edited picture kept its own.
        QCOMPARE(QColor(tilePixel(s.strip.tileList().at(5), QPoint(28, 25))), QColor(Qt::blue));
        QCOMPARE(QColor(tilePixel(s.strip.tileList().at(4), QPoint(28, 25))), QColor(Qt::red));
    }

    // A large folder opened near its end: the tiles in view come first, then
    // their neighbours.
    void tilesInViewLoadFirst()
    {
        Folder folder(2000);
        Strip s(420); // five tiles in view
        LoadLog log(s.strip.findChild<ThumbnailLoader *>());
        QVERIFY(s.open(folder, 1990));
        QCOMPARE(s.shownTiles(), row(1986, 5, 45));
        QTRY_VERIFY(log.loaded().size() >= 7);
        // Stops the loader while the log still exists, since most of the 2000 pictures are not
        // decoded yet.
        s.strip.clearTiles();
        // After the five tiles in view the nearest one on the right comes first, then the nearest
        // on the left.
        QCOMPARE(log.loaded().mid(0, 7), QVector<int>({1986, 1987, 1988, 1989, 1990, 1991, 1985}));
    }

    void clearingStopsARunningPass()
    {
        // 500 photographs big enough that the whole pass takes a while.
        QTemporaryDir dir;
        const QByteArray jpeg = encode(halves(1600, 1200, Qt::red, Qt::blue), "JPG");
        for (int i = 0; i < 500; ++i)
            writeBytes(dir.filePath(QString("p%1.jpg").arg(i, 3, 10, QChar('0'))), jpeg);
        Strip s(420);
        auto *loader = s.strip.findChild<ThumbnailLoader *>();
        // Atomic because the direct connection counts on the loader's thread while the test thread
        // reads.
        std::atomic<int> loaded{0};
        connect(
            loader, &ThumbnailLoader::thumbnailLoaded, this, [&] { ++loaded; },
            Qt::DirectConnection);
        QVERIFY(s.source.openFolder(QDir(dir.path()), "p000.jpg"));
        // At least one picture must have arrived, or the stop would be tested on a pass that had
        // not begun.
        QTRY_VERIFY(loaded > 0);
        s.strip.clearTiles();
        // No waiting here: clearTiles may return only once the thread has ended. A count below 500
        // then shows that the pass was cut off and did not simply finish.
        QVERIFY(!loader->isRunning());
        QVERIFY(loaded < 500);
        QVERIFY(s.strip.tileList().isEmpty());
        // The tiles must be gone at once, not deleted later by the event loop.
        QVERIFY(s.strip.findChildren<ThumbnailButton *>().isEmpty());
        // Pictures of the stopped pass still queued go nowhere.
        QCoreApplication::processEvents();
        // A new pass starts cleanly after a stopped one.
        s.strip.reload();
        QCOMPARE(s.strip.tileList().size(), 500);
        // The counter is destroyed before the strip, so the new pass has to be stopped while the
        // counter still exists.
        s.strip.clearTiles();
    }
};

QTEST_MAIN(tst_ThumbnailWidget)
#include "tst_ThumbnailWidget.moc"
