#include "AviProbe.h"
#include "Config.h"
#include "LiveRig.h"
#include "LogCapture.h"
#include "RecordingRepair.h"
#include "TestHome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <cstdio>

namespace {

// The simulated camera beside a microphone (a test tone): a time-lapse must
// leave it out.
class WithMicrophone : public CameraBackend
{
public:
    WithMicrophone() { camera.plugIn(); }

    int enumerate(DeviceCategory category, std::vector<DeviceMoniker> *monikers) override
    {
        if (category == DeviceCategory::VideoInput)
            return camera.enumerate(category, monikers);
        monikers->clear();
        monikers->push_back(
            {"usb#vid_046d&pid_0a44#Headset", [] { return std::make_unique<Tone>(); }});
        return 0;
    }

    SimulatedCamera camera;

private:
    struct Tone : CaptureDevice
    {
        GstElement *createSource() override
        {
            GstElement *source = gst_element_factory_make("audiotestsrc", nullptr);
            g_object_set(source, "is-live", TRUE, nullptr);
            return source;
        }
    };
};

// The frames a time-lapse of interval seconds may hold: at least one for each
// interval the stream surely ran (from its first frame), at most one for each
// it may have run (from the start), the first frame counting too.
bool plausible(int frames, int interval, double surely, double atMost)
{
    return frames >= int(surely / interval) && frames <= int(atMost / interval) + 2;
}

// The child process of the kill test: records a time-lapse until it is
// killed, after saying so on its output.
int recordUntilKilled(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Corvane");
    QCoreApplication::setApplicationName("Document Camera");
    LiveRig rig(QSize(640, 360));
    QTest::qWait(500);
    rig.source->setTimeLapse(1);
    rig.source->startRecording(QString::fromLocal8Bit(argv[2]));
    std::printf("recording\n");
    std::fflush(stdout);
    return app.exec();
}

} // namespace

// Time-lapse recordings of the live camera: one picture every few seconds of
// real time, played at 30 frames per second, without sound.
class tst_TimeLapse : public QObject
{
    Q_OBJECT
    TestHome home;

    QString file(const QString &name) const { return home.path() + "/" + name; }

private slots:
    void framesAgainstTheClock_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("seconds");
        QTest::newRow("every second, for five") << 1 << 5;
        QTest::newRow("every two seconds, for five") << 2 << 5;
        QTest::newRow("every minute, the longest, for two") << 60 << 2;
    }
    void framesAgainstTheClock()
    {
        QFETCH(int, interval);
        QFETCH(int, seconds);
        WithMicrophone system;
        LiveRig rig(QSize(640, 360), QSize(), &system);
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(640, 360));
        const QString path = file("lapse.avi");
        rig.source->setTimeLapse(interval);
        QElapsedTimer sinceStart;
        sinceStart.start();
        rig.source->startRecording(path);
        FrameCounter shown(rig.canvas);
        QTRY_VERIFY_WITH_TIMEOUT(shown.count() > 0, 30000);
        QElapsedTimer sinceFirstFrame;
        sinceFirstFrame.start();
        QTest::qWait(seconds * 1000);
        const double surely = sinceFirstFrame.nsecsElapsed() / 1e9;
        const double atMost = sinceStart.nsecsElapsed() / 1e9;
        rig.source->stopRecording();

        const QJsonArray streams = probeStreams(path);
        QCOMPARE(streams.size(), 1); // no sound, though there is a microphone
        const QJsonObject video = streamOf(streams, "video");
        QCOMPARE(video.value("codec_name").toString(), QString("mjpeg"));
        QCOMPARE(video.value("r_frame_rate").toString(), QString("30/1"));
        const int frames = number(video, "nb_read_frames");
        QCOMPARE(number(video, "nb_frames"), frames);
        qInfo("%.3f to %.3f s on the clock, %d frames", surely, atMost, frames);
        QVERIFY2(plausible(frames, interval, surely, atMost), "frames against the clock");
    }

    // The next recording is an ordinary one again, with its sound.
    void offRecordsAsUsual()
    {
        WithMicrophone system;
        LiveRig rig(QSize(640, 360), QSize(), &system);
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(640, 360));
        rig.source->setTimeLapse(1);
        rig.source->startRecording(file("lapse.avi"));
        QTest::qWait(1500);
        rig.source->setTimeLapse(0);
        rig.source->startRecording(file("usual.avi"));
        QTest::qWait(1500);
        rig.source->stopRecording();
        QCOMPARE(probeStreams(file("lapse.avi")).size(), 1);
        QCOMPARE(probeStreams(file("usual.avi")).size(), 2);
        const int usualFrames =
            number(streamOf(probeStreams(file("usual.avi")), "video"), "nb_read_frames");
        QVERIFY2(usualFrames > 10, "every frame of the camera is kept");
    }

    // The camera pulled out ends the time-lapse with a complete file.
    void cameraPulledOutCompletesTheFile()
    {
        LiveRig rig(QSize(640, 360));
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(640, 360));
        const QString path = file("pulled.avi");
        rig.source->setTimeLapse(1);
        rig.source->startRecording(path);
        QTest::qWait(3000);
        rig.camera.pullOut();
        FrameCounter frames(rig.canvas);
        const auto framesStopped = [&frames] {
            const int before = frames.count();
            QTest::qWait(1000);
            return frames.count() == before;
        };
        QTRY_VERIFY_WITH_TIMEOUT(framesStopped(), 20000);
        // The window's watchdog closes the camera: the file is finished first.
        LogCapture log;
        rig.source->closeDevice();
        QVERIFY(log.linesStartingWith("the recording did not end").isEmpty());
        QVERIFY(!rig.canvas.recordingFrames.isOpen());
        QVERIFY(complete(path));
        QVERIFY(number(streamOf(probeStreams(path), "video"), "nb_frames") >= 2);
        QCOMPARE(Config().unfinishedRecordings(), QStringList());
    }

    // A time-lapse killed halfway is repaired at the next start like any recording.
    void killedTimeLapseIsRepaired()
    {
        const QString path = file("killed.avi");
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--time-lapse-until-killed", path});
        QVERIFY(child.waitForReadyRead(20000));
        QCOMPARE(child.readLine().trimmed(), QByteArray("recording"));
        QTest::qWait(3500);
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        const int frames = number(streamOf(probeStreams(path), "video"), "nb_read_frames");
        QVERIFY2(frames >= 2, qPrintable(QString::number(frames)));

        Config stored;
        QCOMPARE(stored.unfinishedRecordings(), QStringList{QFileInfo(path).absoluteFilePath()});
        RecordingRepair repair;
        QSignalSpy done(&repair, &RecordingRepair::repairsDone);
        repair.repairUnfinished(stored);
        QVERIFY(done.wait(30000));
        const QJsonArray streams = probeStreams(path);
        QCOMPARE(streams.size(), 1);
        const QJsonObject repaired = streamOf(streams, "video");
        QCOMPARE(repaired.value("r_frame_rate").toString(), QString("30/1"));
        QCOMPARE(number(repaired, "nb_read_frames"), frames);
        QCOMPARE(number(repaired, "nb_frames"), frames);
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--time-lapse-until-killed") == 0)
        return recordUntilKilled(argc, argv);
    QApplication app(argc, argv);
    tst_TimeLapse test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TimeLapse.moc"
