#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <mutex>

// Collects the debug lines written while it lives, and whether each was
// written on the GUI thread.
class LogCapture
{
public:
    LogCapture()
    {
        instance() = this;
        m_previous = qInstallMessageHandler(handler);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        instance() = nullptr;
    }

    QStringList lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    // The lines that start with prefix.
    QStringList linesStartingWith(const QString &prefix) const
    {
        QStringList found;
        for (const QString &line : lines()) {
            if (line.startsWith(prefix))
                found << line;
        }
        return found;
    }
    bool allOnGuiThread(const QString &prefix) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int i = 0; i < m_lines.size(); ++i) {
            if (m_lines[i].startsWith(prefix) && !m_onGui[i])
                return false;
        }
        return true;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
        m_onGui.clear();
    }

private:
    // Read by whichever thread writes a line: atomic, for the thread checker.
    static std::atomic<LogCapture *> &instance()
    {
        static std::atomic<LogCapture *> current{nullptr};
        return current;
    }
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        LogCapture *self = instance();
        if (!self)
            return;
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_lines << message;
        self->m_onGui << (QThread::currentThread() == QCoreApplication::instance()->thread());
    }

    // A standard mutex, which the thread sanitizer can see.
    mutable std::mutex m_mutex;
    QStringList m_lines;
    QList<bool> m_onGui;
    QtMessageHandler m_previous = nullptr;
};
