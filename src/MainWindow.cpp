#include "MainWindow.h"

#include "AboutToolWindow.h"
#include "CameraNotices.h"
#include "CaptureCommands.h"
#include "Config.h"
#include "EmptyHint.h"
#include "FilmBar.h"
#include "FilmSource.h"
#include "FullScreen.h"
#include "HeapPolicy.h"
#include "ImageButton.h"
#include "ImageCanvas.h"
#include "LessonPdfCommand.h"
#include "LiveSource.h"
#include "NoticeWindow.h"
#include "OSDProcessor.h"
#include "Panel.h"
#include "PanelActions.h"
#include "PhotographBar.h"
#include "PhotographSource.h"
#include "Session.h"
#include "Shortcuts.h"
#include "SideBySide.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>

namespace {
// How far the window widens when the side panel opens.
constexpr int PanelSpace = 138;
constexpr int DeviceCheckMs = 1000;
// A camera that has sent nothing for longer than this is taken for stalled or gone.
constexpr qint64 StallMs = 5000;

struct ModeButtonInfo
{
    const char *image;
    const char *text;
    const char *what; // the tooltip, and what a screen reader says of it
};
constexpr ModeButtonInfo ModeButtons[MainWindow::ModeCount] = {
    {"MAIN_BUTTON", QT_TRANSLATE_NOOP("MainWindow", "Live"),
     QT_TRANSLATE_NOOP("MainWindow", "Show the camera")},
    {"MAIN_BUTTON", QT_TRANSLATE_NOOP("MainWindow", "Film"),
     QT_TRANSLATE_NOOP("MainWindow", "Play films")},
    {"MAIN_BUTTON", QT_TRANSLATE_NOOP("MainWindow", "Photograph"),
     QT_TRANSLATE_NOOP("MainWindow", "Show photographs")},
    {"MAIN_BUTTON_LONG", QT_TRANSLATE_NOOP("MainWindow", "Whiteboard"),
     QT_TRANSLATE_NOOP("MainWindow", "Draw on a whiteboard")},
};
} // namespace

