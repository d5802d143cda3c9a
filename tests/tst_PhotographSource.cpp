/*
 * Opens temporary folders of generated pictures through a PhotographSource and checks which
 * picture reaches the canvas and which signals tell of it. Opening lists the folder and shows the
 * picked file; stepping, the slide show and entering the mode again then move the current index,
 * and photographChanged carries the new one. Each generated picture has its own width, so the
 * canvas itself tells which one it got. Slide show tests wait on the event loop with short
 * intervals, as its steps come from there.
 */
#include "CountingCanvas.h"
#include "PhotographSource.h"
#include "PictureFiles.h"
#include "TestHome.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace PictureFiles;

namespace {

// The first argument of every recorded signal, in the order they came.
QList<int> ids(const QSignalSpy &spy)
{
    QList<int> list;
    for (const QList<QVariant> &args : spy)
        list << args.at(0).toInt();
    return list;
}

} // namespace

class tst_PhotographSource : public QObject
{
    Q_OBJECT
    TestHome home;

    // A folder of pictures named as given, each of its own width (100 + 10 x
    // its position) so the canvas shows which one it got.
    static QString makeFolder(QTemporaryDir &dir, const QStringList &names)
    {
        // The width follows the place in `names`, not the sorted order, so the third name is 120
        // wide wherever it is listed. The bytes are PNG whatever the extension says.
        for (int i = 0; i < names.size(); ++i) {
            const QImage picture = halves(100 + 10 * i, 60, Qt::red, Qt::blue);
            writeBytes(dir.filePath(names.at(i)), encode(picture, "PNG"));
        }
        return dir.path();
    }

    // A canvas without a picture gives 0.
    static int shownWidth(ImageCanvas &canvas) { return canvas.copyDisplayImage().width(); }

private slots:
    void listsPicturesByCharacterCode()
    {
        QTemporaryDir dir;
        // Capitals have lower codes than small letters, so B.jpg comes before a.jpg and x.JPG is
        // last. Text, TIFF and hidden files are left out, as is a folder with a picture's name.
        makeFolder(dir, {"a.jpg", "B.jpg", "x.JPG", "c.jpeg", "d.png", "e.gif", "f.bmp",
                         "notes.txt", "g.tiff", ".hidden.jpg"});
        QDir(dir.path()).mkdir("folder.jpg");
        CountingCanvas canvas;
        PhotographSource source(&canvas);
        QVERIFY(source.openFolder(QDir(dir.path()), "a.jpg"));
        QStringList expected;
        for (const char *name : {"B.jpg", "a.jpg", "c.jpeg", "d.png", "e.gif", "f.bmp", "x.JPG"})
            expected << QDir(dir.path()).filePath(name);
        QCOMPARE(source.filePaths(), expected);
        QCOMPARE(source.currentIndex(), 1);
    }

    void openFolderShowsThePickedPicture()
    {
        QTemporaryDir dir;
        makeFolder(dir, {"p0.png", "p1.png", "p2.png"});
        CountingCanvas canvas;
        PhotographSource source(&canvas);
        QList<QString> order;
        // Both signals write into one list, because two separate spies would not show which came
        // first.
        connect(&source, &PhotographSource::folderOpened, [&] { order << "folderOpened"; });
        connect(&source, &PhotographSource::photographChanged,
                [&](int id) { order << QString("photographChanged %1").arg(id); });
        QSignalSpy done(&source, &PhotographSource::playDone);
        // Started before there is a folder, so that opening one has a slide show to stop.
        source.play();
        QVERIFY(source.openFolder(QDir(dir.path()), "p2.png"));
        // The strip rebuilds before the picture is announced; the slide show
        // stops without telling the control bar.
        QCOMPARE(order, QList<QString>({"folderOpened", "photographChanged 2"}));
        QVERIFY(!source.slideShowRunning());
        QCOMPARE(done.count(), 0);
        QCOMPARE(shownWidth(canvas), 120);
    }

    void openFolderRefusesWhatIsNotListed_data()
    {
        QTest::addColumn<QString>("name");
        // Names are matched exactly: P1.png is not taken for p1.png.
        QTest::newRow("name in another case") << "P1.png";
        QTest::newRow("file that is no picture type") << "notes.txt";
        QTest::newRow("missing file") << "gone.png";
    }
    void openFolderRefusesWhatIsNotListed()
    {
        QFETCH(QString, name);
        QTemporaryDir shown;
        QTemporaryDir other;
        makeFolder(shown, {"s0.png", "s1.png"});
        makeFolder(other, {"p0.png", "p1.png", "notes.txt"});
        CountingCanvas canvas;
        PhotographSource source(&canvas);
        // A folder is open first, so that a refusal can be seen to leave its list and index as
        // they were.
        QVERIFY(source.openFolder(QDir(shown.path()), "s1.png"));
        QSignalSpy changed(&source, &PhotographSource::photographChanged);
        QVERIFY(!source.openFolder(QDir(other.path()), name));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(source.count(), 2);
        QCOMPARE(source.filePaths().first(), QDir(shown.path()).filePath("s0.png"));
        QCOMPARE(source.currentIndex(), 1);
    }

