/*
 * Records a simulated camera through a live source and checks the resulting AVI files from
 * outside, by probing their streams and decoding them with ffmpeg. A typical case builds a rig,
 * waits until the canvas shows a picture of the camera's size, records for a stretch of real time,
 * stops, and then inspects the file. Failure cases read the fault from the start call or from the
 * recordingFailed signal, then count frames to see that the preview goes on. The program also has
 * a second role: with a special argument it becomes the child process that the kill test starts
 * and kills. The list of unfinished recordings in the settings carries the interrupted file from
 * that child to the repair.
 */
#include "AviProbe.h"
#include "Config.h"
#include "FileSizeLimit.h"
#include "FilmSource.h"
#include "LiveRig.h"
#include "LogCapture.h"
#include "RecordingRepair.h"
#include "TestHome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// Converts seconds to expected frames; at this rate a tolerance of 2 frames is about 67 ms.
const int Fps = 30;

// The picture shown at a time of the file, decoded by ffmpeg.
// A left-button drag across the widget, from one point to another.
void drag(QWidget &widget, QPoint from, QPoint to)
{
    // sendEvent delivers at once, so the whole drag has been handled when this function returns. A
    // move has no button as its cause but the left one still held; the release names the left
    // button but has none held any more.
    QMouseEvent press(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

// Under the thread sanitizer everything runs several times slower: the
// camera's frames then cannot all be composed in time.
#if defined(__SANITIZE_THREAD__)
constexpr bool RunsInRealTime = false;
#else
// When false, the comparison of frames and sound with the clock is skipped, and the kill test asks
// for only half as many frames.
constexpr bool RunsInRealTime = true;
#endif

// Gives a null image if ffmpeg fails or the time lies past the end, so callers should check the
// size before they read pixels. PNG is lossless, so any colour error comes from the recording
// itself.
QImage frameAt(const QString &path, double seconds)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-ss", QString::number(seconds), "-i", path, "-frames:v",
                            "1", "-f", "image2pipe", "-c:v", "png", "-"});
    ffmpeg.waitForFinished(60000);
    return QImage::fromData(ffmpeg.readAllStandardOutput(), "PNG");
}

bool near(QRgb pixel, QColor expected)
{
    // Applied to each channel on its own: an expected 215 accepts 175 to 255.
    const int tolerance = 40; // JPEG
    return qAbs(qRed(pixel) - expected.red()) <= tolerance &&
           qAbs(qGreen(pixel) - expected.green()) <= tolerance &&
           qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

// Stands in for the system's devices: the simulated camera with the given
// microphones, each a test tone.
class Microphones : public CameraBackend
{
public:
    explicit Microphones(QStringList names) : m_names(std::move(names)) { camera.plugIn(); }

    int enumerate(DeviceCategory category, std::vector<DeviceMoniker> *monikers) override
    {
        // Video goes to the simulated camera; a request for another category is answered from the
        // list of names.
        if (category == DeviceCategory::VideoInput)
            return camera.enumerate(category, monikers);
        monikers->clear();
        // Each factory captures its name by value, since it may run after this loop has ended. A
        // name ending in "broken" yields the source that cannot start.
        for (const QString &name : m_names)
            monikers->push_back(
                {name, [name] { return std::make_unique<Tone>(name.endsWith("broken")); }});
        // No names means an error code and not success with an empty list.
        return monikers->empty() ? -ENODEV : 0;
    }

    SimulatedCamera camera;

private:
    // A broken one is a source that cannot start: a file that is not there.
    struct Tone : CaptureDevice
    {
        explicit Tone(bool broken) : broken(broken) {}
        GstElement *createSource() override
        {
            if (broken) {
                // The element itself is created without trouble; the missing file shows only when
                // the pipeline tries to start it. The failure therefore comes from starting, not
                // from finding the microphone.
                GstElement *source = gst_element_factory_make("filesrc", nullptr);
                g_object_set(source, "location", "/nonexistent/microphone", nullptr);
                return source;
            }
            GstElement *source = gst_element_factory_make("audiotestsrc", nullptr);
            // A live source delivers sound at the pace of the clock, as a microphone does. Without
            // this the tone would be produced as fast as it is consumed, and its length would say
            // nothing about the time recorded.
            g_object_set(source, "is-live", TRUE, nullptr);
            return source;
        }
        bool broken;
    };
    QStringList m_names;
};

// The child process of the kill test: records until it is killed, after
// saying so on its output.
int recordUntilKilled(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Qt derives the places for settings and data from these two names, so they are set before the
    // rig is built.
    QCoreApplication::setOrganizationName("Corvane");
    QCoreApplication::setApplicationName("Document Camera");
    LiveRig rig(QSize(1280, 720));
    QTest::qWait(500);
    rig.source->startRecording(QString::fromLocal8Bit(argv[2]));
    std::printf("recording\n");
    // Output to a pipe is buffered, so without the flush the word would stay here and the parent
    // would give up waiting after 20 s.
    std::fflush(stdout);
    // The event loop keeps the recording going; the parent ends it with a kill, so no orderly stop
    // takes place.
    return app.exec();
}

} // namespace

