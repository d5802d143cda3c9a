// One canvas with its on-screen display and plain buttons for every drawing
// tool, snapshot, clip and indicator, for trying them with the mouse until the
// main window exists. Every button has a Ctrl shortcut, so a script (xdotool)
// can drive it (none of them is one the text box takes for itself):
//   draw-demo [snapshot folder]
// "Hold OSD" stops the display's clock, so indicators stay for screenshots.
#include "BrightnessLevels.h"
#include "ImageCanvas.h"
#include "OSDProcessor.h"
#include "TestPicture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <limits>

namespace {

// A camera with a brightness range of -64..64: levels -3..3.
class DemoLevels : public BrightnessLevels
{
public:
    // Not clamped here; the two brightness buttons keep it within -3..3.
    int level = 0;
    int brightnessLevel() override { return level; }
    int brightnessMinLevel() override { return -3; }
    int brightnessMaxLevel() override { return 3; }
};

// The constructor builds the whole window. Each button's action works on the canvas, the display
// or the small state fields below, and the display gets its brightness levels and its time from
// this object.
class DrawDemo : public QWidget
{
public:
    explicit DrawDemo(const QString &snapshotFolder)
        : canvas(new ImageCanvas(this)), display(new OSDProcessor(canvas, this)),
          status(new QLabel(this)), folder(snapshotFolder)
    {
        auto *grid = new QGridLayout(this);
        canvas->setMinimumSize(960, 540);
        canvas->setOSD(display);
        display->setBrightnessLevels(&levels);
        // Started before the time source is handed over, since elapsed() means nothing on a timer
        // that has not been started.
        clock.start();
        display->setTimeSource([this] { return held >= 0 ? held : clock.elapsed(); });

        canvas->penColor = Qt::red;
        canvas->fillColor = Qt::yellow;
        canvas->lineWidth = 6;
        canvas->textColor = Qt::blue;
        canvas->setSnapshotPath(folder);
        canvas->stillImageCaptured(testPicture());
        canvas->startRefresh();

        const char *tools[] = {"Hand",   "Freehand", "Line",   "Arrow", "Rectangle",
                               "Circle", "Triangle", "Eraser", "Clip",  "Text"};
        // The tool value is both the index into the captions and the digit of the shortcut, so the
        // captions must follow the order of the tool constants and the values must stay within
        // 0..9.
        for (int t = TOOL_HAND; t <= TOOL_TEXT; ++t)
            add(tools[t], QString("Ctrl+%1").arg(t), [this, t] { canvas->setTool(t); });
        add("Erase all", "Ctrl+E", [this] { canvas->eraseAll(); });
        add("Fill on/off", "Ctrl+F", [this] { canvas->fillEnabled = !canvas->fillEnabled; });
        add("White board", "Ctrl+W", [this] { canvas->fillBackground(Qt::white); });
        add("Picture", "Ctrl+P", [this] { canvas->stillImageCaptured(testPicture()); });
        add("Snapshot", "Ctrl+S", [this] { canvas->takeSnapshot(); });
        // One button starts and stops the series. The end is set to the largest possible value, so
        // in practice the series runs until the button is pressed again.
        add("Continuous", "Ctrl+T", [this] {
            if (canvas->isSnapshotActive()) {
                canvas->stopSnapshot();
                return;
            }
            canvas->setSnapshotInterval(1);
            canvas->setSnapshotEnd(std::numeric_limits<quint64>::max());
            canvas->startSnapshot();
        });
        add("Zoom in", "Ctrl+I", [this] {
            canvas->zoomIn();
            display->showZoomIn();
        });
        add("Zoom out", "Ctrl+O", [this] {
            canvas->zoomOut();
            display->showZoomOut();
        });
        add("Rotate", "Ctrl+R", [this] {
            canvas->rotate();
            display->showRotation();
        });
        add("Freeze", "Ctrl+K", [this] {
            canvas->setFreeze(!canvas->isFrozen());
            display->loadFreezeIcon();
        });
        // Steps through the mask kinds and wraps from the last one back to 0; the effect button
        // does the same.
        add("Mask", "Ctrl+M", [this] {
            canvas->mask = (canvas->mask + 1) % MaskKindCount;
            display->showMask();
        });
        add("Effect", "Ctrl+G", [this] {
            canvas->effect = (canvas->effect + 1) % EffectKindCount;
            display->showEffect();
        });
        // At the lowest level a further press leaves -3 in place but still calls for the
        // indicator.
        add("Brightness -", "Ctrl+B", [this] {
            levels.level = std::max(levels.level - 1, -3);
            display->showBrightness();
        });
        add("Brightness +", "Ctrl+N", [this] {
            levels.level = std::min(levels.level + 1, 3);
            display->showBrightness();
        });
        add("Autofocus", "Ctrl+L", [this] { display->showAutoFocus(); });
        // Only the display's recording time is started and stopped here; no video is written.
        add("Record", "Ctrl+J", [this] {
            recording = !recording;
            if (recording)
                display->startRecordTime();
            else
                display->stopRecordTime();
        });
        // Switches between a fixed time and the running clock. Pressed at 5000 ms, the display
        // keeps reading 5000; the clock itself runs on, so the next press makes the time jump
        // ahead to the present.
        add("Hold OSD", "Ctrl+H", [this] { held = held >= 0 ? -1 : clock.elapsed(); });

        // Must equal the 12 used in add(), and the canvas must be placed after the last button.
        // With 27 buttons in rows 0 to 2, the canvas lands in row 3 and the status line in row 4.
        const int columns = 12;
        grid->addWidget(canvas, buttons / columns + 1, 0, 1, columns);
        grid->addWidget(status, buttons / columns + 2, 0, 1, columns);
        // A clipboard without a picture yields a null image, which shows as 0x0.
        connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
            const QImage clip = QApplication::clipboard()->image();
            clipboard = QString("clipboard: %1x%2").arg(clip.width()).arg(clip.height());
        });
        auto *statusTimer = new QTimer(this);
        // The folder is listed afresh on every tick, so new snapshots show up without any signal
        // from the canvas.
        connect(statusTimer, &QTimer::timeout, this, [this] {
            const QStringList files = QDir(folder).entryList({"*.jpg"}, QDir::Files, QDir::Name);
            status->setText(QString("tool %1 | snapshots in %2: %3 %4 | %5")
                                .arg(canvas->tool)
                                .arg(folder)
                                .arg(files.size())
                                .arg(files.join(' '))
                                .arg(clipboard));
        });
        statusTimer->start(200);
    }

