#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// A print server of the test's own: cupsd on a private socket with one
// cups-pdf queue, "PDF". Programs of this process reach it (and only it)
// through CUPS_SERVER, which must be set before the first use of the printing
// library, so the server is made before anything prints. cups-pdf takes its
// folders from the queue's PPD, so every job lands in this server's own
// output folder, and its spool and log stay here too: nothing left by another
// run (or by the user's own prints into ~/PDF) is ever seen.
class CupsServer
{
public:
    CupsServer()
    {
        const QString root = dir.path();
        socket = root + "/cups.sock";
        qputenv("CUPS_SERVER", socket.toLocal8Bit());
        for (const char *sub :
             {"conf", "spool", "cache", "state", "log", "tmp", "out", "pdf-spool", "pdf-log"})
            QDir(root).mkpath(sub);
        // The scheduler's filters run as an unprivileged user: let them in.
        QFile::setPermissions(root, QFile::permissions(root) | QFile::ExeOther | QFile::ReadOther);
        QFile::setPermissions(root + "/tmp", QFileDevice::Permissions(0x7777));
        write(root + "/conf/cupsd.conf", QString("Listen %1\n"
                                                 "LogLevel warn\nWebInterface No\nBrowsing No\n"
                                                 "DefaultAuthType None\n"
                                                 "<Location />\n  Order allow,deny\n"
                                                 "  Allow all\n</Location>\n")
                                             .arg(socket));
        write(root + "/conf/cups-files.conf",
              QString("ServerRoot %1/conf\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                      "StateDir %1/state\nTempDir %1/tmp\nErrorLog %1/log/error_log\n"
                      "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                      "SystemGroup root\n")
                  .arg(root));
        const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/sbin"});
        if (cupsd.isEmpty() || geteuid() != 0)
            return; // cups-pdf runs only under a scheduler started as root
        // The print backends run in the scheduler's working folder, where the
        // relative folders of the queue's PPD point.
        server.setWorkingDirectory(root);
        server.start(cupsd,
                     {"-f", "-c", root + "/conf/cupsd.conf", "-s", root + "/conf/cups-files.conf"});
        if (!server.waitForStarted() ||
            !QTest::qWaitFor([&] { return QFile::exists(socket); }, 10000))
            return;
        if (!writeQueuePpd(root + "/PDF.ppd"))
            return;
        QProcess admin;
        admin.start(
            QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/sbin"}),
            {"-p", "PDF", "-v", "cups-pdf:/", "-P", root + "/PDF.ppd", "-o", "PageSize=A4", "-E"});
        ready = admin.waitForFinished(30000) && admin.exitCode() == 0;
    }
    ~CupsServer()
    {
        server.terminate();
        server.waitForFinished(5000);
    }

    bool isReady() const { return ready; }
    // Where cups-pdf writes this server's jobs.
    QString outputFolder() const { return dir.path() + "/out"; }
    // True once the scheduler has no job left to finish, so a PDF in the
    // output folder is complete.
    static bool isIdle()
    {
        QProcess status;
        status.start(QStandardPaths::findExecutable("lpstat"), {"-o"});
        return status.waitForFinished(30000) && status.exitCode() == 0 &&
               status.readAllStandardOutput().trimmed().isEmpty();
    }

private:
    // The system's cups-pdf PPD with cups-pdf's folders pointed into this
    // server's directory: cups-pdf reads Out, Spool, Log and GSTmp from the
    // queue's PPD over its system-wide configuration. A PPD default ends at
    // the first slash, so the folders are given relative to the scheduler's
    // working folder, the server's directory.
    static bool writeQueuePpd(const QString &path)
    {
        QFile model("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
        if (!model.open(QIODevice::ReadOnly))
            return false;
        QByteArray ppd = model.readAll();
        const QVector<QPair<QString, QString>> folders = {
            {"Out", "out"}, {"Spool", "pdf-spool"}, {"Log", "pdf-log"}, {"GSTmp", "tmp"}};
        for (const auto &folder : folders) {
            ppd += QString("\n*OpenUI *%1/%1: PickOne\n*Default%1: %2\n*%1 %2/%2: \"\"\n"
                           "*CloseUI: *%1\n")
                       .arg(folder.first, folder.second)
                       .toUtf8();
        }
        write(path, QString::fromUtf8(ppd));
        return true;
    }

    static void write(const QString &path, const QString &text)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }

    QTemporaryDir dir;
    QString socket;
    QProcess server;
    bool ready = false;
};
