#pragma once

#include "Config.h"
#include "FilmSource.h"
#include "HorizontalSlider.h"
#include "ImageCanvas.h"
#include "LiveSource.h"
#include "PhotographSource.h"
#include "ThumbnailButton.h"
#include "ToolWindow.h"
#include "WindowRig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <random>
#include <vector>

// A user who clicks about at random, but only on what the window shows and
// offers: visible, enabled buttons, the canvas of the current mode, the bars of
// the mode shown. Everything goes through mouse and key events on the widgets
// (file dialogs are answered by typing a name), so the paths are a real
// user's. The camera is pulled out, stalled and plugged in again between clicks.
class RandomUser
{
public:
    struct Files
    {
        QString film;         // a film to open
        QStringList pictures; // pictures of a folder to browse
    };

    RandomUser(WindowRig &rig, quint32 seed, Files files)
        : rig(rig), random(seed), files(std::move(files))
    {
        addActions();
    }

    // Every action the window offers, once in each mode: what the program
    // builds at its first use is built before the run is measured.
    void tour()
    {
        for (const char *mode : Modes) {
            click(rig.modeButton(mode));
            for (const Action &action : actions) {
                if (action.inTour && action.weight() > 0)
                    run(action);
            }
        }
    }

    // One action, chosen by weight among those the window offers now.
    void act()
    {
        std::vector<const Action *> offered;
        int total = 0;
        for (const Action &action : actions) {
            const int weight = action.weight();
            if (weight > 0) {
                offered.push_back(&action);
                total += weight;
            }
        }
        int pick = uniform(0, total - 1);
        for (const Action *action : offered) {
            pick -= action->weight();
            if (pick < 0) {
                run(*action);
                return;
            }
        }
    }

    // The same state whenever it is asked for: the camera plugged in and
    // streaming, no recording, the first picture of the folder in Photograph
    // mode and no slide show (the canvases hold frames of their picture's
    // size), Live mode shown with the side panel open.
    void settle()
    {
        if (cameraState != Present) {
            rig.camera.plugIn();
            rig.camera.setStalled(false);
            cameraState = Present;
        }
        click(rig.modeButton("Photograph"));
        // A slide show goes on in other modes and would change the picture held.
        if (ImageButton *slideShow = rig.imageButton("ICON_PHOTO_SLIDE");
            slideShow && slideShow->isChecked())
            click(slideShow);
        // Asked again if the dialog did not take the choice.
        for (int tries = 0; tries < 3 && !showsFirstPicture(); ++tries)
            chooseInFileDialog(files.pictures.first(),
                               [this] { click(rig.imageButton("ICON_PHOTO_OPEN")); });
        // An open film keeps its graph and its pictures: one is held at every settled point.
        click(rig.modeButton("Film"));
        for (int tries = 0; tries < 3 && !rig.window->filmSource()->isOpened(); ++tries)
            openFilm();
        click(rig.modeButton("Live"));
        if (!panelOpen())
            click(sideButton());
        if (rig.window->isRecording())
            click(rig.panelButton("Record video"));
    }

    bool showsFirstPicture() const
    {
        const PhotographSource *photograph = rig.window->photographSource();
        return QFileInfo(photograph->filePaths().value(photograph->currentIndex())) ==
               QFileInfo(files.pictures.first());
    }

    // Told the name of each action before it runs.
    std::function<void(const QString &)> trace;

    // How often each action ran.
    const QMap<QString, int> &actionCounts() const { return done; }

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

private:
    enum CameraState
    {
        Present,
        Pulled,
        Stalled
    };
    struct Action
    {
        QString name;
        std::function<int()> weight; // 0: not offered now
        std::function<void()> run;
        bool inTour = true;
    };
    static constexpr const char *Modes[] = {"Live", "Film", "Photograph", "Whiteboard"};

    void run(const Action &action)
    {
        ++done[action.name];
        if (trace)
            trace(action.name);
        action.run();
    }

    static bool clickable(QWidget *widget)
    {
        return widget && widget->isVisible() && widget->isEnabled();
    }

    static void click(QWidget *widget)
    {
        if (clickable(widget))
            QTest::mouseClick(widget, Qt::LeftButton);
    }

    // Pressed until the button reports its hold, then released, as a user's long press.
    static void longPress(ImageButton *button)
    {
        if (!clickable(button))
            return;
        QSignalSpy held(button, &ImageButton::hold);
        QTest::mousePress(button, Qt::LeftButton);
        held.wait(2000);
        QTest::mouseRelease(button, Qt::LeftButton);
    }