private:
    // Puts the button in the next free grid cell, filling rows of 12: with 12 buttons already
    // there, the next goes to row 1, column 0. The grid layout must be installed first, because
    // the cast does not check for it.
    void add(const QString &caption, const QString &keys, std::function<void()> action)
    {
        auto *button = new QPushButton(caption + "\n" + keys, this);
        button->setShortcut(QKeySequence(keys));
        // Keeps the keyboard focus where it is when a button is clicked, so text entry on the
        // canvas is not interrupted.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, std::move(action));
        static_cast<QGridLayout *>(layout())->addWidget(button, buttons / 12, buttons % 12);
        ++buttons;
    }

    ImageCanvas *canvas;
    OSDProcessor *display;
    QLabel *status;
    QString folder;
    DemoLevels levels;
    QElapsedTimer clock;
    // Time in milliseconds at which the display is held; a negative value lets the clock run.
    qint64 held = -1;
    bool recording = false;
    // Number of buttons so far, and so the index of the next free cell.
    int buttons = 0;
    QString clipboard = "clipboard: empty";
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Declared before the window so that it outlives it; the directory is removed with its
    // snapshots on exit. A folder given on the command line is kept.
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    QDir().mkpath(folder);
    DrawDemo window(folder);
    window.move(0, 0);
    window.show();
    return app.exec();
}