// Recordings of the live camera: AVI files of the composed picture with sound.
class tst_LiveSourceRecording : public QObject
{
    Q_OBJECT
    TestHome home;

    QString file(const QString &name) const { return home.path() + "/" + name; }

private slots:
    void threeSecondsWithSound()
    {
        LiveRig rig(QSize(1280, 720));
        // A canvas starts with a placeholder of another size, so this size means that camera
        // frames are arriving.
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(1280, 720));
        const QString path = file("three.avi");
        rig.source->startRecording(path);
        QElapsedTimer wall;
        wall.start();
        QVERIFY(rig.canvas.recordingFrames.isOpen());
        QTest::qWait(3000);
        // Read before the stop, so the time spent finishing the file does not count as recorded
        // time.
        const double seconds = wall.nsecsElapsed() / 1e9;
        rig.source->stopRecording();
        QVERIFY(!rig.canvas.recordingFrames.isOpen());
        // The pictures went with the recording.
        QVERIFY(!rig.canvas.recordingFrames.readNewest([](const uchar *, int) {}));

        const QJsonArray streams = probeStreams(path);
        QCOMPARE(streams.size(), 2);
        const QJsonObject video = streamOf(streams, "video");
        QCOMPARE(video.value("codec_name").toString(), QString("mjpeg"));
        QCOMPARE(video.value("width").toInt(), 1280);
        QCOMPARE(video.value("height").toInt(), 720);
        QCOMPARE(video.value("r_frame_rate").toString(), QString("30/1"));
        const int frames = number(video, "nb_read_frames");
        // One number is counted by reading the stream, the other is stated by the file; they agree
        // only if the file was finished properly.
        QCOMPARE(number(video, "nb_frames"), frames);
        const QJsonObject audio = streamOf(streams, "audio");
        QCOMPARE(audio.value("codec_name").toString(), QString("pcm_s16le"));
        // For PCM a frame is one sample per channel, so 144000 frames at 48000 Hz make 3 s.
        const double sound =
            number(audio, "nb_frames") / audio.value("sample_rate").toString().toDouble();
        qInfo("%.3f s on the clock, %d frames, %.3f s of sound", seconds, frames, sound);
        if (RunsInRealTime) {
            QVERIFY2(qAbs(frames - seconds * Fps) <= 2, "frames against the clock");
            // The difference in seconds is turned into video frames to use the same tolerance:
            // 0.05 s is 1.5 frames and passes, 0.07 s is 2.1 and fails.
            QVERIFY2(qAbs(sound - seconds) * Fps <= 2, "sound against the clock");
        }

