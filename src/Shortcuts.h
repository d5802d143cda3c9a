#pragma once

#include <QObject>
#include <QVector>

#include <functional>
#include <initializer_list>

class CaptureCommands;
class FilmBar;
class FullScreen;
class ImageButton;
class PanelActions;
class PhotographBar;
class QWidget;

// Keyboard shortcuts for presenting: each key does what its button does, and
// only while the window is active and no text is being typed.
class Shortcuts : public QObject
{
    Q_OBJECT
public:
    // modeButtons: Live, Film, Photograph and Whiteboard, for Ctrl+1 to Ctrl+4.
    Shortcuts(QWidget *window, const QVector<ImageButton *> &modeButtons, PanelActions &panel,
              CaptureCommands &capture, FilmBar *filmBar, PhotographBar *photographBar,
              FullScreen &fullScreen);

private:
    void bind(std::initializer_list<int> keys, const std::function<void()> &action);
    // A key stands for a click: a button the current mode disables does
    // nothing. A folded group, a closed side panel or full screen hide
    // buttons whose keys still act.
    void press(ImageButton *button) const;

    QWidget *window;
};
