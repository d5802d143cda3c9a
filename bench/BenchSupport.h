#pragma once

// What the Google Benchmark programs share: CPU clocks, the simulated camera
// they stream from, and a main that keeps settings and storage folders out of
// the real home and sets up the heap as the program does.
#include "HeapPolicy.h"
#include "SimulatedCamera.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

inline qint64 threadCpuNs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

inline qint64 processCpuNs()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000000000 +
           (qint64(usage.ru_utime.tv_usec) + usage.ru_stime.tv_usec) * 1000;
}

// CPU nanoseconds of each thread of this process, by thread id, with its name.
inline std::map<QString, std::pair<QByteArray, qint64>> threadCpu()
{
    std::map<QString, std::pair<QByteArray, qint64>> result;
    const long tick = sysconf(_SC_CLK_TCK);
    for (const QString &tid :
         QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/self/task/" + tid + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const int open = line.indexOf('(');
        const int close = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        result[tid] = {line.mid(open + 1, close - open - 1),
                       (fields.value(11).toLongLong() + fields.value(12).toLongLong()) *
                           1000000000 / tick};
    }
    return result;
}

inline void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// By default the camera replays pictures encoded in advance: a real camera
// encodes in its hardware, and encoding large frames in software would take
// half a core from the program measured. --camera=encoding chooses the camera
// that encodes every frame, for comparison.
inline bool replayingCamera = true;

inline void chooseCamera(SimulatedCamera &camera)
{
    camera.setReplay(replayingCamera);
}

// How the camera's streaming thread is named (after the element that sends).
inline QByteArray cameraThread()
{
    return replayingCamera ? "Video Capture" : "videotestsrc";
}

// Waits for the camera's first frame (the replaying camera encodes its loop
// first, seconds at the largest size), then two seconds more to settle.
inline void warmUp(const SimulatedCamera &camera)
{
    QElapsedTimer waited;
    waited.start();
    while (camera.framesSent() == 0 && waited.elapsed() < 120000)
        runFor(100);
    runFor(2000);
}

// Takes --camera=replay|encoding out of the arguments; false for another camera.
inline bool takeCameraArgument(int &argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *value = argv[i];
        if (std::strncmp(value, "--camera=", 9) != 0)
            continue;
        value += 9;
        if (std::strcmp(value, "replay") != 0 && std::strcmp(value, "encoding") != 0) {
            std::fprintf(stderr, "--camera=replay or --camera=encoding\n");
            return false;
        }
        replayingCamera = std::strcmp(value, "replay") == 0;
        std::copy(argv + i + 1, argv + argc + 1, argv + i);
        --argc;
        --i;
    }
    return true;
}

inline int runBenchmarks(int argc, char **argv)
{
    if (!takeCameraArgument(argc, argv))
        return 1;
    HeapPolicy::apply();
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
