#pragma once

// What the Google Benchmark programs share: CPU clocks and a main that keeps
// settings and storage folders out of the real home and sets up the heap as
// the program does.
#include "HeapPolicy.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <benchmark/benchmark.h>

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

inline int runBenchmarks(int argc, char **argv)
{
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
