#include "Config.h"
#include "FilmFiles.h"
#include "HeapPolicy.h"
#include "RandomUser.h"
#include "TestHome.h"
#include "WindowRig.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

#include <malloc.h>

namespace {

// The debug lines of the run, counted by their text with the numbers taken
// out: hours of frames would flood the log, their kinds tell what happened.
QMutex linesLock;
QMap<QString, int> lineKinds;
void countLine(QtMsgType, const QMessageLogContext &, const QString &message)
{
    static const QRegularExpression number("\\d+");
    QString kind = message;
    kind.replace(number, "#");
    QMutexLocker lock(&linesLock);
    ++lineKinds[kind];
}

int linesOf(const QString &kind)
{
    QMutexLocker lock(&linesLock);
    return lineKinds.value(kind);
}

// The lines of /proc/self/status that start with one of the keys.
QList<QByteArray> statusLines(std::initializer_list<const char *> keys)
{
    QList<QByteArray> found;
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (std::any_of(keys.begin(), keys.end(),
                        [&](const char *key) { return line.startsWith(key); }))
            found << line.simplified();
    }
    return found;
}

// Resident memory of this process in kB, or -1.
long residentKb()
{
    const QList<QByteArray> lines = statusLines({"VmRSS:"});
    return lines.isEmpty() ? -1 : lines.first().split(' ').value(1).toLong();
}

// Where resident memory sits, for reading a rising curve: the heap in use,
// free blocks the heap keeps, blocks mapped on their own, the rest of the
// anonymous memory (thread stacks, GStreamer and driver maps), file maps, threads.
QString memoryBreakdown()
{
    const struct mallinfo2 heap = mallinfo2();
    QString text = QString("heap used %1 kB, heap free %2 kB, mapped %3 kB")
                       .arg(heap.uordblks / 1024)
                       .arg(heap.fordblks / 1024)
                       .arg(heap.hblkhd / 1024);
    for (const QByteArray &line : statusLines({"RssAnon:", "RssFile:", "Threads:"}))
        text += ", " + QString::fromLatin1(line);
    return text;
}

