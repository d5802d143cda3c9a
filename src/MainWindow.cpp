#include "MainWindow.h"

#include "Config.h"
#include "FilmSource.h"
#include "HeapPolicy.h"
#include "HorizontalSlider.h"
#include "ImageButton.h"
#include "ImageCanvas.h"
#include "ImageWidget.h"
#include "LiveSource.h"
#include "MaskKind.h"
#include "OSDProcessor.h"
#include "Panel.h"
#include "PhotographSource.h"
#include "Slider.h"
#include "ThumbnailWidget.h"
#include "ToolWindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>

namespace {
// How far the window widens when the side panel opens.
constexpr int PanelSpace = 138;
constexpr int DeviceCheckMs = 1000;

struct ModeButtonInfo
{
    const char *image;
    const char *text;
};
constexpr ModeButtonInfo ModeButtons[MainWindow::ModeCount] = {
    {"MAIN_BUTTON", QT_TRANSLATE_NOOP("MainWindow", "Live")},
    {"MAIN_BUTTON", QT_TRANSLATE_NOOP("MainWindow", "Film")},
    {"MAIN_BUTTON", QT_TRANSLATE_NOOP("MainWindow", "Photograph")},
    {"MAIN_BUTTON_LONG", QT_TRANSLATE_NOOP("MainWindow", "Whiteboard")},
};
} // namespace

MainWindow::MainWindow(CameraBackend &camera, Clock now)
    : clock(now ? std::move(now) : [] { return QDeadlineTimer::current().deadline(); }),
      deviceCheckTimer(new QTimer(this))
{
    widthLabel = tr("Width");
    lineWidthLabel = tr("Line Width");
    lineColorLabel = tr("Line Color");
    fillColorLabel = tr("Fill Color");

    resolutions = {{1024, 768},  {1280, 720},  {1600, 1200}, {1920, 1080},
                   {2048, 1536}, {2592, 1944}, {3264, 2448}};

    restartFrameClock();
    deviceCheckTimer->setInterval(DeviceCheckMs);
    connect(deviceCheckTimer, &QTimer::timeout, this, &MainWindow::deviceActiveCheck);
    deviceCheckTimer->start();

    setMinimumSize(800, 640);
    resize(800, 680);

    modeGroup = new QButtonGroup(this);
    QFont modeFont("Arial");
    modeFont.setPointSize(11);
    for (int m = 0; m < ModeCount; ++m) {
        auto *button = new ImageButton(ModeButtons[m].image, this, QPoint());
        button->setText(tr(ModeButtons[m].text));
        button->setFont(modeFont);
        button->setCaptionColor(Qt::white);
        button->setCheckable(true);
        connect(button, &ImageButton::clicked, this, &MainWindow::switchMode);
        modeGroup->addButton(button);
        modeButtons[m] = button;
    }

    aboutBackground = QImage(":/icons/Background/POP_BK_ABOUT_Tavelin.png");
    logoButton = new ImageButton(logoImage, this, QPoint(logoX, height() - 55));
    connect(logoButton, &ImageButton::clicked, this, &MainWindow::About);

    sideButton = new ImageButton(QString(), this, QPoint(4, 50));
    connect(sideButton, &ImageButton::clicked, this, &MainWindow::expand);

    createPanel();

    display = new QStackedWidget(this);

    canvases[Live] = addCanvas();
    // The camera never streams beyond the largest size the program offers.
    QSize size = Config::instance()->resolution();
    const QSize largest = resolutions.last();
    if (largest.width() < size.width() || largest.height() < size.height())
        size = largest;
    live = new LiveSource(camera, canvases[Live], size.width(), size.height(), size.width(),
                          size.height(), this, clock);
    osdOf.value(canvases[Live])->setBrightnessLevels(live);
    liveBar = new QWidget(this);
    liveBar->setObjectName("liveBar");
    liveBar->setFixedSize(60, 37);
    liveRecordButton = addBarButton(liveBar, 20, "ICON_LIVE_RECORDING", &MainWindow::record, true);

    canvases[Film] = addCanvas();
    film = new FilmSource(canvases[Film], this);
    createFilmBar();

    canvases[Photograph] = addCanvas();
    photograph = new PhotographSource(canvases[Photograph], this);
    photograph->setInterval(1000);
    connect(photograph, &PhotographSource::playDone, this, &MainWindow::photographPlayDone);
    createPhotographBar();

    canvases[Whiteboard] = addCanvas();
    canvases[Whiteboard]->transparentMargins = true;
    canvases[Whiteboard]->fillBackground(Qt::white);

    activeCanvas = canvases[Live];
    activeCanvas->setTool(TOOL_FREEHAND);
    display->setCurrentWidget(activeCanvas);

    recording = false;
    mode = Live;
    sidePanelOpen = false;
    expand();
    createShortcuts();

    handButton->setEnabled(false);
    panel->showAllGroups();
    panel->repaint();
}