    // A link to a pipe or a device is named like a picture, but opening it
    // waits for a writer or reads for ever.
    void linksToPipesAndDevicesAreNoPictures()
    {
        QTemporaryDir dir;
        makeFolder(dir, {"a.png", "c.png"});
        // The pipe's own name has no extension, so it is the link with a picture's name that puts
        // the check to the test.
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0644) == 0);
        QVERIFY(QFile::link(dir.filePath("pipe"), dir.filePath("b-pipe.jpg")));
        QVERIFY(QFile::link("/dev/zero", dir.filePath("b-zero.gif")));
        CountingCanvas canvas;
        PhotographSource source(&canvas);
        QVERIFY(!source.openFolder(QDir(dir.path()), "b-pipe.jpg"));
        QVERIFY(source.openFolder(QDir(dir.path()), "a.png"));
        QCOMPARE(source.filePaths(), QStringList({dir.filePath("a.png"), dir.filePath("c.png")}));
        // The links sort between a.png and c.png, so a step that reached one would hang here.
        // c.png was made second and is 110 wide.
        source.next();
        QCOMPARE(shownWidth(canvas), 110);
    }

    void previousAndNextStopAtTheEnds()
    {
        QTemporaryDir dir;
        makeFolder(dir, {"p0.png", "p1.png", "p2.png"});
        CountingCanvas canvas;
        PhotographSource source(&canvas);
        QVERIFY(source.openFolder(QDir(dir.path()), "p0.png"));
        QSignalSpy changed(&source, &PhotographSource::photographChanged);
        QSignalSpy done(&source, &PhotographSource::playDone);
        source.play();
        source.previous();
        QVERIFY(!source.slideShowRunning());
        source.next();
        source.next();
        source.next();
        // A step at either end stays put but is still announced: previous() at 0 gives 0, then
        // three steps forward from there give 1, 2 and 2 again.
        QCOMPARE(ids(changed), QList<int>({0, 1, 2, 2}));
        QCOMPARE(shownWidth(canvas), 120);
        // Stepping by hand stops the slide show without playDone, as opening a folder does.
        QCOMPARE(done.count(), 0);
    }

    void emptySourceDoesNothing()
    {
        CountingCanvas canvas;
        const QImage before = canvas.copyDisplayImage();
        PhotographSource source(&canvas);
        QSignalSpy changed(&source, &PhotographSource::photographChanged);
        source.next();
        source.previous();
        source.selectPhotograph(0);
        // Played twice, with the interval it starts with and with one of 10 ms, so that the second
        // wait leaves time for several steps if any were made.
        source.play();
        QTest::qWait(30);
        source.setInterval(10);
        source.play();
        QTest::qWait(50);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(canvas.copyDisplayImage(), before);
        QVERIFY(source.filePaths().isEmpty());
    }

    void slideShowWraps_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QList<int>>("expected");
        // Playing goes on from the picked picture, index 1, so the first step is 2 and the next
        // wraps to 0.
        QTest::newRow("from the last to the first")
            << QStringList{"p0.png", "p1.png", "p2.png"} << "p1.png" << QList<int>{2, 0, 1};
        QTest::newRow("one picture shown again at every step")
            << QStringList{"only.png"} << "only.png" << QList<int>{0, 0, 0};
    }
    void slideShowWraps()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, picked);
        QFETCH(QList<int>, expected);
        QTemporaryDir dir;
        makeFolder(dir, names);
        CountingCanvas canvas;
        PhotographSource source(&canvas);
        QVERIFY(source.openFolder(QDir(dir.path()), picked));
        QSignalSpy changed(&source, &PhotographSource::photographChanged);
        source.setInterval(20);
        source.play();
        // Handles events until enough steps have come. More may arrive before stop(), so only the
        // first ones are compared.
        QTRY_VERIFY(changed.count() >= expected.size());
        source.stop();
        QCOMPARE(ids(changed).mid(0, expected.size()), expected);
    }

    void intervalTakesEffectAtTheNextPlay()
    {
        QTemporaryDir dir;
        makeFolder(dir, {"p0.png", "p1.png"});
        CountingCanvas canvas;
        PhotographSource source(&canvas);
        QVERIFY(source.openFolder(QDir(dir.path()), "p0.png"));
        QSignalSpy changed(&source, &PhotographSource::photographChanged);
        QSignalSpy done(&source, &PhotographSource::playDone);
        source.setInterval(60000);
        source.play();
        // The running slide show keeps its 60 s, so nothing may change in the next 60 ms. Only the
        // second play() takes up the 10 ms.
        source.setInterval(10);
        QTest::qWait(60);
        QCOMPARE(changed.count(), 0);
        source.play();
        QTRY_VERIFY(changed.count() > 0);
        source.stop();
        QVERIFY(!source.slideShowRunning());
        // Here playDone does come, once, because stop() was called. The earlier play() on a
        // running show sent none.
        QCOMPARE(done.count(), 1);
    }

    void leavingTheModeKeepsTheSlideShowRunning()
    {
        QTemporaryDir dir;
        makeFolder(dir, {"p0.png", "p1.png"});
        CountingCanvas canvas;
        PhotographSource source(&canvas);
        QVERIFY(source.openFolder(QDir(dir.path()), "p0.png"));
        source.setInterval(10);
        source.play();
        source.pauseCapture();
        QCOMPARE(canvas.stops, 1);
        QVERIFY(source.slideShowRunning());
        // Created after the pause, so it counts only steps made since the mode was left.
        QSignalSpy changed(&source, &PhotographSource::photographChanged);
        QTRY_VERIFY(changed.count() > 0);
    }

    void enteringTheModeListsTheFolderAgain()
    {
        QTemporaryDir dir;
        makeFolder(dir, {"p0.png", "p1.png"});
        CountingCanvas canvas;
        PhotographSource source(&canvas);
        QVERIFY(source.openFolder(QDir(dir.path()), "p1.png"));
        // p1.png is the last, so next() stays on it and previous() moves to p0.png. The picture
        // shown and the one picked now differ.
        source.next();
        source.previous(); // now showing p0, picked was p1
        writeBytes(dir.filePath("a-added.png"), encode(halves(300, 60, Qt::red, Qt::blue), "PNG"));
        QSignalSpy changed(&source, &PhotographSource::photographChanged);
        source.resumeCapture();
        QCOMPARE(source.count(), 3);
        // The new file sorts first and moves p1.png from index 1 to 2. Entering the mode goes back
        // to the picked file, not to the one last shown.
        QCOMPARE(ids(changed), QList<int>({2}));
        QCOMPARE(shownWidth(canvas), 110);
        QCOMPARE(canvas.starts, 1);
    }

    void enteringTheModeAfterThePickedFileWentKeepsTheList_data()
    {
        QTest::addColumn<bool>("removeFolder");
        QTest::newRow("picked file deleted") << false;
        QTest::newRow("whole folder deleted") << true;
    }
    void enteringTheModeAfterThePickedFileWentKeepsTheList()
    {
        QFETCH(bool, removeFolder);
        QTemporaryDir dir;
        makeFolder(dir, {"p0.png", "p1.png", "p2.png"});
        CountingCanvas canvas;
        PhotographSource source(&canvas);
        QVERIFY(source.openFolder(QDir(dir.path()), "p1.png"));
        // Moves on to p2.png, so that the file removed below is the picked one and not the one on
        // the canvas.
        source.next();
        const QStringList before = source.filePaths();
        if (removeFolder)
            QVERIFY(QDir(dir.path()).removeRecursively());
        else
            QVERIFY(QFile::remove(dir.filePath("p1.png")));
        QSignalSpy changed(&source, &PhotographSource::photographChanged);
        source.resumeCapture();
        QCOMPARE(changed.count(), 0);
        // With the picked file gone the new listing is not taken over: the old list stays, paths
        // of deleted files included, and the canvas keeps its picture. The canvas is started all
        // the same.
        QCOMPARE(source.filePaths(), before);
        QCOMPARE(source.currentIndex(), 2);
        QCOMPARE(shownWidth(canvas), 120);
        QCOMPARE(canvas.starts, 1);
    }

    void unreadablePictureShowsNothingButIsAnnounced()
    {
        QTemporaryDir dir;
        makeFolder(dir, {"good.png"});
        // At four bytes a pixel, 50000 x 50000 would need 10 GB, so this picture must be refused,
        // not decoded.
        writeBytes(dir.filePath("bomb.png"), pngBomb(50000, 50000));
        CountingCanvas canvas;
        PhotographSource source(&canvas);
        QVERIFY(source.openFolder(QDir(dir.path()), "good.png"));
        QVERIFY(!canvas.copyDisplayImage().isNull());
        QSignalSpy changed(&source, &PhotographSource::photographChanged);
        source.previous(); // bomb.png sorts first
        QCOMPARE(ids(changed), QList<int>({0}));
        // The index moves and the signal comes as for any picture, but the canvas is emptied.
        // Keeping good.png there would show a picture that is not the current one.
        QCOMPARE(canvas.copyDisplayImage().size(), QSize(0, 0));
    }
};

QTEST_MAIN(tst_PhotographSource)
#include "tst_PhotographSource.moc"