MainWindow::MainWindow(CameraBackend &camera, Clock now)
    : state(new Session(this)),
      clock(now ? std::move(now) : [] { return QDeadlineTimer::current().deadline(); }),
      deviceCheckTimer(new QTimer(this))
{
    restartFrameClock();
    connect(state, &Session::notice, new NoticeWindow(this), &NoticeWindow::tell);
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
        button->describe(tr(ModeButtons[m].what));
        button->setFont(modeFont);
        button->setCaptionColor(Qt::white);
        button->setCheckable(true);
        connect(button, &ImageButton::clicked, this, &MainWindow::switchMode);
        modeGroup->addButton(button);
        modeButtons.append(button);
    }

    aboutBackground = SkinImage(":/icons/Background/POP_BK_ABOUT_Tavelin.png");
    logoButton = new ImageButton(logoImage, this, QPoint(logoX, height() - 55));
    logoButton->describe(tr("About"));
    connect(logoButton, &ImageButton::clicked, this, &MainWindow::About);

    sideButton = new ImageButton(QString(), this, QPoint(4, 50));
    connect(sideButton, &ImageButton::clicked, this, &MainWindow::expand);

    // Filled once the sources it serves exist; made first for its place among the children.
    panel = new Panel(this);

    display = new QStackedWidget(this);
    presentation = new FullScreen(this, display);
    connect(presentation, &FullScreen::changed, this, [this] { layoutContents(); });

    canvases[Live] = addCanvas();
    auto *pair = new SideBySide(*state, canvases[Live], addCanvas(), display);
    // The camera's own frames restart the frame clock where they arrive, on
    // its streaming thread: film frames do not hide a stalled camera, and a
    // busy GUI thread does not make a streaming camera look stalled.
    connect(
        canvases[Live], &ImageCanvas::streamFrameUpdate, this, [this] { restartFrameClock(); },
        Qt::DirectConnection);
    // The camera never streams beyond the largest size the program offers.
    QSize size = Config::instance()->resolution();
    const QSize largest = resolutionList().last();
    if (largest.width() < size.width() || largest.height() < size.height())
        size = largest;
    // The one place that knows the platform's live source; the rest holds its neutral face.
    live = new LiveSource(camera, canvases[Live], size.width(), size.height(), size.width(),
                          size.height(), this, clock);
    connect(live, &LiveSourceBase::devicePlugIn, this, &MainWindow::handleDevicePlugIn);
    new CameraNotices(*state, live, *Config::instance(), this);
    state->osdFor(canvases[Live])->setBrightnessLevels(live);
    liveBar = new QWidget(this);
    liveBar->setObjectName("liveBar");
    liveBar->setFixedSize(60, 37);
    auto *liveRecordButton = new ImageButton("ICON_LIVE_RECORDING", liveBar, QPoint(20, 5));
    liveRecordButton->describe(tr("Record video"));

    canvases[Film] = addCanvas();
    film = new FilmSource(canvases[Film], this);
    filmBar = new FilmBar(film, this);

    canvases[Photograph] = addCanvas();
    photograph = new PhotographSource(canvases[Photograph], this);
    photograph->setInterval(1000);
    photographBar = new PhotographBar(photograph, canvases[Photograph], this);

    canvases[Whiteboard] = addCanvas();
    canvases[Whiteboard]->transparentMargins = true;
    canvases[Whiteboard]->fillBackground(Qt::white);

    state->setCurrentCanvas(canvases[Live]);
    canvases[Live]->setTool(TOOL_FREEHAND);
    display->setCurrentIndex(Live);

    capture = new CaptureCommands(this, *state, live, canvases[Live]);
    lessonPdf = new LessonPdfCommand(*state, photograph, canvases[Photograph], this);
    actions = new PanelActions(this, panel, *state, live, *capture, *lessonPdf, *pair, photograph);
    capture->addRecordButton(liveRecordButton);
    // Built after the sources they serve, the panel's buttons still follow the
    // side button in the tab order, as they stand on the screen.
    QWidget *previous = sideButton;
    for (QWidget *widget : panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        setTabOrder(previous, widget);
        previous = widget;
    }
    connect(filmBar, &FilmBar::used, actions, &PanelActions::closePopup);
    connect(photographBar, &PhotographBar::used, actions, &PanelActions::closePopup);
    // The frame gaps are timed afresh around a recording's start and stop.
    connect(capture, &CaptureCommands::recordingStopping, deviceCheckTimer, &QTimer::stop);
    connect(capture, &CaptureCommands::recordingChanged, this, [this](bool on) {
        restartFrameClock();
        if (!on)
            deviceCheckTimer->start();
    });

    addHints();
    showTitle();
    expand();
    new Shortcuts(this, modeButtons, *actions, *capture, filmBar, photographBar, *presentation);

    actions->enableFor(true, false);
    panel->showAllGroups();
    panel->repaint();
}

MainWindow::~MainWindow()
{
    if (capture->isRecording())
        live->stopRecording();
    // The sources stop streaming into their canvases before the canvases go.
    delete live;
    delete film;
    delete photograph;
}

ImageCanvas *MainWindow::currentCanvas() const
{
    return state->currentCanvas();
}

OSDProcessor *MainWindow::osdFor(ImageCanvas *canvas) const
{
    return state->osdFor(canvas);
}

const QVector<QSize> &MainWindow::resolutionList() const
{
    return CaptureCommands::resolutionList();
}

bool MainWindow::isRecording() const
{
    return capture->isRecording();
}

void MainWindow::moveToStartPosition()
{
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    // A window larger than the screen keeps its top-left corner, and so its
    // drag strip, on that screen.
    move(std::max(area.x(), area.x() + (area.width() - width()) / 2),
         std::max(area.y(), area.y() + (area.height() - height()) / 2));
}

void MainWindow::applyFlicker(int code)
{
    capture->applyFlicker(code);
}

void MainWindow::tellRepaired(const QStringList &paths)
{
    capture->tellRepaired(paths);
}

ImageCanvas *MainWindow::addCanvas()
{
    auto *canvas = new ImageCanvas(this);
    auto *processor = new OSDProcessor(canvas, this);
    state->addCanvas(canvas, processor);
    canvas->setOSD(processor);
    display->addWidget(canvas);
    return canvas;
}