MainWindow::~MainWindow()
{
    if (recording)
        live->stopRecording();
    // The sources stop streaming into their canvases before the canvases go.
    delete live;
    delete film;
    delete photograph;
}

ImageCanvas *MainWindow::addCanvas()
{
    auto *canvas = new ImageCanvas(this);
    auto *processor = new OSDProcessor(canvas, this);
    osdOf.insert(canvas, processor);
    canvas->setOSD(processor);
    display->addWidget(canvas);
    connect(canvas, &ImageCanvas::streamFrameUpdate, this, &MainWindow::streamFrameUpdate);
    return canvas;
}

ImageButton *MainWindow::addPanelButton(const char *icon, const QString &toolTip, Slot clicked,
                                        Slot held)
{
    auto *button = new ImageButton(icon, toolTip, QPoint());
    panel->addButton(button);
    if (clicked)
        connect(button, &ImageButton::clicked, this, clicked);
    if (held)
        connect(button, &ImageButton::hold, this, held);
    return button;
}

void MainWindow::createPanel()
{
    panel = new Panel(this);
    toolGroup = new QButtonGroup(this);
    toolButtons.fill(nullptr, TOOL_TEXT + 1);
    auto tool = [this](int number, ImageButton *button) {
        button->setCheckable(true);
        toolGroup->addButton(button);
        toolButtons[number] = button;
        return button;
    };

    panel->addGroup(tr("Annotate"));
    tool(TOOL_LINE,
         addPanelButton("ICON_LINE", tr("Line"), &MainWindow::line, &MainWindow::lineHold));
    tool(TOOL_RECTANGLE, addPanelButton("ICON_RETANGLE", tr("Rectangle"), &MainWindow::rectangle,
                                        &MainWindow::rectangleHold));
    tool(TOOL_FREEHAND, addPanelButton("ICON_FREEHAND", tr("Freehand"), &MainWindow::freehand,
                                       &MainWindow::freehandHold))
        ->setChecked(true);
    tool(TOOL_CIRCLE,
         addPanelButton("ICON_CIRCLE", tr("Circle"), &MainWindow::circle, &MainWindow::circleHold));
    tool(TOOL_ARROW,
         addPanelButton("ICON_ARROW", tr("Arrow"), &MainWindow::arrow, &MainWindow::arrowHold));
    tool(TOOL_TRIANGLE, addPanelButton("ICON_TRIANGLE", tr("Triangle"), &MainWindow::triangle,
                                       &MainWindow::triangleHold));
    tool(TOOL_ERASE,
         addPanelButton("ICON_ERASE", tr("Eraser"), &MainWindow::erase, &MainWindow::eraseHold));
    tool(TOOL_TEXT,
         addPanelButton("ICON_TEXT", tr("Text"), &MainWindow::text, &MainWindow::textHold));
    addPanelButton("ICON_ERASE_ALL", tr("Erase all"), &MainWindow::eraseAll);
    tool(TOOL_CLIP, addPanelButton("ICON_COPY", tr("Clip image"), &MainWindow::clip));
    handButton = tool(TOOL_HAND, addPanelButton("ICON_HAND", tr("Hand"), &MainWindow::hand));
    fillButton = addPanelButton("ICON_FILL", tr("Fill background"), &MainWindow::fillBackground,
                                &MainWindow::fillBackgroundHold);
    toolGroup->addButton(fillButton);
    fillButton->setCheckable(false);
    fillButton->hide();
    fillButton->setEnabled(false);

    panel->addGroup(tr("Mask"));
    maskButton =
        addPanelButton("ICON_MASK_CIRCLE", tr("Mask"), &MainWindow::mask, &MainWindow::maskHold);
    maskButton->setCheckable(true);
    effectButton =
        addPanelButton("ICON_EFFECT_COLOR", tr("Effect"), nullptr, &MainWindow::effectHold);

    panel->addGroup(tr("Adjust"));
    auto *zoomOut = addPanelButton("ICON_ZOOM_OUT", tr("Zoom out"), nullptr);
    connect(zoomOut, &ImageButton::pressed, this, &MainWindow::zoomOutStart);
    connect(zoomOut, &ImageButton::released, this, &MainWindow::zoomOutStop);
    auto *zoomIn = addPanelButton("ICON_ZOOM_IN", tr("Zoom in"), nullptr);
    connect(zoomIn, &ImageButton::pressed, this, &MainWindow::zoomInStart);
    connect(zoomIn, &ImageButton::released, this, &MainWindow::zoomInStop);
    addPanelButton("ICON_ZOOM_RESET", tr("Reset zoom"), &MainWindow::zoomReset);
    autoFocusButton = addPanelButton("ICON_AUTOFOCUS", tr("Auto focus"), &MainWindow::autoFocus);
    brightnessDownButton = addPanelButton("ICON_BRIGHTNESS_REDUCE", tr("Brightness down"),
                                          &MainWindow::brightnessDown);
    brightnessUpButton =
        addPanelButton("ICON_BRIGHTNESS_INCREASE", tr("Brightness up"), &MainWindow::brightnessUp);
    addPanelButton("ICON_ROTATE", tr("Rotate"), &MainWindow::rotate);
    freezeButton = addPanelButton("ICON_FREEZE", tr("Freeze"), &MainWindow::freeze);
    freezeButton->setCheckable(true);

    panel->addGroup(tr("Record"));
    recordButton = addPanelButton("ICON_RECORDING", tr("Record video"), &MainWindow::record);
    recordButton->setCheckable(true);
    snapshotButton = addPanelButton("ICON_CAPTURE", tr("Take snapshot"), &MainWindow::snapshot);
    settingsButton = addPanelButton("ICON_SETTING", tr("Settings"), &MainWindow::settings);
    addPanelButton("ICON_PRINT", tr("Print"), &MainWindow::print);
    panel->addStretch();
}

