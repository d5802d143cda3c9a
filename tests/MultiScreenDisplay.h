#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStandardPaths>
#include <QVector>

// A real X display with several monitors of one desktop, placed side by side
// or one above another: Xephyr's screens joined by Xinerama, shown in a
// private Xvfb. Qt's xcb platform takes them for separate screens, as it does
// a user's monitors. Make it before the QApplication: it points DISPLAY and
// QT_QPA_PLATFORM at itself once both servers take connections.
class MultiScreenDisplay
{
public:
    explicit MultiScreenDisplay(const QVector<QRect> &screens)
    {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        const QString xephyr = QStandardPaths::findExecutable("Xephyr");
        if (xvfb.isEmpty() || xephyr.isEmpty())
            return;
        QRect desktop;
        for (const QRect &screen : screens)
            desktop |= screen;
        host.start(xvfb, {"-displayfd", "1", "-screen", "0",
                          QString("%1x%2x24").arg(desktop.width()).arg(desktop.height())});
        const QString hostDisplay = displayOf(host);
        if (hostDisplay.isEmpty())
            return;
        // Without RandR, Qt reads the monitors from Xinerama.
        QStringList args = {"-displayfd", "1", "+xinerama", "-extension", "RANDR", "-no-host-grab"};
        for (const QRect &screen : screens) {
            args << "-origin" << QString("%1,%2").arg(screen.x()).arg(screen.y()) << "-screen"
                 << QString("%1x%2").arg(screen.width()).arg(screen.height());
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", hostDisplay);
        nested.setProcessEnvironment(environment);
        nested.start(xephyr, args);
        const QString display = displayOf(nested);
        if (display.isEmpty())
            return;
        qputenv("DISPLAY", display.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        ready = true;
    }
    ~MultiScreenDisplay()
    {
        for (QProcess *server : {&nested, &host}) {
            server->terminate();
            server->waitForFinished(10000);
        }
    }

    bool isReady() const { return ready; }

private:
    // With -displayfd a server picks a free display and writes its number
    // once it takes connections.
    static QString displayOf(QProcess &server)
    {
        if (!server.waitForStarted(10000))
            return QString();
        QByteArray number;
        while (!number.contains('\n') && server.waitForReadyRead(60000))
            number += server.readAllStandardOutput();
        return number.contains('\n') ? ":" + QString::fromLatin1(number).trimmed() : QString();
    }

    QProcess host;
    QProcess nested;
    bool ready = false;
};
