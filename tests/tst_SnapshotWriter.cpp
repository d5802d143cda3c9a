#include "FileSizeLimit.h"
#include "SnapshotWriter.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// A picture that compresses badly, so that it needs far more than a few
// kilobytes of file, with a plain corner to tell pictures apart.
QImage noise(int width, int height, QRgb corner)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(width * 7919 + height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x < 16 && y < 16 ? corner : random.generate() | 0xff000000u);
    return image;
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

enum Fault
{
    FullDisk,
    FolderGone,
    FolderIsAFile
};

} // namespace

Q_DECLARE_METATYPE(Fault)

class tst_SnapshotWriter : public QObject
{
    Q_OBJECT

private slots:
    void outcomeOfEachOffer()
    {
        QTemporaryDir home;
        const QString folder = home.filePath("snapshots");
        QImage frame(64, 48, QImage::Format_RGB32);
        frame.fill(Qt::darkCyan);
        SnapshotWriter writer;

        // Not armed: nothing happens.
        QCOMPARE(writer.offer(frame).outcome, SnapshotWriter::NotTaken);
        // Arming needs an existing folder.
        writer.setPath(folder);
        QVERIFY(!writer.start());
        QVERIFY(QDir().mkpath(folder));

        // One picture, at once, whether armed or not.
        const SnapshotWriter::Result written = writer.write(frame);
        QCOMPARE(written.outcome, SnapshotWriter::Written);
        QCOMPARE(QFileInfo(written.file).absolutePath(), QFileInfo(folder).absoluteFilePath());
        QCOMPARE(QImageReader(written.file).size(), QSize(64, 48));
        QVERIFY(!writer.isActive());
        // No picture, no file.
        QCOMPARE(writer.write(QImage()).outcome, SnapshotWriter::NotTaken);
        QCOMPARE(filesIn(folder).size(), 1);

        // A series with an interval of 0 takes the first frame offered.
        writer.setEnd(1000);
        QVERIFY(writer.start());
        QCOMPARE(writer.offer(frame).outcome, SnapshotWriter::Written);
        QVERIFY(writer.isActive());
    }

    // Pictures taken within one second: the first keeps the second's name, the
    // later ones get a suffix, and no earlier file is ever replaced. Stand-ins
    // for earlier pictures are made for the next few seconds, whichever the
    // writes fall in.
    void picturesOfOneSecondNeverReplaceEachOther_data()
    {
        QTest::addColumn<bool>("earlierPictures");
        QTest::newRow("empty folder") << false;
        QTest::newRow("pictures of these seconds already there") << true;
    }
    void picturesOfOneSecondNeverReplaceEachOther()
    {
        QFETCH(bool, earlierPictures);
        QTemporaryDir folder;
        const QDateTime start = QDateTime::currentDateTime();
        QStringList earlier;
        for (int s = 0; earlierPictures && s < 4; ++s) {
            earlier << folder.filePath(start.addSecs(s).toString("yyyy-MM-dd_hh-mm-ss") + ".jpg");
            QFile file(earlier.last());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("an earlier picture");
        }
        SnapshotWriter writer;
        writer.setPath(folder.path());
        const QRgb corners[] = {qRgb(255, 0, 0), qRgb(0, 0, 255)};
        QStringList taken;
        for (QRgb corner : corners) {
            const SnapshotWriter::Result result = writer.write(noise(320, 240, corner));
            QCOMPARE(result.outcome, SnapshotWriter::Written);
            taken << result.file;
        }

        QCOMPARE(filesIn(folder.path()).size(), earlier.size() + 2);
        for (const QString &path : earlier)
            QCOMPARE(contentsOf(path), QByteArray("an earlier picture"));
        const QRegularExpression plain("/\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.jpg$");
        const QRegularExpression suffixed(
            "/\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d_[2-9]\\.jpg$");
        QVERIFY2((earlierPictures ? suffixed : plain).match(taken[0]).hasMatch(),
                 qPrintable(taken[0]));
        QVERIFY2(plain.match(taken[1]).hasMatch() || suffixed.match(taken[1]).hasMatch(),
                 qPrintable(taken[1]));
        for (int i = 0; i < 2; ++i) {
            const QImage picture(taken[i]);
            QCOMPARE(picture.size(), QSize(320, 240));
            const QColor corner = picture.pixelColor(8, 8);
            QVERIFY2(qAbs(corner.red() - qRed(corners[i])) < 8 &&
                         qAbs(corner.blue() - qBlue(corners[i])) < 8,
                     qPrintable(taken[i]));
        }
    }

