/*
 * Runs Config against a QSettings store on disk and checks what it hands back, what it writes and
 * which folders it makes. A typical test puts something in the store, builds a Config, which reads
 * it on construction, and then compares the getters. Setters are checked the other way round,
 * through a second store object and a second Config. Order matters within a test, because a Config
 * built earlier does not see later changes to the store.
 */
#include "Config.h"
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <thread>
#include <vector>

class tst_Config : public QObject
{
    Q_OBJECT
private:
    TestHome home;

    // Puts raw text where QSettings keeps its file, so a test can plant values that no setter
    // would write. Call it before building the Config under test. The buffered bytes reach the
    // disk when f goes out of scope.
    void writeStore(const QByteArray &contents)
    {
        const QString file = QSettings().fileName();
        // Opening a QFile for writing creates the file but not its folder.
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contents);
    }

private slots:
    // QSettings fixes its folder at first use, so the suite shares one home
    // and starts every test from an empty store and no documents folder.
    void init()
    {
        QSettings().clear();
        QDir(home.documents()).removeRecursively();
        // The documents path may hold a plain file left by
        // unwritableDocumentsFolderIsNotReported(), which removeRecursively() does not delete.
        QFile::remove(home.documents());
    }

    void firstStartHasDefaultsAndCreatesFolders()
    {
        Config config;
        const QString images = home.documents() + "/Document Camera/images";
        const QString videos = home.documents() + "/Document Camera/videos";
        QCOMPARE(config.snapshotMode(), 0);
        QCOMPARE(config.snapshotInterval(), quint64(0));
        QCOMPARE(config.snapshotPath(), images);
        QCOMPARE(config.recordPath(), videos);
        QCOMPARE(config.resolution(), QSize(1280, 720));
        QCOMPARE(config.language(), QString("en"));
        QCOMPARE(config.flicker(), quint64(0));
        QVERIFY(QFileInfo(images).isDir());
        QVERIFY(QFileInfo(videos).isDir());
        // Defaults are handed out without being stored, so a first start leaves no keys behind.
        QVERIFY(QSettings().allKeys().isEmpty());
    }

    void storedFolderElsewhereStillCreatesDefaults()
    {
        QSettings().setValue("snapshotPath", home.path() + "/elsewhere");
        Config config;
        QCOMPARE(config.snapshotPath(), home.path() + "/elsewhere");
        QVERIFY(QFileInfo(home.documents() + "/Document Camera/images").isDir());
        QVERIFY(QFileInfo(home.documents() + "/Document Camera/videos").isDir());
    }

    void settersWriteThroughWithTheirTypes()
    {
        Config config;
        config.setSnapshotMode(1);
        // 5000000000 is above 4294967295, the largest 32-bit value, so a narrower type on the way
        // would show.
        config.setSnapshotInterval(5000000000ULL);
        // In an INI file an unquoted comma turns a value into a list, so this path comes back
        // whole only if it is stored quoted.
        config.setSnapshotPath("/tmp/shots, with comma");
        config.setRecordPath("/tmp/films");
        config.setResolution(QSize(1920, 1080));
        config.setLanguage("zh-tw");
        config.setFlicker(2);

        // A fresh store object reads what is on disk, not the cached object.
        QSettings::Format format = QSettings().format();
        QSettings store(QSettings().fileName(), format);
        QCOMPARE(store.value("snapshotMode").toInt(), 1);
        QCOMPARE(store.value("snapshotInterval").toULongLong(), 5000000000ULL);
        QCOMPARE(store.value("snapshotPath").toString(), QString("/tmp/shots, with comma"));
        QCOMPARE(store.value("recordPath").toString(), QString("/tmp/films"));
        // The variant type is checked too, since the size has to be kept as a QSize and not as
        // text.
        QCOMPARE(store.value("resolution2").type(), QVariant::Size);
        QCOMPARE(store.value("resolution2").toSize(), QSize(1920, 1080));
        QCOMPARE(store.value("language").toString(), QString("zh-tw"));
        QCOMPARE(store.value("flicker").toULongLong(), 2ULL);

        Config reread;
        QCOMPARE(reread.snapshotMode(), 1);
        QCOMPARE(reread.snapshotInterval(), 5000000000ULL);
        QCOMPARE(reread.snapshotPath(), QString("/tmp/shots, with comma"));
        QCOMPARE(reread.recordPath(), QString("/tmp/films"));
        QCOMPARE(reread.resolution(), QSize(1920, 1080));
        QCOMPARE(reread.language(), QString("zh-tw"));
        QCOMPARE(reread.flicker(), 2ULL);
    }

    void settingsKeptOnlyInMemoryAfterConstruction()
    {
        Config config;
        QSettings().setValue("snapshotMode", 1);
        QCOMPARE(config.snapshotMode(), 0);
    }

    void wrongTypesReadAsDefaults_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("non-numeric integers, text for a size")
            << QByteArray("[General]\nsnapshotMode=abc\nsnapshotInterval=-x\nflicker=1.5.2\n"
                          "resolution2=1920x1080\n");
        // @Size(1 2) is how QSettings writes a QSize, and an unquoted comma makes language a list.
        // The size 0 by 0 parses well but is empty, and still gives way to 1280 by 720.
        QTest::newRow("sizes and lists where numbers and text belong")
            << QByteArray("[General]\nsnapshotMode=@Size(1 2)\nsnapshotPath=@Size(3 4)\n"
                          "language=a, b\nresolution2=@Size(0 0)\n");
        // The length is given because the data starts with a zero byte, where a C string would
        // end. It counts 23 characters and the closing null.
        QTest::newRow("not an ini file at all")
            << QByteArray("\x00\x01\xff\xfe[[[=\n=\n@Variant(\x00\x00\x00", 24);
    }
    void wrongTypesReadAsDefaults()
    {
        QFETCH(QByteArray, contents);
        writeStore(contents);
        Config config;
        QCOMPARE(config.snapshotMode(), 0);
        QCOMPARE(config.snapshotInterval(), quint64(0));
        QCOMPARE(config.flicker(), quint64(0));
        QCOMPARE(config.resolution(), QSize(1280, 720));
        QCOMPARE(config.snapshotPath(), home.documents() + "/Document Camera/images");
        QCOMPARE(config.language(), QString("en"));
    }

    // The time-lapse interval stays within 1 to 60 seconds, or off, whether
    // set or found in the store.
    void timeLapseBounds_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("expected");
        QTest::newRow("off") << QByteArray("0") << 0 << 0;
        QTest::newRow("the shortest") << QByteArray("1") << 1 << 1;
        QTest::newRow("the longest") << QByteArray("60") << 60 << 60;
        // 61 from the store and 3600 from the setter both come down to 60.
        QTest::newRow("beyond the longest") << QByteArray("61") << 3600 << 60;
        // Below zero means off, not the shortest interval: -5 and -1 both give 0.
        QTest::newRow("negative") << QByteArray("-5") << -1 << 0;
        QTest::newRow("not a number") << QByteArray("often") << 0 << 0;
    }
    void timeLapseBounds()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, set);
        QFETCH(int, expected);
        writeStore("[General]\ntimeLapse=" + stored + "\n");
        QCOMPARE(Config().timeLapse(), expected);
        Config config;
        config.setTimeLapse(set);
        QCOMPARE(config.timeLapse(), expected);
        QCOMPARE(Config().timeLapse(), expected);
    }

    void unwritableDocumentsFolderIsNotReported()
    {
        // A plain file where the folder should be: nothing can be created in it.
        QFile blocker(home.documents());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Config config;
        // The constructor gets past the failed folder creation and still names the default path.
        QCOMPARE(config.snapshotPath(), home.documents() + "/Document Camera/images");
        QVERIFY(!QFileInfo(config.snapshotPath()).exists());
    }

    void instanceIsCreatedOnceAcrossThreads()
    {
        Config *seen[8] = {};
        std::vector<std::thread> threads;
        // slot refers to the array element itself, so each thread writes its own entry and no lock
        // is needed.
        for (Config *&slot : seen)
            threads.emplace_back([&slot] { slot = Config::instance(); });
        // The threads must be done before seen is read.
        for (std::thread &thread : threads)
            thread.join();
        for (Config *config : seen)
            QCOMPARE(config, Config::instance());
    }
};

QTEST_GUILESS_MAIN(tst_Config)
#include "tst_Config.moc"
