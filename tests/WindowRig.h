#pragma once

#include "ImageButton.h"
#include "LiveSource.h"
#include "MainWindow.h"
#include "NoticeWindow.h"
#include "SimulatedCamera.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

// The main window over the simulated camera, with a clock the test moves.
// Both the frame watchdog and the camera's settling time run on that clock;
// the camera's streaming thread reads it at each frame.
struct WindowRig
{
    // The camera is a listed document camera unless other USB ids are given.
    explicit WindowRig(bool plugged = false, int vendorId = 0x04FC, int productId = 0x6330)
        : camera(vendorId, productId)
    {
        if (plugged)
            camera.plugIn();
        window = std::make_unique<MainWindow>(camera, [this] { return now.load(); });
    }

    // The presence monitor opens a camera that has been present for more
    // than 2000 ms; it checks every 500 ms.
    bool openCamera()
    {
        now += 2001;
        return QTest::qWaitFor([this] { return window->liveSource()->isOpened(); }, 3000);
    }
    bool waitForFrames(int count)
    {
        const int start = camera.framesSent();
        return QTest::qWaitFor([&] { return camera.framesSent() >= start + count; }, 10000);
    }

    ImageButton *button(const std::function<bool(ImageButton *)> &match) const
    {
        for (ImageButton *b : window->findChildren<ImageButton *>()) {
            if (match(b))
                return b;
        }
        return nullptr;
    }
    // A side-panel button, found by its tooltip.
    ImageButton *panelButton(const QString &toolTip) const
    {
        return button([&](ImageButton *b) { return b->toolTip() == toolTip; });
    }
    // A bar button or any other button, found by its picture.
    ImageButton *imageButton(const QString &image) const
    {
        return button([&](ImageButton *b) { return b->imageName() == image; });
    }
    ImageButton *modeButton(const QString &text) const
    {
        return button([&](ImageButton *b) { return b->text() == text; });
    }
    template <typename T> T *child(const char *name) const { return window->findChild<T *>(name); }
    // The text of the notice the window shows now; empty when none shows.
    QString notice() const { return window->findChild<NoticeWindow *>()->shownText(); }

    SimulatedCamera camera;
    std::atomic<qint64> now{0};
    std::unique_ptr<MainWindow> window;
};

// Runs action, which is expected to open a modal message box; presses the
// box's OK button (a box without one is dismissed) and returns
// "icon|title|text" of the box, or an empty string.
inline QString closeMessageBoxOf(const std::function<void()> &action)
{
    QString seen;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !seen.isEmpty())
            return;
        seen = QString("%1|%2|%3").arg(box->icon()).arg(box->windowTitle(), box->text());
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    });
    poll.start();
    action();
    return seen;
}

inline QString errorBox(const QString &text)
{
    return QString("%1|Error|%2").arg(QMessageBox::Critical).arg(text);
}

// Runs action, which is expected to open a file dialog, and chooses path in
// it; an empty path cancels the dialog. Returns whether a dialog was seen.
inline bool chooseInFileDialog(const QString &path, const std::function<void()> &action)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(50);
    // Tried again until the dialog closes: it may still be reading its folder.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed into the name field, as a user would: selectFile() leaves a
        // field that has the focus alone.
        if (auto *name = dialog->findChild<QLineEdit *>("fileNameEdit"))
            name->setText(path);
        static_cast<QDialog *>(dialog)->accept(); // the file dialog's own checks run
    });
    poll.start();
    action();
    return seen;
}
