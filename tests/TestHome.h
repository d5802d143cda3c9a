#pragma once

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtGlobal>

// Points HOME and the XDG folders at a fresh temporary directory so that
// settings and the storage folders never touch the real home. Call before the
// first use of QSettings or QStandardPaths.
class TestHome
{
public:
    TestHome()
    {
        qputenv("HOME", m_dir.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/.config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (m_dir.path() + "/.local/share").toLocal8Bit());
        qunsetenv("XDG_DOCUMENTS_DIR");
        QCoreApplication::setOrganizationName("Corvane");
        QCoreApplication::setApplicationName("Document Camera");
    }
    QString path() const { return m_dir.path(); }
    QString documents() const { return m_dir.path() + "/Documents"; }

private:
    QTemporaryDir m_dir;
};
