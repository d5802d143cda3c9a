#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

#include <functional>

class CaptureCommands;
class ImageButton;
class LessonPdfCommand;
class ImageCanvas;
class LiveSourceBase;
class Panel;
class PhotographSource;
class SideBySide;
class SideBySideCommand;
class QButtonGroup;
class QWidget;
class Session;
class ToolWindow;

// The side panel's buttons and the commands behind them: drawing tools, mask
// and effect, zoom, rotation, brightness, focus and freeze, which act on the
// session's canvas and its display, and the record group, which hands its
// clicks to the capture commands. It keeps the one open popup. The freeze
// button held opens side by side's window; freeze acts on the camera's pane.
class PanelActions : public QObject
{
    Q_OBJECT
public:
    // The popups open over window; live serves the camera buttons; pair is
    // the Live page, photographs the source its photographs come from.
    PanelActions(QWidget *window, Panel *panel, Session &session, LiveSourceBase *live,
                 CaptureCommands &capture, LessonPdfCommand &lessonPdf, SideBySide &pair,
                 PhotographSource *photographs);

    // The buttons a key stands for.
    ImageButton *freezeButton() const { return freezer; }
    ImageButton *snapshotButton() const { return snapshooter; }
    ImageButton *recordButton() const { return recorder; }
    // The pictures of the lesson gathered into one PDF.
    void makeLessonPdf();
    // Side by side with a frozen copy, or off again; Live mode only.
    void toggleSideBySide();
    // The button of a drawing tool by its number; null for none.
    ImageButton *toolButton(int tool) const { return toolButtons.value(tool); }
    ImageButton *maskToggle() const { return maskButton; }
    // A tool window is open.
    bool hasPopup() const;

    // The camera's buttons serve Live mode only, the fill button the whiteboard.
    void enableFor(bool liveMode, bool whiteboard);
    // The buttons show the tool, mask, effect and freeze of the canvas.
    void showCanvasState(ImageCanvas *canvas);

    // Shows a new tool window as the one popup.
    void openPopup(ToolWindow *window);

public slots:
    void closePopup();
    void zoomOutStart();
    void zoomOutStop();
    void zoomInStart();
    void zoomInStop();
    void zoomReset();
    void rotate();
    // The drawings of the canvas shown: one step back or forward.
    void undo();
    void redo();
    // The next colour effect, as the effect window would choose it.
    void nextEffect();
    // The whiteboard's next page colour; nothing in the other modes.
    void nextBackground();

private:
    using Action = std::function<void()>;
    // The rows of a drawing tool's window: width only (the eraser), width and
    // line colour, or those and the fill colour (the shapes).
    enum ToolRows
    {
        WidthRow,
        LineRows,
        ShapeRows
    };

    ImageButton *addButton(const char *icon, const QString &toolTip, const Action &clicked,
                           const Action &held = Action());
    void createDrawingGroup();
    void createMaskGroup();
    void createAdjustGroup();
    void createRecordGroup();
    // A checkable drawing tool in the tool group, indexed by its number.
    ImageButton *addTool(int tool, ImageButton *button);
    // A drawing tool whose hold opens its colour window.
    void addColorTool(int tool, const char *icon, const QString &toolTip, const char *title,
                      ToolRows rows);
    // Selects a drawing tool; a popup that belongs to another button closes.
    void selectTool(int tool, ImageButton *button);
    // Selects a drawing tool held down and closes any popup.
    void holdTool(int tool);
    // Selects a drawing tool held down; its window replaces any popup.
    void holdColorTool(int tool, const char *title, ToolRows rows);
    void textHold();
    void fillBackground();
    void fillBackgroundHold();
    void mask();
    void maskHold();
    void effectHold();
    void autoFocus();
    void brightnessDown();
    void brightnessUp();
    void freeze();
    void settings();
    // Greyed while the open camera's brightness cannot be set.
    void enableBrightness();

    QWidget *window;
    Panel *panel;
    Session &session;
    LiveSourceBase *live;
    CaptureCommands &capture;
    LessonPdfCommand &lessonPdf;
    SideBySideCommand *sideBySide;
    // The print button's click that ends a hold prints nothing: the hold
    // opened the print window.
    QPointer<ToolWindow> popup;
    bool liveMode = true;
    QButtonGroup *toolGroup = nullptr;

    // The drawing tools' buttons indexed by tool number, and the others.
    QVector<ImageButton *> toolButtons;
    ImageButton *fillButton = nullptr;
    ImageButton *handButton = nullptr;
    ImageButton *maskButton = nullptr;
    ImageButton *effectButton = nullptr;
    ImageButton *autoFocusButton = nullptr;
    ImageButton *brightnessDownButton = nullptr;
    ImageButton *brightnessUpButton = nullptr;
    ImageButton *freezer = nullptr;
    ImageButton *recorder = nullptr;
    ImageButton *snapshooter = nullptr;
    ImageButton *settingsButton = nullptr;
    ImageButton *printer = nullptr;

    // Labels the drawing tools' windows show beside their rows.
    QString widthLabel;
    QString lineWidthLabel;
    QString lineColorLabel;
    QString fillColorLabel;
};