void MainWindow::layoutContents()
{
    if (!photographBar)
        return; // a resize while the window is still being built
    if (presentation->isOn()) {
        display->setGeometry(rect());
        return;
    }
    const int e = sidePanelOpen ? PanelSpace : 0;
    const int W = width();
    const int H = height();
    const auto centredX = [&](QWidget *bar) { return (W - e - bar->width()) / 2 + e; };

    panel->resize(panel->width(), H - 100);
    logoButton->move(logoX, H - 55);
    sideButton->move(4, 50);
    for (int m = 0; m < ModeCount; ++m)
        modeButtons[m]->move(e + 40 + 107 * m, 5);
    display->setGeometry(e + 36, 25, W - e - 55, H - 100);
    const QRect d = display->geometry();
    liveBar->move(centredX(liveBar), H - 60);
    filmBar->place(centredX(filmBar), H - 60, d);
    photographBar->place(centredX(photographBar), H - 60, d);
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
        sideButton->describe(tr("Hide the tools"));
        panel->move(40, 30);
        panel->show();
    } else {
        sideButton->setImage("BUTTON_SIDE_OPEN");
        sideButton->describe(tr("Show the tools"));
        panel->hide();
        actions->closePopup();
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
    display->setCurrentIndex(entered);
    if (entered == mode)
        return;

    presentation->withPartsShown([this, entered] {
        leaveMode(mode);
        enterMode(entered);
    });
    mode = entered;
    // What the mode left had freed stays in the heap's free pages otherwise.
    HeapPolicy::giveBack();

    actions->enableFor(mode == Live, mode == Whiteboard);
    actions->closePopup();
    panel->showAllGroups();
    state->setCurrentCanvas(canvases[mode]);
    showTitle();
    emit modeChanged();
}

void MainWindow::addHints()
{
    hints[Live] = new EmptyHint(tr("Connect a document camera"), false, canvases[Live]);
    hints[Film] = new EmptyHint(tr("Open a film"), true, canvases[Film]);
    connect(hints[Film], &EmptyHint::clicked, filmBar, &FilmBar::openFile);
    hints[Photograph] = new EmptyHint(tr("Open a folder of pictures"), true, canvases[Photograph]);
    connect(hints[Photograph], &EmptyHint::clicked, photographBar, &PhotographBar::openDirectory);
    // A camera that goes away is noticed by the device check.
    connect(live, &LiveSourceBase::devicePlugIn, this, &MainWindow::showHints);
    connect(film, &FilmSource::openedChanged, this, &MainWindow::showHints);
    connect(photograph, &PhotographSource::folderOpened, this, &MainWindow::showHints);
    showHints();
}

void MainWindow::showHints()
{
    hints[Live]->setVisible(!live->isOpened());
    hints[Film]->setVisible(!film->isOpened());
    hints[Photograph]->setVisible(photograph->count() == 0);
}

// What task bars and window switchers show: the program, then the mode.
void MainWindow::showTitle()
{
    setWindowTitle(tr("Document Camera") + QStringLiteral(" \u2013 ") + tr(ModeButtons[mode].text));
}

void MainWindow::leaveMode(Mode old)
{
    switch (old) {
    case Live:
        liveBar->hide();
        break;
    case Film:
        filmBar->leave();
        film->deactivate();
        break;
    case Photograph:
        photographBar->leave();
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
        filmBar->enter();
        film->activate();
        break;
    case Photograph:
        photographBar->enter();
        photograph->resumeCapture();
        break;
    case Whiteboard:
        canvases[Whiteboard]->startRefresh();
        break;
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    photographBar->clearThumbnails();
    StyleWindow::closeEvent(event);
}

void MainWindow::About()
{
    actions->closePopup();
    actions->openPopup(new AboutToolWindow(logoButton, this, aboutBackground));
}

void MainWindow::streamFrameUpdate()
{
    const qint64 gap = frameClockElapsed();
    restartFrameClock();
    if (gap <= StallMs || !live->isOpened())
        return;
    qDebug() << "video frame time interval" << gap << "ms, large than" << StallMs
             << "ms, something error";
    qDebug() << "disconnect device";
    if (capture->isRecording())
        capture->record();
    live->closeDevice();
}

void MainWindow::deviceActiveCheck()
{
    if (frameClockElapsed() > StallMs)
        streamFrameUpdate();
    showHints();
}

void MainWindow::handleDevicePlugIn()
{
    const int code = live->getFlicker();
    // Off (0) is a value of its own: a control that cannot be read leaves the stored one.
    if (code >= 0)
        Config::instance()->setFlicker(quint64(code));
    qDebug() << "device plug in, flicker type =" << code;
}
