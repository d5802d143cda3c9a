#include "SnapshotWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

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
        QVERIFY(writer.start());

        // Once: the next frame is written and the writer is used up.
        const SnapshotWriter::Result written = writer.offer(frame);
        QCOMPARE(written.outcome, SnapshotWriter::Written);
        QCOMPARE(QFileInfo(written.file).absolutePath(), QFileInfo(folder).absoluteFilePath());
        QCOMPARE(QImageReader(written.file).size(), QSize(64, 48));
        QVERIFY(!writer.isActive());
        QCOMPARE(writer.offer(frame).outcome, SnapshotWriter::NotTaken);

        // The folder gone while armed: no file, and the writer waits for it.
        writer.setMode(1);
        writer.setEnd(1000);
        QVERIFY(writer.start());
        QVERIFY(QDir(folder).removeRecursively());
        QCOMPARE(writer.offer(frame).outcome, SnapshotWriter::NotTaken);
        QVERIFY(writer.isActive());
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
        QVERIFY(writer.start());
        const SnapshotWriter::Result result = writer.offer(frame);
        QCOMPARE(result.outcome, SnapshotWriter::Failed);
        QVERIFY(!QFileInfo::exists(result.file));
        QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

QTEST_GUILESS_MAIN(tst_SnapshotWriter)
#include "tst_SnapshotWriter.moc"