    MainWindow &window() const { return *rig.window; }
    bool inMode(MainWindow::Mode mode) const { return window().currentMode() == mode; }
    ImageButton *sideButton() const
    {
        ImageButton *close = rig.imageButton("BUTTON_SIDE_CLOSE");
        return close ? close : rig.imageButton("BUTTON_SIDE_OPEN");
    }
    bool panelOpen() const { return rig.imageButton("BUTTON_SIDE_CLOSE") != nullptr; }

    template <typename T> T *pick(const QList<T *> &candidates)
    {
        QList<T *> shown;
        for (T *candidate : candidates) {
            if (clickable(candidate))
                shown << candidate;
        }
        return shown.isEmpty() ? nullptr : shown.at(uniform(0, shown.size() - 1));
    }
    ImageButton *panelButton(const QStringList &toolTips)
    {
        QList<ImageButton *> buttons;
        for (const QString &toolTip : toolTips)
            buttons << rig.panelButton(toolTip);
        return pick(buttons);
    }

    QPoint randomPointIn(QWidget *widget)
    {
        return QPoint(uniform(0, widget->width() - 1), uniform(0, widget->height() - 1));
    }

    // A drag over the canvas with the tool chosen; the text tool gets a click,
    // a few words and a second click that puts them on the picture.
    void drawOnCanvas()
    {
        ImageCanvas *canvas = window().currentCanvas();
        QPoint at = randomPointIn(canvas);
        if (canvas->tool == TOOL_TEXT) {
            QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
            if (auto *editor = canvas->findChild<QTextEdit *>(); editor && editor->isVisible())
                QTest::keyClicks(editor, QString("note %1").arg(uniform(0, 999)));
            QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, randomPointIn(canvas));
            return;
        }
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, at);
        const int steps = uniform(2, 12);
        for (int step = 0; step < steps; ++step) {
            at += QPoint(uniform(-60, 60), uniform(-60, 60));
            QTest::mouseMove(canvas, at, 10);
        }
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, at);
    }

    // A long press on a button with a window of choices, and a click on one of them.
    void chooseInPopup(const QStringList &toolTips)
    {
        longPress(panelButton(toolTips));
        for (ToolWindow *popup : window().findChildren<ToolWindow *>()) {
            if (popup->isVisible())
                click(pick(popup->findChildren<ImageButton *>()));
        }
    }

    void cameraEvent()
    {
        switch (cameraState) {
        case Present:
            if (uniform(0, 1) == 0) {
                rig.camera.pullOut();
                cameraState = Pulled;
            } else {
                rig.camera.setStalled(true);
                cameraState = Stalled;
            }
            break;
        case Pulled:
            rig.camera.plugIn();
            cameraState = Present;
            break;
        case Stalled:
            rig.camera.setStalled(false);
            cameraState = Present;
            break;
        }
    }

    // Started in Live mode with the camera open; stopped after two seconds at
    // the least, so that every recording has a name (its start second) of its own.
    int recordWeight() const
    {
        if (!inMode(MainWindow::Live))
            return 0;
        if (window().isRecording())
            return recordingTime.elapsed() > 2000 ? 3 : 0;
        return window().liveSource()->isOpened() ? 4 : 0;
    }
    void toggleRecording()
    {
        const bool wasRecording = window().isRecording();
        click(pick(QList<ImageButton *>{rig.panelButton("Record video"),
                                        rig.imageButton("ICON_LIVE_RECORDING")}));
        if (!wasRecording && window().isRecording())
            recordingTime.start();
    }

    void openFilm()
    {
        chooseInFileDialog(files.film, [this] { click(rig.imageButton("ICON_FILM_OPEN")); });
    }
    // A picture of the given folder, or now and then one of the snapshots just taken.
    void openPictureFolder()
    {
        const QDir snapshots(Config::instance()->snapshotPath());
        const QStringList taken = snapshots.entryList({"*.jpg"}, QDir::Files);
        const QString picture = !taken.isEmpty() && uniform(0, 2) == 0
                                    ? snapshots.filePath(taken.at(uniform(0, taken.size() - 1)))
                                    : files.pictures.at(uniform(0, files.pictures.size() - 1));
        chooseInFileDialog(picture, [this] { click(rig.imageButton("ICON_PHOTO_OPEN")); });
    }
    void seekFilm()
    {
        auto *slider = rig.child<HorizontalSlider>("positionSlider");
        if (clickable(slider))
            QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier,
                              QPoint(uniform(0, slider->width() - 1), slider->height() / 2));
    }

    void addActions()
    {
        const auto always = [](int weight) { return [weight] { return weight; }; };
        const auto inPanel = [this](int weight) {
            return [this, weight] { return panelOpen() ? weight : 0; };
        };
        const auto inModeWith = [this](MainWindow::Mode mode, int weight) {
            return [this, mode, weight] { return inMode(mode) ? weight : 0; };
        };
        const QStringList tools = {"Line",     "Rectangle", "Freehand", "Circle",     "Arrow",
                                   "Triangle", "Eraser",    "Text",     "Clip image", "Hand"};
        const QStringList colourTools = {"Line",  "Rectangle", "Freehand", "Circle",
                                         "Arrow", "Triangle",  "Eraser",   "Text"};

        actions = {
            // Live, the camera's picture, twice as often as each of the others.
            {"switch mode", always(6),
             [this] { click(rig.modeButton(Modes[std::max(uniform(-1, 3), 0)])); }, false},
            {"choose a drawing tool", inPanel(6), [this, tools] { click(panelButton(tools)); }},
            {"choose a drawing style", inPanel(3),
             [this, colourTools] { chooseInPopup(colourTools); }},
            {"draw", always(12), [this] { drawOnCanvas(); }},
            {"erase all", inPanel(1), [this] { click(rig.panelButton("Erase all")); }},
            {"fill the board", inModeWith(MainWindow::Whiteboard, 1),
             [this] { chooseInPopup({"Fill background"}); }},
            {"zoom", inPanel(4),
             [this] {
                 ImageButton *zoom = panelButton({"Zoom in", "Zoom out"});
                 if (!clickable(zoom))
                     return;
                 QTest::mousePress(zoom, Qt::LeftButton);
                 QTest::qWait(uniform(50, 900)); // held past the hold now and then
                 QTest::mouseRelease(zoom, Qt::LeftButton);
             }},
            {"reset zoom", inPanel(1), [this] { click(rig.panelButton("Reset zoom")); }},
            {"rotate", inPanel(2), [this] { click(rig.panelButton("Rotate")); }},
            {"switch the mask", inPanel(2), [this] { click(rig.panelButton("Mask")); }},
            {"choose a mask or an effect", inPanel(2),
             [this] {
                 chooseInPopup({"Mask", "Effect"});
             }},
            {"freeze", inPanel(2), [this] { click(rig.panelButton("Freeze")); }},
            {"camera controls", inPanel(2),
             [this] {
                 click(panelButton({"Auto focus", "Brightness down", "Brightness up"}));
             }},
            {"take a snapshot", inPanel(2), [this] { click(rig.panelButton("Take snapshot")); }},
            {"start or stop recording", [this] { return panelOpen() ? recordWeight() : 0; },
             [this] { toggleRecording(); }},
            {"camera pulled, stalled or back", [this] { return cameraState == Present ? 1 : 3; },
             [this] { cameraEvent(); }},
            {"open a film", inModeWith(MainWindow::Film, 1), [this] { openFilm(); }},
            {"film button", inModeWith(MainWindow::Film, 6),
             [this] {
                 click(pick(QList<ImageButton *>{
                     rig.imageButton("ICON_FILM_PLAY"), rig.imageButton("ICON_FILM_PAUSE"),
                     rig.imageButton("ICON_FILM_STOP"), rig.imageButton("ICON_FILM_BACKWARD"),
                     rig.imageButton("ICON_FILM_FORWARD"), rig.imageButton("ICON_FILM_VOLUME")}));
             }},
            {"seek the film", inModeWith(MainWindow::Film, 3), [this] { seekFilm(); }},
            {"open a picture folder", inModeWith(MainWindow::Photograph, 1),
             [this] { openPictureFolder(); }},
            {"photograph button", inModeWith(MainWindow::Photograph, 6),
             [this] {
                 click(pick(QList<ImageButton *>{
                     rig.imageButton("ICON_PHOTO_BACKWARD"), rig.imageButton("ICON_PHOTO_FORWARD"),
                     rig.imageButton("ICON_PHOTO_SLIDE"), rig.imageButton("ICON_PHOTO_THUMBNIL"),
                     rig.imageButton("ICON_PHOTO_TIME")}));
             }},
            {"pick a thumbnail", inModeWith(MainWindow::Photograph, 2),
             [this] { click(pick(window().findChildren<ThumbnailButton *>())); }},
            {"open or close the side panel", [this] { return panelOpen() ? 1 : 6; },
             [this] { click(sideButton()); }},
        };
    }

    WindowRig &rig;
    std::mt19937 random;
    Files files;
    std::vector<Action> actions;
    QMap<QString, int> done;
    CameraState cameraState = Present;
    QElapsedTimer recordingTime;
};
