#pragma once

#include "StyleWindow.h"

#include <QImage>
#include <QSize>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>

class CameraBackend;
class CaptureCommands;
class EmptyHint;
class FilmBar;
class FilmSource;
class FullScreen;
class ImageButton;
class ImageCanvas;
class LiveSourceBase;
class OSDProcessor;
class Panel;
class PanelActions;
class LessonPdfCommand;
class PhotographBar;
class PhotographSource;
class QButtonGroup;
class QStackedWidget;
class Session;

// The application's window: four canvases (one per mode) under the mode
// buttons, the side panel of tools, the control bar of the current mode, and
// the three sources that feed the canvases. It watches the camera's frames.
// Live mode's page is side by side's (SideBySide): the camera's canvas, and a
// second pane beside it when asked for.
class MainWindow : public StyleWindow
{
    Q_OBJECT
public:
    enum Mode
    {
        Live = 0,
        Film = 1,
        Photograph = 2,
        Whiteboard = 3
    };
    static constexpr int ModeCount = 4;

    // Milliseconds of a monotonic clock; it times the gaps between frames and
    // is handed on to the live source for its settling time. The camera's
    // streaming thread reads it too, so it must be safe to call from any thread.
    using Clock = std::function<qint64()>;

    explicit MainWindow(CameraBackend &camera, Clock clock = Clock());
    ~MainWindow() override;

    Session &session() const { return *state; }
    ImageCanvas *currentCanvas() const;
    OSDProcessor *osdFor(ImageCanvas *canvas) const;
    const QVector<QSize> &resolutionList() const;
    LiveSourceBase *liveSource() const { return live; }
    FilmSource *filmSource() const { return film; }
    PhotographSource *photographSource() const { return photograph; }
    LessonPdfCommand *lessonPdfCommand() const { return lessonPdf; }
    ImageCanvas *canvasOf(Mode m) const { return canvases[m]; }
    Mode currentMode() const { return mode; }
    FullScreen &fullScreen() const { return *presentation; }
    bool isRecording() const;
    void applyFlicker(int code);
    // Centred on the screen under the pointer (the primary one when the
    // pointer is on none), so that it never starts across two monitors.
    void moveToStartPosition();
    // Recordings cut off last time that the start has repaired.
    void tellRepaired(const QStringList &paths);

signals:
    void modeChanged();

public slots:
    void streamFrameUpdate();
    void deviceActiveCheck();
    void handleDevicePlugIn();

protected:
    void layoutContents() override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void expand();
    void switchMode();
    void About();

private:
    ImageCanvas *addCanvas();
    void leaveMode(Mode old);
    void enterMode(Mode entered);
    void showTitle();
    void addHints();
    void showHints();
    // Any thread: the camera's streaming thread restarts it at each frame.
    void restartFrameClock() { frameClockStart.store(clock(), std::memory_order_relaxed); }
    qint64 frameClockElapsed() const
    {
        return clock() - frameClockStart.load(std::memory_order_relaxed);
    }

    Session *state = nullptr;
    QVector<ImageButton *> modeButtons;
    ImageButton *logoButton = nullptr;
    ImageButton *sideButton = nullptr;
    QStackedWidget *display = nullptr;
    FullScreen *presentation = nullptr;
    ImageCanvas *canvases[ModeCount] = {};
    EmptyHint *hints[Whiteboard] = {}; // the whiteboard is never empty
    Panel *panel = nullptr;
    QButtonGroup *modeGroup = nullptr;

    QWidget *liveBar = nullptr;
    FilmBar *filmBar = nullptr;
    PhotographBar *photographBar = nullptr;

    LiveSourceBase *live = nullptr;
    FilmSource *film = nullptr;
    PhotographSource *photograph = nullptr;
    CaptureCommands *capture = nullptr;
    LessonPdfCommand *lessonPdf = nullptr;
    PanelActions *actions = nullptr;

    bool sidePanelOpen = false;
    Mode mode = Live;
    QString logoImage = "LogoButton";
    int logoX = 34;
    SkinImage aboutBackground;

    Clock clock;
    std::atomic<qint64> frameClockStart{0};
    QTimer *deviceCheckTimer = nullptr;
};