void MainWindow::layoutContents()
{
    if (!thumbnailStrip)
        return; // a resize while the window is still being built
    const int e = sidePanelOpen ? PanelSpace : 0;
    const int W = width();
    const int H = height();
    const auto centred = [&](QWidget *bar) { bar->move((W - e - bar->width()) / 2 + e, H - 60); };

    panel->resize(panel->width(), H - 100);
    logoButton->move(logoX, H - 55);
    sideButton->move(4, 50);
    for (int m = 0; m < ModeCount; ++m)
        modeButtons[m]->move(e + 40 + 107 * m, 5);
    display->setGeometry(e + 36, 25, W - e - 55, H - 100);
    const QRect d = display->geometry();
    centred(liveBar);
    centred(filmBar);
    volumeSlider->move(filmBar->x() + filmBar->width(),
                       filmBar->y() + filmBar->height() - volumeSlider->height());
    positionSlider->setGeometry(d.x(), d.y() + d.height(), d.width() + 2, 10);
    centred(photographBar);
    const int besideBar = photographBar->x() + photographBar->width() + 10;
    intervalSlider->move(besideBar, H - 50);
    counterLabel->setGeometry(W - 70, H - 60, 70, 30);
    intervalScale->move(besideBar, H - 32);
    thumbnailStrip->setGeometry(0, d.height() - 67, d.width(), 60);
    photoScrollBar->setGeometry(d.x(), d.y() + d.height(), d.width() + 2, 10);
}