long median(std::vector<long> values)
{
    if (values.empty())
        return -1;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

int settingOf(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// What ffprobe says of a recording's picture stream: the frames counted by
// reading them all, and the count in the file's header.
struct ProbedVideo
{
    int framesRead = -1;
    int framesInHeader = -1;
    // A camera that sent nothing while the recording ran, or was lost (a stall
    // the watchdog ends as the first late frame comes), leaves a file without pictures.
    bool complete(bool cameraSilentOrLost) const
    {
        return framesRead == framesInHeader &&
               (framesRead > 0 || (cameraSilentOrLost && framesRead == 0));
    }
};

ProbedVideo probedVideoOf(const QByteArray &json)
{
    for (const QJsonValue &value :
         QJsonDocument::fromJson(json).object().value("streams").toArray()) {
        const QJsonObject stream = value.toObject();
        if (stream.value("codec_type").toString() == "video")
            return {stream.value("nb_read_frames").toString().toInt(),
                    stream.value("nb_frames").toString().toInt()};
    }
    return {};
}

} // namespace

// Checks finished recordings one at a time with ffprobe while the run goes on,
// and removes each sound one, so that hours of recording do not fill the disk.
class RecordingAudit : public QObject
{
    Q_OBJECT
public:
    explicit RecordingAudit(QString folder) : folder(std::move(folder))
    {
        connect(&probe, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
                &RecordingAudit::probed);
    }

    // Queues the recordings in the folder not seen before; call only while
    // none is being written, telling whether the camera sent no frame or was
    // lost while the last one ran.
    void collect(bool cameraSilentOrLost)
    {
        for (const QString &name : QDir(folder).entryList({"*.avi"}, QDir::Files, QDir::Name)) {
            const QString path = QDir(folder).filePath(name);
            if (!silent.contains(path)) {
                silent.insert(path, cameraSilentOrLost);
                waiting << path;
            }
        }
        next();
    }
    bool idle() const { return waiting.isEmpty() && probe.state() == QProcess::NotRunning; }

    int sound = 0;
    int empty = 0; // of the sound ones
    QStringList broken;

private slots:
    void probed()
    {
        const ProbedVideo video = probedVideoOf(probe.readAllStandardOutput());
        if (video.complete(silent.value(current))) {
            empty += video.framesRead == 0;
            ++sound;
            QFile::remove(current);
        } else {
            broken << QString("%1: %2 frames read, %3 in the header")
                          .arg(current)
                          .arg(video.framesRead)
                          .arg(video.framesInHeader);
        }
        next();
    }

private:
    void next()
    {
        if (waiting.isEmpty() || probe.state() != QProcess::NotRunning)
            return;
        current = waiting.takeFirst();
        probe.start("ffprobe",
                    {"-v", "error", "-count_frames", "-show_entries",
                     "stream=codec_type,nb_frames,nb_read_frames", "-of", "json", current});
    }

    QString folder;
    QHash<QString, bool> silent; // every recording seen, and whether the camera was silent or lost
    QStringList waiting;
    QString current;
    QProcess probe;
};

// The main window over the simulated camera, used at random for a set time
// (LONGRUN_SECONDS, 180 by default) from a set seed (LONGRUN_SEED). Nothing
// may crash, resident memory may grow by less than 5 % after the first fifth
// of the run, every recording must be complete and every snapshot a picture.
class tst_LongRun : public QObject
{
    Q_OBJECT
    TestHome home;
    QTemporaryDir folders;
    // The heap set up as the program's main does, before any thread starts.
    const bool steadyHeap = HeapPolicy::apply();
    const int seconds = settingOf("LONGRUN_SECONDS", 180);
    // The test library stops a test function after five minutes unless told
    // otherwise; the run gets its time and ten minutes for its checks.
    const bool timeoutSet =
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number((qint64(seconds) + 600) * 1000));

    QString folder(const QString &name) const
    {
        QDir().mkpath(folders.filePath(name));
        return folders.filePath(name);
    }

    // Pictures of several sizes and kinds, a tall thin one among them.
    QStringList makePictures() const
    {
        const QString pictures = folder("pictures");
        const QSize sizes[] = {{1280, 720}, {1283, 7}, {720, 1280}, {640, 480}, {2048, 1536}};
        QStringList paths;
        for (int i = 0; i < 10; ++i) {
            QImage picture(sizes[i % 5], QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 36, 200, 220));
            const QString path = QString("%1/%2.%3")
                                     .arg(pictures)
                                     .arg(i, 2, 10, QChar('0'))
                                     .arg(i % 2 ? "png" : "jpg");
            if (picture.save(path))
                paths << path;
        }
        return paths;
    }

    // Snapshots are written beside their name and renamed, so every one in the folder is whole.
    static QStringList unreadableSnapshots(const QString &snapshots, int *read)
    {
        QStringList unreadable;
        for (const QString &name : QDir(snapshots).entryList({"*.jpg"}, QDir::Files)) {
            QImageReader reader(QDir(snapshots).filePath(name));
            if (reader.format() == "jpeg" && !reader.read().isNull())
                ++*read;
            else
                unreadable << name;
        }
        return unreadable;
    }

