#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class QWidget;

// Presentation full screen: the picture alone fills the screen. The window's
// other parts (side panel, mode buttons, bars, frame) are hidden while it
// lasts; leaving shows again what was shown and returns the window to its
// state and geometry from before.
class FullScreen : public QObject
{
    Q_OBJECT
public:
    // picture: the child of window that fills it in full screen.
    FullScreen(QWidget *window, QWidget *picture);

    bool isOn() const { return on; }
    void toggle();
    void enter();
    void leave();
    // Runs a change that shows and hides parts (a mode change) as if the
    // window were not in full screen, then hides what it left shown.
    void withPartsShown(const std::function<void()> &change);

signals:
    // The parts are to be laid out again: for full screen or for the window.
    void changed();

private:
    void hideParts();
    void showParts();

    QWidget *window;
    QWidget *picture;
    bool on = false;
    QList<QPointer<QWidget>> hidden;
    // The focus, kept out of hidden parts: Qt would pass it on as if by Tab.
    QPointer<QWidget> focusBefore;
    Qt::WindowStates stateBefore;
    QRect geometryBefore;
};