        // Every frame decodes, and the preview goes on.
        QProcess decode;
        // The null output decodes everything and throws it away. At this log level only errors are
        // printed, so the empty error output below matters as well as the exit code.
        decode.start("ffmpeg", {"-v", "error", "-i", path, "-f", "null", "-"});
        QVERIFY(decode.waitForFinished(60000));
        QCOMPARE(decode.exitCode(), 0);
        QCOMPARE(decode.readAllStandardError(), QByteArray());
        // Created after the stop, so it counts only frames that arrive once the recording is over.
        FrameCounter more(rig.canvas);
        QTRY_VERIFY(more.count() > 5);
    }

    // A rectangle drawn with the mouse, the negative effect and the left mask
    // are in the file, and the file plays through the film player.
    void drawingsEffectAndMaskAreBurntIn()
    {
        LiveRig rig(QSize(1280, 720));
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(1280, 720));
        // A frozen picture of the camera's size stands in for its frames, in
        // a canvas of that size, so canvas and picture points coincide.
        QImage picture(1280, 720, QImage::Format_RGB32);
        // The negative of this colour is 255-40, 255-80, 255-200, that is (215, 175, 55), the
        // background expected below.
        picture.fill(QColor(40, 80, 200));
        // The green block lies wholly in the left half, so it must vanish under the mask. Without
        // the mask its centre, (250, 500), would come out magenta.
        QPainter(&picture).fillRect(QRect(100, 400, 300, 200), Qt::green);
        rig.canvas.stillImageCaptured(picture);
        rig.canvas.setFreeze(true);
        rig.canvas.resize(1280, 720);
        rig.canvas.setTool(TOOL_RECTANGLE);
        rig.canvas.penColor = Qt::red;
        rig.canvas.fillEnabled = true;
        rig.canvas.fillColor = Qt::red;
        // Tool and colours have to be set before the drag that uses them. The rectangle's centre
        // is (880, 210), the point checked below.
        drag(rig.canvas, QPoint(760, 120), QPoint(1000, 300));
        // Set after the drawing is finished, yet the red rectangle is expected as cyan: the effect
        // covers drawings as well as the camera's picture.
        rig.canvas.effect = EFFECT_NEGATIVE;
        rig.canvas.mask = MASK_LEFT;

        const QString path = file("burnt.avi");
        rig.source->startRecording(path);
        QTest::qWait(2000);
        rig.source->stopRecording();

        // A failing QCOMPARE or QVERIFY2 returns from this lambda only. The failure is recorded,
        // but the test function runs on after the call.
        const auto check = [](const QImage &frame) {
            QCOMPARE(frame.size(), QSize(1280, 720));
            QVERIFY2(near(frame.pixel(880, 210), QColor(0, 255, 255)), "the rectangle, negative");
            QVERIFY2(near(frame.pixel(1000 + 20, 120), QColor(215, 175, 55)), "beside it");
            QVERIFY2(near(frame.pixel(760, 300 + 20), QColor(215, 175, 55)), "below it");
            QVERIFY2(near(frame.pixel(250, 500), Qt::black), "the masked half");
            // The middle is at 640, so a point at 650 shows that the mask ends there and does not
            // reach into the right half.
            QVERIFY2(near(frame.pixel(640 + 10, 700), QColor(215, 175, 55)),
                     "the masked half's edge");
        };
        check(frameAt(path, 1.0));

        ImageCanvas film;
        FilmSource player(&film);
        QVERIFY(player.openFile(path));
        QVERIFY(player.hasSound());
        // Waits for playback to advance, so the picture compared is one that was played and not
        // just the one shown on opening.
        QTRY_VERIFY(player.position() >= 20);
        player.pause();
        check(film.copyDisplayImage());
    }

    void backToBack()
    {
        LiveRig rig(QSize(1280, 720));
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(1280, 720));
        rig.source->startRecording(file("first.avi"));
        QTest::qWait(1000);
        // There is no stop in between: a new start has to finish the running file first, or the
        // first one would fail the check below.
        rig.source->startRecording(file("second.avi"));
        QTest::qWait(1000);
        rig.source->stopRecording();
        QVERIFY(complete(file("first.avi")));
        QVERIFY(complete(file("second.avi")));
    }

    void stalledCameraStillCompletesTheFile()
    {
        LiveRig rig(QSize(1280, 720));
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(1280, 720));
        const QString path = file("stalled.avi");
        rig.source->startRecording(path);
        QTest::qWait(1000);
        rig.camera.setStalled(true);
        QTest::qWait(500);
        // Begins before the stop, to catch the message about a recording that did not end while no
        // frames were coming.
        LogCapture log;
        rig.source->stopRecording();
        QVERIFY(log.linesStartingWith("the recording did not end").isEmpty());
        QVERIFY(complete(path));
    }

    void twentyCyclesInARow()
    {
        LiveRig rig(QSize(640, 360));
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(640, 360));
        for (int i = 0; i < 20; ++i) {
            // Taken before the start, so the wait below is satisfied only by a picture published
            // in this cycle, not by one left from the cycle before.
            const unsigned published = rig.canvas.recordingFrames.serial();
            rig.source->startRecording(file(QString("cycle%1.avi").arg(i)));
            // A busy machine may take longer than a cycle to compose the first picture.
            QTRY_VERIFY(rig.canvas.recordingFrames.serial() != published);
            QTest::qWait(300);
            rig.source->stopRecording();
        }
        // Checked after the last cycle, so damage done to an earlier file by a later recording
        // would show too.
        for (int i = 0; i < 20; ++i)
            QVERIFY2(complete(file(QString("cycle%1.avi").arg(i))), qPrintable(QString::number(i)));
    }

    // A recording killed halfway is readable as it is, and the next start
    // makes it a complete file with an index.
    void killedRecordingIsReadableAndRepaired()
    {
        const QString path = file("killed.avi");
        QProcess child;
        // Runs this same program again; the two arguments make main() take the recording branch.
        child.start(QCoreApplication::applicationFilePath(), {"--record-until-killed", path});
        QVERIFY(child.waitForReadyRead(20000));
        QCOMPARE(child.readLine().trimmed(), QByteArray("recording"));
        QElapsedTimer recorded;
        // Starts only after the child has reported, so the time measured does not include the
        // child's own start-up.
        recorded.start();
        QTest::qWait(3000);
        // Unlike a request to terminate, a kill leaves the child no chance to finish the file.
        child.kill();
        const double seconds = recorded.nsecsElapsed() / 1e9;
        QVERIFY(child.waitForFinished(10000));

        const QJsonObject video = streamOf(probeStreams(path), "video");
        const int frames = number(video, "nb_read_frames");
        qInfo("killed after %.3f s: ffmpeg reads %d frames", seconds, frames);
        // The last second may be lost: after 3 s at least 60 frames must be readable, or 30 under
        // the thread sanitizer.
        QVERIFY(frames >= (seconds - 1) * Fps * (RunsInRealTime ? 1 : 0.5));
        QCOMPARE(number(video, "nb_frames"), 0); // no index, no frame count in the header

        // The settings store, as the next start reads it, names the file.
        Config stored;
        QCOMPARE(stored.unfinishedRecordings(), QStringList{QFileInfo(path).absoluteFilePath()});
        RecordingRepair repair;
        QSignalSpy done(&repair, &RecordingRepair::repairsDone);
        repair.repairUnfinished(stored);
        QVERIFY(done.wait(30000));
        // The store should be empty by now, so the expected list comes down to the one path.
        QCOMPARE(done.first().at(0).toStringList(), stored.unfinishedRecordings() << path);
        QVERIFY(stored.unfinishedRecordings().isEmpty());
        // A new Config reads the store afresh, which shows that the entry was removed there and
        // not only in the object used for the repair.
        QVERIFY(Config().unfinishedRecordings().isEmpty());
        const QJsonArray streams = probeStreams(path);
        QCOMPARE(streams.size(), 2);
        const QJsonObject repaired = streamOf(streams, "video");
        // The repair may not drop a frame that was readable before, and the file must now state
        // that same number.
        QCOMPARE(number(repaired, "nb_read_frames"), frames);
        QCOMPARE(number(repaired, "nb_frames"), frames);
        QVERIFY(!QFileInfo::exists(path + ".repairing"));
    }

    // The disk fills up while recording: the recording ends at once, the
    // preview never stops, and the file keeps what was written, noted for the
    // repair at the next start, which makes it complete.
    void fullDiskEndsTheRecordingAlone()
    {
        LiveRig rig(QSize(1280, 720));
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(1280, 720));
        QSignalSpy failed(rig.source.get(), &LiveSourceBase::recordingFailed);
        FrameCounter frames(rig.canvas);
        const QString path = file("full.avi");
        {
            // A limit of 2 MiB on file size plays the full disk. It is large enough for the start
            // to succeed, so the fault arrives later by signal. The block ends the limit before
            // the repair, which needs room to write.
            FileSizeLimit disk(2 * 1024 * 1024);
            QCOMPARE(rig.source->startRecording(path), RecordingFault::None);
            QVERIFY(failed.wait(20000));
        }
        QCOMPARE(failed.first().at(0).value<RecordingFault>(), RecordingFault::DiskFull);
        QCOMPARE(failed.first().at(1).toString(), path);
        QVERIFY(!rig.canvas.recordingFrames.isOpen());
        // Frames go on coming, far past the main window's 5 s watchdog.
        const int seen = frames.count();
        // 180 more frames, about six seconds at full rate, counted from after the failure.
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() > seen + 6 * Fps, 30000);
        QCOMPARE(Config().unfinishedRecordings(), QStringList{path});

        RecordingRepair repair;
        QSignalSpy done(&repair, &RecordingRepair::repairsDone);
        repair.repairUnfinished(*Config::instance());
        QVERIFY(done.wait(30000));
        QCOMPARE(done.first().at(0).toStringList(), QStringList{path});
        QVERIFY(complete(path));
    }

    // A recording's writer fails at its first frame: nothing was recorded.
    void writerFailingAtOnceLeavesNothing()
    {
        LiveRig rig(QSize(640, 360));
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(640, 360));
        QSignalSpy failed(rig.source.get(), &LiveSourceBase::recordingFailed);
        LogCapture log;
        // On Linux this device opens normally but refuses every write with "no space left". The
        // start therefore reports no fault, and the failure follows by signal.
        QCOMPARE(rig.source->startRecording("/dev/full"), RecordingFault::None);
        QVERIFY(failed.wait(20000));
        QCOMPARE(failed.first().at(0).value<RecordingFault>(), RecordingFault::DiskFull);
        // The path is empty because no file was kept, unlike the disk that fills up midway.
        QCOMPARE(failed.first().at(1).toString(), QString());
        QVERIFY(!log.linesStartingWith("live pipeline error from File Writer").isEmpty());
        FrameCounter frames(rig.canvas);
        QTRY_VERIFY(frames.count() > 10);
        // Stopping after the recording has already failed must return without waiting for an end
        // that cannot come.
        rig.source->stopRecording();
        QVERIFY(log.linesStartingWith("the recording did not end").isEmpty());
    }

    // Where nothing can be written, a start fails at once, says why, leaves
    // no file and no note, and the preview runs on.
    void startThatCannotRecord_data()
    {
        QTest::addColumn<QString>("name");
        // A limit of 0 leaves no room for even the first byte; the rows with -1 expect a fault
        // other than a full disk.
        QTest::addColumn<qint64>("fileSizeLimit");
        QTest::addColumn<QStringList>("microphones");
        QTest::addColumn<RecordingFault>("fault");
        QTest::newRow("a folder that does not exist")
            << "missing/folder.avi" << qint64(-1) << QStringList() << RecordingFault::NotWritable;
        QTest::newRow("a folder that is a file")
            << "plain.txt/lesson.avi" << qint64(-1) << QStringList() << RecordingFault::NotWritable;
        QTest::newRow("a full disk")
            << "full.avi" << qint64(0) << QStringList() << RecordingFault::DiskFull;
        // The ending "broken" selects the source whose file does not exist.
        QTest::newRow("a microphone that does not open")
            << "silent.avi" << qint64(-1) << QStringList{"usb#vid_046d&pid_0a44#broken"}
            << RecordingFault::CannotRecord;
    }
    void startThatCannotRecord()
    {
        QFETCH(QString, name);
        QFETCH(qint64, fileSizeLimit);
        QFETCH(QStringList, microphones);
        QFETCH(RecordingFault, fault);
        // Makes the plain file that one row uses as a folder. The temporary QFile closes it again
        // at once, leaving it empty.
        QFile(file("plain.txt")).open(QIODevice::WriteOnly);
        // Declared before the rig, and so destroyed after it: the rig holds a pointer to it.
        Microphones system(microphones);
        LiveRig rig(QSize(640, 360), QSize(), &system);
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(640, 360));
        const QString path = file(name);
        {
            // The limit covers the start alone, so the checks and the preview that follow run
            // without it.
            FileSizeLimit disk(fileSizeLimit);
            QCOMPARE(rig.source->startRecording(path), fault);
        }
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(Config().unfinishedRecordings().isEmpty());
        QVERIFY(!rig.canvas.recordingFrames.isOpen());
        FrameCounter frames(rig.canvas);
        QTRY_VERIFY(frames.count() > 10);
    }

    void soundOnlyFromAMicrophoneOfItsOwn_data()
    {
        QTest::addColumn<QStringList>("microphones");
        // One stream is video alone, two are video and sound.
        QTest::addColumn<int>("streams");
        QTest::newRow("no microphone") << QStringList() << 1;
        // The camera's own microphone must not be recorded, so this row expects the same result as
        // having none.
        QTest::newRow("only the camera's own microphone")
            << QStringList{"usb#vid_04fc&pid_6330#Document Camera Audio"} << 1;
        QTest::newRow("the camera's and another")
            << QStringList{"usb#vid_04fc&pid_6330#Document Camera Audio",
                           "usb#vid_046d&pid_0a44#Headset"}
            << 2;
    }
    void soundOnlyFromAMicrophoneOfItsOwn()
    {
        QFETCH(QStringList, microphones);
        QFETCH(int, streams);
        Microphones system(microphones);
        LiveRig rig(QSize(640, 360), QSize(), &system);
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(640, 360));
        const QString path = file("sound.avi");
        rig.source->startRecording(path);
        QTest::qWait(1000);
        rig.source->stopRecording();
        QCOMPARE(probeStreams(path).size(), streams);
        QVERIFY(complete(path));
    }

    void startWhileClosedKeepsNoPath()
    {
        LiveRig rig(QSize(640, 360));
        rig.source->closeDevice();
        const QString path = file("closed.avi");
        // The start must neither open the camera nor remember the path; otherwise the check that
        // opens the camera below would begin recording into it.
        rig.source->startRecording(path);
        QVERIFY(!rig.source->isOpened());
        rig.source->checkExistance(); // opens the preview only
        QVERIFY(rig.source->isOpened());
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(640, 360));
        QVERIFY(!rig.canvas.recordingFrames.isOpen());
        rig.source->stopRecording();
        QVERIFY(!QFile::exists(path));
    }

    void newResolutionEndsTheRecording()
    {
        LiveRig rig(QSize(1280, 720));
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(1280, 720));
        const QString path = file("resized.avi");
        rig.source->startRecording(path);
        QTest::qWait(1000);
        // The running file cannot change its picture size midway, so it has to be finished before
        // the camera restarts at the new one.
        rig.source->setResolution(640, 360);
        QVERIFY(!rig.canvas.recordingFrames.isOpen());
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(640, 360));
        QVERIFY(complete(path));
        const qint64 size = QFileInfo(path).size();
        QTest::qWait(500);
        // An unchanged size after half a second shows that nothing is still writing to the
        // finished file.
        QCOMPARE(QFileInfo(path).size(), size);
        // The file keeps the width it was started with.
        QCOMPARE(streamOf(probeStreams(path), "video").value("width").toInt(), 1280);
    }
};

// Written out in place of QTEST_MAIN because the child's argument has to be recognised before Qt
// Test parses the command line. The check for exactly three arguments also guarantees the path
// that recordUntilKilled() reads.
int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--record-until-killed") == 0)
        return recordUntilKilled(argc, argv);
    QApplication app(argc, argv);
    tst_LiveSourceRecording test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_LiveSourceRecording.moc"
