/*
 * Launches the built program in a child process, collects its standard error and compares it with
 * the expected build log, then checks the folders and settings the run left behind. The message
 * pattern set for the child turns log lines into file, function and message joined by bars, and
 * the parsing relies on that form.
 */
#include "TestHome.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTest>

// Starts the real program and reads what it writes at start.
class tst_Startup : public QObject
{
    Q_OBJECT
    TestHome home;

    // Returns an empty string when the program does not start, which then fails the caller's
    // search for the log. Otherwise it reads for up to 100 rounds of 100 ms, about ten seconds,
    // and stops early once the log's last option appears.
    QString startAndCollect(const QString &appDir)
    {
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_MESSAGE_PATTERN", "%{file}|%{function}|%{message}");
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::SeparateChannels);
        app.start(appDir + "/document-camera", QStringList());
        if (!app.waitForStarted())
            return {};
        // The window is up once the settings folders exist and the log is out.
        QByteArray err;
        for (int i = 0; i < 100 && !err.contains("Q_OS_LINUX"); ++i) {
            app.waitForReadyRead(100);
            err += app.readAllStandardError();
        }
        QTest::qWait(300);
        err += app.readAllStandardError();
        // The program would go on running, so it is killed, and waiting for its end keeps the
        // QProcess from being destroyed with a live child.
        app.kill();
        app.waitForFinished();
        return QString::fromUtf8(err);
    }

private slots:
    void writesTheBuildLogAndCreatesFolders()
    {
        const QString output = startAndCollect(QFileInfo(APP_BINARY).path());
        // The position must be above 0 because the source path stands before the first bar.
        const int first = output.indexOf("|DumpConfig|");
        QVERIFY2(first > 0, qPrintable(output));
        // Cuts to the start of that line. If it is the very first line, lastIndexOf gives -1 and
        // the cut starts at 0.
        const QString log = output.mid(output.lastIndexOf('\n', first) + 1);
        const QString source = log.left(log.indexOf('|'));
        QVERIFY2(source.endsWith("src/main.cpp"), qPrintable(log));
        // Option lines are a tab and the option, which the message stream
        // separates by one space; the last message is only a line break.
        const QStringList messages = {"APP_VERSION",
                                      "\t 20180202-1",
                                      "DSP",
                                      "\t TYPE_SUNPLUSIT",
                                      "FUNCTION_OPTION",
                                      "\t USE_UVC",
                                      "\t ONE_RESOLUTION_SET",
                                      "\t VIDEO_FRAME_DOUBLE_BUFFER",
                                      "\t DIRECTSHOW_COPY_PREVIEW_FRAME_TO_CAPTURE",
                                      "\t SUPPORT_8M",
                                      "\t CUSTOM_VERSION",
                                      "LANGUAGE_INTERFACE",
                                      "\t MULTI_LANG",
                                      "MODEL_NAME",
                                      "\t LUMIVO",
                                      "DEVICE_NAME",
                                      "\t RX9T",
                                      "PLATFORM",
                                      "\t LINUX",
                                      "\t Q_OS_LINUX",
                                      "\n"};
        // The last message is itself a line break, so the expected text ends with two. Only the
        // beginning is compared, so later output is allowed.
        QString expected;
        for (const QString &message : messages)
            expected += source + "|DumpConfig|" + message + "\n";
        QVERIFY2(log.startsWith(expected), qPrintable(log));

        QVERIFY(QFileInfo(home.documents() + "/Document Camera/images").isDir());
        QVERIFY(QFileInfo(home.documents() + "/Document Camera/videos").isDir());
        // The English catalogue ships next to the program: nothing is stored.
        QVERIFY(QSettings().allKeys().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_Startup)
#include "tst_Startup.moc"