    // A picture that cannot be written is reported with its name and the
    // reason, leaves nothing behind, and ends a series at once.
    void failedWrite_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("room"); // bytes a file may have
        // A file smaller than the write buffer fails only when the buffer is flushed.
        QTest::newRow("full disk, small file") << FullDisk << QSize(64, 48) << 512;
        QTest::newRow("full disk, large file") << FullDisk << QSize(320, 240) << 4096;
        QTest::newRow("folder gone") << FolderGone << QSize(320, 240) << 0;
        QTest::newRow("folder is a file") << FolderIsAFile << QSize(320, 240) << 0;
    }
    void failedWrite()
    {
        QFETCH(Fault, fault);
        QFETCH(QSize, size);
        QFETCH(int, room);
        QTemporaryDir home;
        const QString folder = home.filePath(fault == FolderIsAFile ? "file/images" : "images");
        QVERIFY(QDir().mkpath(home.filePath("images")));
        QFile plainFile(home.filePath("file"));
        QVERIFY(plainFile.open(QIODevice::WriteOnly));
        plainFile.close();
        SnapshotWriter writer;
        writer.setPath(folder);
        writer.setEnd(1000);
        const bool armed = writer.start();
        if (fault == FolderGone)
            QVERIFY(QDir(folder).removeRecursively());
        const QImage frame = noise(size.width(), size.height(), qRgb(255, 0, 0));

        QList<SnapshotWriter::Result> results;
        {
            FileSizeLimit disk(room > 0 ? room : -1);
            results << writer.write(frame);
            // The series tries once, then stops trying.
            for (int i = 0; i < 3; ++i)
                results << writer.offer(frame);
        }
        QCOMPARE(results[0].outcome, SnapshotWriter::Failed);
        QCOMPARE(results[1].outcome, armed ? SnapshotWriter::Failed : SnapshotWriter::NotTaken);
        QCOMPARE(results[2].outcome, SnapshotWriter::NotTaken);
        QCOMPARE(results[3].outcome, SnapshotWriter::NotTaken);
        QVERIFY(!writer.isActive());
        // The reason is the system's, not a guess.
        QVERIFY(!results[0].error.isEmpty());
        QVERIFY2(results[0].error != QFile().errorString(), qPrintable(results[0].error));
        QVERIFY(results[0].file.startsWith(folder + "/"));
        QVERIFY(results[0].file.endsWith(".jpg"));
        QCOMPARE(filesIn(home.filePath("images")), QStringList());
    }

    void unwritableFolderIsReportedAsFailed()
    {
        QTemporaryDir home;
        // Permissions do not stop root; /proc takes no new files from anyone.
        const bool root = geteuid() == 0;
        const QString folder = root ? QString("/proc") : home.path();
        if (!root)
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        QImage frame(64, 48, QImage::Format_RGB32);
        frame.fill(Qt::darkCyan);
        SnapshotWriter writer;
        writer.setPath(folder);
        const SnapshotWriter::Result result = writer.write(frame);
        QCOMPARE(result.outcome, SnapshotWriter::Failed);
        QVERIFY(!QFileInfo::exists(result.file));
        QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // An interval of 0 asks for pictures as often as possible: one a second,
    // not one a frame, or a camera would fill the disk with near copies.
    void seriesWritesOnePictureASecondAtMost()
    {
        QTemporaryDir folder;
        QImage frame(64, 48, QImage::Format_RGB32);
        frame.fill(Qt::darkCyan);
        SnapshotWriter writer;
        writer.setPath(folder.path());
        writer.setInterval(0);
        writer.setEnd(std::numeric_limits<quint64>::max());
        QVERIFY(writer.start());
        QElapsedTimer clock;
        clock.start();
        int written = 0;
        int offered = 0;
        while (clock.elapsed() < 2500) {
            written += writer.offer(frame).outcome == SnapshotWriter::Written;
            ++offered;
            QTest::qWait(10);
        }
        QVERIFY2(offered > 20, qPrintable(QString::number(offered)));
        QVERIFY2(written >= 2 && written <= 3, qPrintable(QString::number(written)));
        QCOMPARE(filesIn(folder.path()).size(), written);
    }
};

QTEST_GUILESS_MAIN(tst_SnapshotWriter)
#include "tst_SnapshotWriter.moc"
