#pragma once

#include <QObject>

class PhotographSource;
class QImage;
class QString;
class QWidget;
class Session;
class SideBySide;

// What the teacher asks of side by side: the key's toggle, and the choices of
// the window the held freeze button opens (a frozen copy, a photograph, the
// single view again). A photograph that cannot be read is told.
class SideBySideCommand : public QObject
{
    Q_OBJECT
public:
    // photographs: its open folder is where the file dialog starts; the file
    // dialog and the notice open over window.
    SideBySideCommand(SideBySide &pair, Session &session, PhotographSource *photographs,
                      QWidget *window);

    bool isOn() const;
    // On with a frozen copy of the camera's picture, or off again.
    void toggle();
    // On with a fresh frozen copy, also while it is on already.
    void frozenCopy();
    // Asks for a picture, starting at the photograph Photograph mode shows
    // (or in the snapshot folder), and shows it beside the camera's.
    void choosePhotograph();
    // False, and told, when the picture cannot be read.
    bool comparePhotograph(const QString &path);
    void singleView();

private:
    SideBySide &pair;
    Session &session;
    PhotographSource *photographs;
    QWidget *window;
};
