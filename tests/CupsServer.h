#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

// A print server of the test's own: cupsd on a private socket with one
// cups-pdf queue, "PDF". Programs of this process reach it (and only it)
// through CUPS_SERVER, which must be set before the first use of the printing
// library, so the server is made before anything prints. cups-pdf writes each
// job into PDF/ under the home folder that the system lists for the user.
class CupsServer
{
public:
    CupsServer()
    {
        const QString root = dir.path();
        socket = root + "/cups.sock";
        qputenv("CUPS_SERVER", socket.toLocal8Bit());
        for (const char *sub : {"conf", "spool", "cache", "state", "log", "tmp"})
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
        server.start(cupsd,
                     {"-f", "-c", root + "/conf/cupsd.conf", "-s", root + "/conf/cups-files.conf"});
        if (!server.waitForStarted() ||
            !QTest::qWaitFor([&] { return QFile::exists(socket); }, 10000))
            return;
        QProcess admin;
        admin.start(QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/sbin"}),
                    {"-p", "PDF", "-v", "cups-pdf:/", "-m", "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd",
                     "-o", "PageSize=A4", "-E"});
        ready = admin.waitForFinished(30000) && admin.exitCode() == 0;
    }
    ~CupsServer()
    {
        server.terminate();
        server.waitForFinished(5000);
    }

    bool isReady() const { return ready; }
    static QString outputFolder()
    {
        const passwd *user = getpwuid(geteuid());
        return QString::fromLocal8Bit(user ? user->pw_dir : "/root") + "/PDF";
    }

private:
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
