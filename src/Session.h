#pragma once

#include <QHash>
#include <QObject>

class ImageCanvas;
class OSDProcessor;

// What the tool windows work on: the canvas of the current mode with its
// on-screen display, and the tool state a window keeps across modes.
class Session : public QObject
{
    Q_OBJECT
public:
    explicit Session(QObject *parent = nullptr);

    // The canvas and its display; the session does not own them.
    void addCanvas(ImageCanvas *canvas, OSDProcessor *osd);

    ImageCanvas *currentCanvas() const { return current; }
    OSDProcessor *osd() const { return osdFor(current); }
    OSDProcessor *osdFor(ImageCanvas *canvas) const { return osdOf.value(canvas); }

    // Announces a canvas other than the current one.
    void setCurrentCanvas(ImageCanvas *canvas);

    // Side by side: the camera's pane and the pane beside it, or nulls while
    // it is off. Either pane may be the current canvas.
    void setPanes(ImageCanvas *left, ImageCanvas *right)
    {
        leftPane = left;
        rightPane = right;
    }
    // Both panes are on the screen (Live mode with side by side on).
    bool panesShown() const { return rightPane && (current == leftPane || current == rightPane); }
    ImageCanvas *left() const { return leftPane; }
    ImageCanvas *right() const { return rightPane; }
    // What the camera's buttons (freeze) act on: the camera's pane also
    // while the pane beside it is the current canvas.
    ImageCanvas *cameraCanvas() const { return panesShown() ? leftPane : current; }

    // The mask the mask button brings back when it is switched on again.
    int savedMask() const { return maskToRestore; }
    void setSavedMask(int mask) { maskToRestore = mask; }

    // Something the user must know: a failure, what was kept, a repair. The
    // window shows it in a notice popup.
    void tell(const QString &title, const QString &text) { emit notice(title, text); }

signals:
    void currentCanvasChanged();
    void notice(const QString &title, const QString &text);

private:
    QHash<ImageCanvas *, OSDProcessor *> osdOf;
    ImageCanvas *current = nullptr;
    ImageCanvas *leftPane = nullptr;
    ImageCanvas *rightPane = nullptr;
    int maskToRestore = 1;
};
