#pragma once

#include "StyleWindow.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QVector>

#include <functional>

class CameraBackend;
class FilmSource;
class HorizontalSlider;
class ImageButton;
class ImageCanvas;
class ImageWidget;
class LiveSource;
class OSDProcessor;
class Panel;
class PhotographSource;
class QButtonGroup;
class QLabel;
class QPrinter;
class QStackedWidget;
class Slider;
class ThumbnailWidget;
class ToolWindow;

// The application's window: four canvases (one per mode) under the mode
// buttons, the side panel of tools, the control bar of the current mode, and
// the three sources that feed the canvases.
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
    // is handed on to the live source for its settling time.
    using Clock = std::function<qint64()>;

    explicit MainWindow(CameraBackend &camera, Clock clock = Clock());
    ~MainWindow() override;

    ImageCanvas *currentCanvas() const { return activeCanvas; }
    OSDProcessor *osdFor(ImageCanvas *canvas) const { return osdOf.value(canvas); }
    const QVector<QSize> &resolutionList() const { return resolutions; }
    LiveSource *liveSource() const { return live; }
    FilmSource *filmSource() const { return film; }
    PhotographSource *photographSource() const { return photograph; }
    ImageCanvas *canvasOf(Mode m) const { return canvases[m]; }
    Mode currentMode() const { return mode; }
    bool isRecording() const { return recording; }

    // For the settings window, after OK.
    void applyFlicker(int code);
    void resetRecordingState();

    // Where a picture lands on a page of the given size: turned a quarter
    // clockwise on a portrait page, then scaled to fit and centred.
    struct PagePlacement
    {
        bool turn;
        QRect target;
    };
    static PagePlacement placeOnPage(const QSize &page, const QSize &picture);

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

    // Side panel: drawing tools.
    void line();
    void lineHold();
    void rectangle();
    void rectangleHold();
    void freehand();
    void freehandHold();
    void circle();
    void circleHold();
    void arrow();
    void arrowHold();
    void triangle();
    void triangleHold();
    void erase();
    void eraseHold();
    void text();
    void textHold();
    void eraseAll();
    void clip();
    void hand();
    void fillBackground();
    void fillBackgroundHold();
    // Side panel: mask, effect and view.
    void mask();
    void maskHold();
    void effectHold();
    void zoomOutStart();
    void zoomOutStop();
    void zoomInStart();
    void zoomInStop();
    void zoomReset();
    void autoFocus();
    void brightnessDown();
    void brightnessUp();
    void rotate();
    void freeze();
    // Side panel: record group.
    void record();
    void snapshot();
    void settings();
    void print();

    // Film bar.
    void filmOpenFile();
    void filmPlay();
    void filmPause();
    void filmStop();
    void filmBackward();
    void filmForward();
    void filmVolume();
    void filmTick();
    // Photograph bar.
    void photographOpenDirectory();
    void photographPrevious();
    void photographNext();
    void photographPlay();
    void photographPlayDone();
    void photographPreview();
    void photographPlayInterval();
    void photographPlayIntervalChanged(int value);
    void photographIdChange(int id);

private:
    using Slot = void (MainWindow::*)();

    ImageCanvas *addCanvas();
    ImageButton *addPanelButton(const char *icon, const QString &toolTip, Slot clicked,
                                Slot held = nullptr);
    void createPanel();
    void createFilmBar();
    void createPhotographBar();
    ImageButton *addBarButton(QWidget *bar, int x, const char *icon, Slot clicked,
                              bool checkable = false);
    void leaveMode(Mode old);
    void enterMode(Mode entered);
    void showCanvasState();
    void closePopup();
    void createShortcuts();
    // Selects a drawing tool; a popup that belongs to another button closes.
    void selectTool(int tool, ImageButton *button);
    // Selects a drawing tool held down and closes any popup.
    void holdTool(int tool);
    // The rows of a drawing tool's window: width only (the eraser), width and
    // line colour, or those and the fill colour (the shapes).
    enum ToolRows
    {
        WidthRow,
        LineRows,
        ShapeRows
    };
    // Selects a drawing tool held down; its window replaces any popup.
    void holdColorTool(int tool, const char *title, ToolRows rows);
    // Shows a new tool window as the one popup.
    void openPopup(ToolWindow *window);
    void setRecordButtons(bool checked);
    void showError(const QString &text);
    void restartFrameClock() { frameClockStart = clock(); }
    qint64 frameClockElapsed() const { return clock() - frameClockStart; }

    QVector<QSize> resolutions;
    ImageButton *modeButtons[ModeCount] = {};
    ImageButton *logoButton = nullptr;
    ImageButton *sideButton = nullptr;
    QStackedWidget *display = nullptr;
    ImageCanvas *canvases[ModeCount] = {};
    ImageCanvas *activeCanvas = nullptr;
    QPointer<ToolWindow> popup;
    QHash<ImageCanvas *, OSDProcessor *> osdOf;
    Panel *panel = nullptr;
    QButtonGroup *modeGroup = nullptr;
    QButtonGroup *toolGroup = nullptr;

    // Side-panel buttons, and the drawing tools' buttons indexed by tool number.
    QVector<ImageButton *> toolButtons;
    ImageButton *fillButton = nullptr;
    ImageButton *handButton = nullptr;
    ImageButton *maskButton = nullptr;
    ImageButton *effectButton = nullptr;
    ImageButton *autoFocusButton = nullptr;
    ImageButton *brightnessDownButton = nullptr;
    ImageButton *brightnessUpButton = nullptr;
    ImageButton *freezeButton = nullptr;
    ImageButton *recordButton = nullptr;
    ImageButton *snapshotButton = nullptr;
    ImageButton *settingsButton = nullptr;

    QWidget *liveBar = nullptr;
    ImageButton *liveRecordButton = nullptr;
    ImageWidget *filmBar = nullptr;
    ImageButton *volumeButton = nullptr;
    Slider *volumeSlider = nullptr;
    HorizontalSlider *positionSlider = nullptr;
    ImageWidget *photographBar = nullptr;
    ImageButton *slideShowButton = nullptr;
    ImageButton *thumbnailButton = nullptr;
    ImageButton *intervalButton = nullptr;
    Slider *intervalSlider = nullptr;
    ImageButton *intervalScale = nullptr;
    QLabel *counterLabel = nullptr;
    ThumbnailWidget *thumbnailStrip = nullptr;
    HorizontalSlider *photoScrollBar = nullptr;

    LiveSource *live = nullptr;
    FilmSource *film = nullptr;
    PhotographSource *photograph = nullptr;

    bool sidePanelOpen = false;
    bool recording = false;
    Mode mode = Live;
    int savedMask = 1;
    QString logoImage = "LogoButton";
    int logoX = 34;
    QImage aboutBackground;

    // Labels the drawing tools' windows show beside their rows.
    QString widthLabel;
    QString lineWidthLabel;
    QString lineColorLabel;
    QString fillColorLabel;

    Clock clock;
    qint64 frameClockStart = 0;
    QTimer *deviceCheckTimer = nullptr;
};