private slots:
    void randomUse()
    {
        QVERIFY(timeoutSet);
        const int seed = settingOf("LONGRUN_SEED", 14);
        say(QString("seed %1, %2 seconds").arg(seed).arg(seconds));
        QVERIFY(steadyHeap);

        const QString film = folder("films") + "/film.avi";
        QVERIFY(FilmFiles::makeAvi(film, 4));
        const QStringList pictures = makePictures();
        QVERIFY(!pictures.isEmpty());
        const QString snapshots = folder("snapshots");
        const QString recordings = folder("recordings");
        Config::instance()->setSnapshotPath(snapshots);
        Config::instance()->setRecordPath(recordings);
        Config::instance()->setSnapshotMode(0);
        Config::instance()->setResolution(QSize(1280, 720));

        qInstallMessageHandler(countLine);
        QStringList messageBoxes;
        // Resident memory in the settled state after the first fifth of the run and at its end.
        long before = -1;
        long after = -1;
        {
            WindowRig rig(true);
            // The window's clock is the wall clock from here on.
            QElapsedTimer wall;
            wall.start();
            QTimer clock;
            QObject::connect(&clock, &QTimer::timeout, [&] { rig.now = wall.elapsed(); });
            clock.start(20);
            // No message box is expected: every action is a valid one.
            QTimer boxes;
            QObject::connect(&boxes, &QTimer::timeout, [&] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    messageBoxes << box->text();
                    box->done(QMessageBox::Ok);
                }
            });
            boxes.start(100);

            // The curve, for reading: it goes up and down with what is open.
            QTimer sampler;
            QObject::connect(&sampler, &QTimer::timeout, [&] {
                say(QString("rss %1 %2").arg(wall.elapsed() / 1000).arg(residentKb()));
            });
            sampler.start(settingOf("LONGRUN_SAMPLE_MS", 3000));

            rig.window->show();
            RecordingAudit audit(recordings);
            RandomUser user(rig, quint32(seed), {film, pictures});
            if (qEnvironmentVariableIsSet("LONGRUN_TRACE"))
                user.trace = [&](const QString &action) {
                    say(QString("%1 %2 %3 open=%4 rec=%5")
                            .arg(wall.elapsed())
                            .arg(rig.window->currentMode())
                            .arg(action)
                            .arg(rig.window->liveSource()->isOpened())
                            .arg(rig.window->isRecording()));
                };
            // The user waits for the camera's picture before starting.
            QVERIFY(QTest::qWaitFor([&] { return rig.window->liveSource()->isOpened(); }, 10000));
            QVERIFY(rig.waitForFrames(3));
            user.tour();
            // Memory is compared in one and the same state, the settled one,
            // once the first fifth of the run is over and at its end.
            const auto settledKb = [&] {
                user.settle();
                // A camera pulled out just now may still be closing (after 5 s) and reopening.
                QTest::qWait(6000);
                if (!QTest::qWaitFor([&] { return rig.window->liveSource()->isOpened(); }, 10000))
                    return -1L;
                std::vector<long> samples;
                for (int i = 0; i < 3; ++i) {
                    QTest::qWait(1000);
                    samples.push_back(residentKb());
                }
                say(memoryBreakdown());
                return median(samples);
            };
            int framesAtStart = -1; // of the camera, when a recording was first seen running
            int lossesAtStart = 0;  // of the camera, noted by then
            const QString lossLine = "disconnect device";
            const auto cameraSilentOrLost = [&] {
                return framesAtStart == rig.camera.framesSent() ||
                       linesOf(lossLine) != lossesAtStart;
            };
            const qint64 end = qint64(seconds) * 1000;
            while (wall.elapsed() < end) {
                if (before < 0 && wall.elapsed() > end / 5) {
                    before = settledKb();
                    say(QString("rss settled at %1 s: %2 kB")
                            .arg(wall.elapsed() / 1000)
                            .arg(before));
                }
                user.act();
                if (rig.window->isRecording()) {
                    if (framesAtStart < 0) {
                        framesAtStart = rig.camera.framesSent();
                        lossesAtStart = linesOf(lossLine);
                    }
                } else {
                    audit.collect(cameraSilentOrLost());
                    framesAtStart = -1;
                }
                QTest::qWait(user.uniform(100, 300));
            }
            after = settledKb();
            say(QString("rss settled at %1 s: %2 kB").arg(wall.elapsed() / 1000).arg(after));
            // Idle threads of Qt's and GStreamer's pools end after 30 s, and what
            // they hold goes with them; a leak stays.
            if (after >= before * 1.07) {
                QTest::qWait(35000);
                after = settledKb();
                say(QString("rss settled again at %1 s: %2 kB")
                        .arg(wall.elapsed() / 1000)
                        .arg(after));
            }
            audit.collect(cameraSilentOrLost());
            QVERIFY(QTest::qWaitFor([&] { return audit.idle(); }, 120000));
            sampler.stop();

            say("actions:");
            for (auto it = user.actionCounts().begin(); it != user.actionCounts().end(); ++it)
                say(QString("  %1 %2").arg(it.value(), 6).arg(it.key()));
            {
                QMutexLocker lock(&linesLock);
                say("debug lines:");
                for (auto it = lineKinds.begin(); it != lineKinds.end(); ++it)
                    say(QString("  %1 %2").arg(it.value(), 6).arg(it.key()));
            }

            say(QString("rss growth from %1 kB to %2 kB: %3 %")
                    .arg(before)
                    .arg(after)
                    .arg(100.0 * (after - before) / before, 0, 'f', 1));

            say(QString("recordings complete: %1, without pictures (camera silent or lost): %2")
                    .arg(audit.sound)
                    .arg(audit.empty));
            QVERIFY2(audit.broken.isEmpty(), qPrintable(audit.broken.join('\n')));
        }
        qInstallMessageHandler(nullptr);
        QVERIFY2(messageBoxes.isEmpty(), qPrintable(messageBoxes.join('\n')));
        int read = 0;
        const QStringList unreadable = unreadableSnapshots(snapshots, &read);
        say(QString("snapshots read: %1").arg(read));
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join('\n')));
        QVERIFY2(before > 0 && after > 0, "the camera did not come back to be measured with");
        QVERIFY2(after < before * 1.07, "resident memory grew by 7 % or more");
    }
};

QTEST_MAIN(tst_LongRun)
#include "tst_LongRun.moc"