void MainWindow::expand()
{
    sidePanelOpen = !sidePanelOpen;
    const int shift = sidePanelOpen ? PanelSpace : -PanelSpace;
    // A maximised or full-screen window keeps its size: only the contents shift.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const QPoint at = pos();
        resize(width() + shift, height());
        if (isVisible())
            move(at.x() - shift, at.y());
    }
    if (sidePanelOpen) {
        sideButton->setImage("BUTTON_SIDE_CLOSE");
        panel->move(40, 30);
        panel->show();
    } else {
        sideButton->setImage("BUTTON_SIDE_OPEN");
        panel->hide();
        closePopup();
    }
    layoutContents();
}

void MainWindow::switchMode()
{
    int checked = 0;
    while (checked < ModeCount && !modeButtons[checked]->isChecked())
        ++checked;
    if (checked == ModeCount)
        return;
    const auto entered = Mode(checked);
    activeCanvas = canvases[entered];
    display->setCurrentWidget(activeCanvas);
    if (entered == mode)
        return;

    leaveMode(mode);
    enterMode(entered);
    mode = entered;
    // What the mode left had freed stays in the heap's free pages otherwise.
    HeapPolicy::giveBack();

    fillButton->setEnabled(mode == Whiteboard);
    for (ImageButton *camera : {autoFocusButton, brightnessDownButton, brightnessUpButton,
                                freezeButton, recordButton, settingsButton})
        camera->setEnabled(mode == Live);
    snapshotButton->setEnabled(true);
    handButton->setEnabled(mode != Live);

    showCanvasState();
    closePopup();
    panel->showAllGroups();
    emit modeChanged();
}

void MainWindow::leaveMode(Mode old)
{
    switch (old) {
    case Live:
        liveBar->hide();
        break;
    case Film:
        filmBar->hide();
        volumeButton->setChecked(false);
        volumeSlider->hide();
        positionSlider->hide();
        film->deactivate();
        break;
    case Photograph:
        photographBar->hide();
        intervalButton->setChecked(false);
        thumbnailButton->setChecked(false);
        for (QWidget *widget : std::initializer_list<QWidget *>{
                 intervalSlider, intervalScale, thumbnailStrip, photoScrollBar, counterLabel})
            widget->hide();
        photograph->pauseCapture();
        break;
    case Whiteboard:
        canvases[Whiteboard]->stopRefresh();
        break;
    }
}

void MainWindow::enterMode(Mode entered)
{
    switch (entered) {
    case Live:
        liveBar->show();
        liveBar->raise();
        live->activate();
        break;
    case Film:
        filmBar->show();
        filmBar->raise();
        positionSlider->show();
        film->activate();
        break;
    case Photograph:
        photographBar->show();
        photographBar->raise();
        counterLabel->show();
        photograph->resumeCapture();
        break;
    case Whiteboard:
        canvases[Whiteboard]->startRefresh();
        break;
    }
}

// The buttons show the tool, mask, effect and freeze of the canvas just shown.
void MainWindow::showCanvasState()
{
    ImageCanvas *canvas = activeCanvas;
    if (canvas->tool >= 0 && canvas->tool < toolButtons.size())
        toolButtons[canvas->tool]->setChecked(true);
    const int kind =
        canvas->mask >= MASK_CIRCLE && canvas->mask < MaskKindCount ? canvas->mask : MASK_CIRCLE;
    maskButton->setChecked(canvas->mask != MASK_NONE);
    maskButton->setImage(QString("ICON_MASK_%1").arg(MaskKindNames[kind]));
    if (canvas->effect >= 0 && canvas->effect < EffectKindCount)
        effectButton->setImage(QString("ICON_EFFECT_%1").arg(EffectKinds[canvas->effect].name));
    freezeButton->setChecked(canvas->isFrozen());
}

void MainWindow::closePopup()
{
    delete popup;
    popup = nullptr;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    thumbnailStrip->clearTiles();
    StyleWindow::closeEvent(event);
}
