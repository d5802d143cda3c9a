/*
 * Presses keys on an active main window and checks that the canvas, the film and photograph
 * sources, the panel buttons and the files on disk follow. Each test builds its own WindowRig,
 * brings the window to the front with showActive and sends keys with key(), so no window state
 * passes from one test to the next. What the tests do share is the home folder, which lives as
 * long as the test object, and the Config singleton. Most checks read the state before a key and
 * compare after it; where a key and a button do the same job, both the button's mark and the
 * canvas are checked.
 */
#include "CanvasMouse.h"
#include "Config.h"
#include "DrawTool.h"
#include "EffectKind.h"
#include "FilmFiles.h"
#include "FilmSource.h"
#include "ImageCanvas.h"
#include "KeyPresses.h"
#include "MaskKind.h"
#include "OSDProcessor.h"
#include "PhotographSource.h"
#include "PictureFiles.h"
#include "TestHome.h"
#include "ToolWindow.h"
#include "WindowRig.h"

#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <QTextEdit>

// The presenter's keys, sent as key presses to the active main window.
class tst_MainWindowKeys : public QObject, private KeyPresses
{
    Q_OBJECT
    TestHome home;

private slots:
    // Runs once before the first test, so the variable is set before anything asks for printers.
    // modeKeys relies on it for its "No printers found" message.
    void initTestCase()
    {
        // No print server: printing ends in its message at once.
        qputenv("CUPS_SERVER", QByteArray(home.path().toUtf8() + "/no-cups.sock"));
    }

    // The zoom checks compare with factors read on the way, not with fixed numbers, so they hold
    // whatever factor the window starts with.
    void viewKeys()
    {
        WindowRig rig;
        QVERIFY(showActive(rig.window.get()));
        QWidget *w = rig.window.get();
        const double fit = view(rig).zoomFactor;
        // Plus and Equal both zoom in. Minus must take back exactly one step: fit, once, a higher
        // factor, then once again. The 0 key then returns to the starting factor from there.
        key(w, Qt::Key_Plus);
        const double once = view(rig).zoomFactor;
        QVERIFY(once > fit);
        key(w, Qt::Key_Equal);
        QVERIFY(view(rig).zoomFactor > once);
        key(w, Qt::Key_Minus);
        QCOMPARE(view(rig).zoomFactor, once);
        key(w, Qt::Key_0);
        QCOMPARE(view(rig).zoomFactor, fit);

        key(w, Qt::Key_R);
        QCOMPARE(view(rig).rotation, 1);

        // The key has to move the button's mark and the canvas together, so each press is checked
        // on both. The second press shows that F is a toggle.
        ImageButton *freeze = rig.panelButton("Freeze");
        key(w, Qt::Key_F);
        QVERIFY(freeze->isChecked() && rig.window->currentCanvas()->isFrozen());
        key(w, Qt::Key_F);
        QVERIFY(!freeze->isChecked() && !rig.window->currentCanvas()->isFrozen());

        key(w, Qt::Key_F11);
        QVERIFY(w->isFullScreen());
        key(w, Qt::Key_Escape);
        QVERIFY(!w->isFullScreen());
        key(w, Qt::Key_Escape); // leaves a normal window as it is
        QVERIFY(!w->isFullScreen() && w->isVisible());
    }

    void modeKeys()
    {
        WindowRig rig;
        QVERIFY(showActive(rig.window.get()));
        // Key_1 + m maps a mode number to its digit: m = 1 sends Ctrl+2 and m = 0 sends Ctrl+1.
        // Live comes last because the window starts in it; as the first step it would pass even if
        // the key did nothing.
        for (int m : {1, 2, 3, 0}) {
            key(rig.window.get(), Qt::CTRL | (Qt::Key_1 + m));
            QCOMPARE(int(rig.window->currentMode()), m);
        }
        // Printing with no printer says so, as the button does.
        QCOMPARE(closeMessageBoxOf([&] { key(rig.window.get(), Qt::CTRL | Qt::Key_P); }),
                 errorBox("No printers found on this system."));
    }

    void cameraKeys()
    {
        // Frames must be flowing before the keys are sent, so that S has a picture to save and
        // Ctrl+R something to record.
        WindowRig rig(true);
        QVERIFY(rig.openCamera());
        QVERIFY(rig.waitForFrames(3));
        QVERIFY(showActive(rig.window.get()));
        const QDir snapshots(Config::instance()->snapshotPath());
        key(rig.window.get(), Qt::Key_S);
        // The picture may reach the disk a little after the key press, so the count is polled.
        // Exactly one is expected, which needs a snapshot folder without any jpg at the start; no
        // other test here presses S on the window.
        QTRY_COMPARE(snapshots.entryList({"*.jpg"}, QDir::Files).size(), 1);

        // Ctrl+R starts and stops by turns. The five frames in between give the recording some
        // content, and the file is counted without polling, so it has to be in the folder by the
        // time the second press returns.
        key(rig.window.get(), Qt::CTRL | Qt::Key_R);
        QVERIFY(rig.window->isRecording());
        QVERIFY(rig.waitForFrames(5));
        key(rig.window.get(), Qt::CTRL | Qt::Key_R);
        QVERIFY(!rig.window->isRecording());
        const QDir videos(Config::instance()->recordPath());
        QCOMPARE(videos.entryList({"*.avi"}, QDir::Files).size(), 1);

        // Keys of buttons the mode hides do nothing there.
        key(rig.window.get(), Qt::CTRL | Qt::Key_4);
        // Recording was stopped above, so this press would start a new one if the key still acted
        // in whiteboard mode.
        key(rig.window.get(), Qt::CTRL | Qt::Key_R);
        QVERIFY(!rig.window->isRecording());
    }

    void filmAndPhotographKeys()
    {
        // Space depends on the mode: it pauses and resumes in film mode, and starts and stops the
        // slide show in photograph mode. Both are checked in one window, so the second half also
        // shows that Space has moved on from the film.
        WindowRig rig;
        QVERIFY(showActive(rig.window.get()));
        QWidget *w = rig.window.get();
        const QString film = home.path() + "/film.avi";
        QVERIFY(FilmFiles::makeAvi(film, 2));
        key(w, Qt::CTRL | Qt::Key_2);
        QVERIFY(rig.window->filmSource()->openFile(film));
        // Opening a film starts it without a further key, so the first Space below is a pause and
        // the second a resume.
        QVERIFY(rig.window->filmSource()->isPlaying());
        key(w, Qt::Key_Space);
        QVERIFY(!rig.window->filmSource()->isPlaying());
        key(w, Qt::Key_Space);
        QVERIFY(rig.window->filmSource()->isPlaying());

        // After cd the QDir stands for the pictures folder itself, so filePath and openFolder
        // below both work inside it and not in the home folder.
        QDir folder(home.path());
        folder.mkdir("pictures");
        folder.cd("pictures");
        for (const char *name : {"a.png", "b.png", "c.png"})
            QVERIFY(PictureFiles::writeBytes(
                folder.filePath(name),
                PictureFiles::encode(PictureFiles::halves(64, 48, Qt::red, Qt::blue), "PNG")));
        key(w, Qt::CTRL | Qt::Key_3);
        PhotographSource *photographs = rig.window->photographSource();
        // Opening at a.png gives index 0, the first of the three names in order. Right then goes
        // to 1 and Left back to 0.
        QVERIFY(photographs->openFolder(folder, "a.png"));
        QCOMPARE(photographs->currentIndex(), 0);
        key(w, Qt::Key_Right);
        QCOMPARE(photographs->currentIndex(), 1);
        key(w, Qt::Key_Left);
        QCOMPARE(photographs->currentIndex(), 0);
        ImageButton *slideShow = rig.imageButton("ICON_PHOTO_SLIDE");
        key(w, Qt::Key_Space);
        QVERIFY(slideShow->isChecked());
        key(w, Qt::Key_Space);
        QVERIFY(!slideShow->isChecked());
    }

    // An ended film is not playing: the first Space, like the play button,
    // plays it again from the start.
    void anEndedFilmPlaysAgain_data()
    {
        // Each row runs the test body once, with the same expectations for the key and for the
        // button.
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Space") << true;
        QTest::newRow("play button") << false;
    }
    void anEndedFilmPlaysAgain()
    {
        QFETCH(bool, byKey);
        WindowRig rig;
        QVERIFY(showActive(rig.window.get()));
        QWidget *w = rig.window.get();
        const QString film = home.path() + "/ending.avi";
        // The home folder outlives a single row, so the first row to run makes the film and the
        // next one finds it there.
        QVERIFY(QFile::exists(film) || FilmFiles::makeAvi(film, 2));
        key(w, Qt::CTRL | Qt::Key_2);
        FilmSource *source = rig.window->filmSource();
        QVERIFY(source->openFile(film));
        // Moving on to 80 leaves less film to wait for, and gives the last check a mark that a
        // replay from the start has to stay below.
        source->setPosition(80);
        // The end is reached by playing, not by a call, so it is polled for up to ten seconds. An
        // ended film is neither started nor playing, and its position is back at 0.
        QTRY_VERIFY_WITH_TIMEOUT(!source->isStarted(), 10000);
        QVERIFY(!source->isPlaying());
        QCOMPARE(source->position(), 0);

        if (byKey)
            key(w, Qt::Key_Space);
        else
            rig.imageButton("ICON_FILM_PLAY")->click();
        QVERIFY(source->isPlaying());
        // The position has to leave 0, which proves that the film runs, and must still be under
        // 80, which proves that it did not resume where it was moved to.
        QTRY_VERIFY(source->position() > 0);
        QVERIFY2(source->position() < 80, qPrintable(QString::number(source->position())));
    }

    // While the text box takes typing, keys are text, not commands.
    void typingInTheTextBoxTriggersNothing()
    {
        WindowRig rig;
        QVERIFY(showActive(rig.window.get()));
        ImageCanvas *canvas = rig.window->currentCanvas();
        canvas->setTool(TOOL_TEXT);
        const QPoint at(canvas->width() / 3, canvas->height() / 3);
        // With the text tool, a click on the canvas opens the box. It needs the keyboard focus
        // before any key is sent, hence the polled check below.
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
        auto *box = canvas->findChild<QTextEdit *>();
        QVERIFY(box);
        QTRY_VERIFY(box->hasFocus());
        const ViewTransform before = view(rig);
        // The casts give the list one element type, since a plain key and a modifier combined with
        // a key have different types. Escape is last, so that the keys before it are all typed
        // into a box that is surely open.
        for (int combination :
             {int(Qt::Key_R), int(Qt::Key_Plus), int(Qt::Key_0), int(Qt::Key_F11),
              int(Qt::Key_Space), int(Qt::CTRL | Qt::Key_2), int(Qt::CTRL | Qt::Key_R),
              int(Qt::Key_L), int(Qt::Key_M), int(Qt::Key_V), int(Qt::Key_Escape)})
            key(box, combination);
        // The checks answer to the keys sent: L would change the tool, M the mask, V the effect, R
        // the rotation, Plus the zoom, F11 the full screen state and Ctrl+2 the mode.
        QCOMPARE(canvas->tool, int(TOOL_TEXT));
        QCOMPARE(canvas->mask, int(MASK_NONE));
        QCOMPARE(canvas->effect, int(EFFECT_COLOR));
        QVERIFY(box->isVisible());
        QCOMPARE(view(rig).rotation, before.rotation);
        QCOMPARE(view(rig).zoomFactor, before.zoomFactor);
        QVERIFY(!rig.window->isFullScreen());
        QCOMPARE(rig.window->currentMode(), MainWindow::Live);
        // Only the two ends of the text are fixed: R, Plus and 0 give "r+0", and L, M and V give
        // "lmv". What the keys between them leave, such as the space, is not checked. Case is
        // ignored, since it is not what the test is about.
        QVERIFY(box->toPlainText().startsWith("r+0", Qt::CaseInsensitive));
        QVERIFY(box->toPlainText().endsWith("lmv", Qt::CaseInsensitive));
    }

    // A click that commits the text gives the keys back to the window: the
    // next letter is a command again.
    void keysActAgainOnceTheTextIsCommitted()
    {
        WindowRig rig;
        QVERIFY(showActive(rig.window.get()));
        ImageCanvas *canvas = rig.window->currentCanvas();
        canvas->setTool(TOOL_TEXT);
        // Half the centre is a point in the upper left quarter. The second click goes to the
        // centre itself, away from where the box was opened, and so commits the text.
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, canvas->rect().center() / 2);
        auto *box = canvas->findChild<QTextEdit *>();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(box, "notes");
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, canvas->rect().center());
        QVERIFY(!box->isVisible());
        // The key goes where a real keyboard would send it: to the widget that has the focus once
        // the box is hidden, or to the window if none has.
        QWidget *focus = QApplication::focusWidget();
        key(focus ? focus : rig.window.get(), Qt::Key_L);
        QCOMPARE(canvas->tool, int(TOOL_LINE));
    }

    // Ctrl+Z and Ctrl+Shift+Z or Ctrl+Y step through the shown canvas's
    // drawings; in an open text box they are the box's own.
    void undoAndRedoKeys()
    {
        WindowRig rig;
        QVERIFY(showActive(rig.window.get()));
        QWidget *w = rig.window.get();
        key(w, Qt::CTRL | Qt::Key_4);
        ImageCanvas *canvas = rig.window->currentCanvas();
        canvas->setTool(TOOL_LINE);
        const QPoint centre = canvas->rect().center();
        // One drag makes one line, so there is exactly one step to undo and redo in what follows.
        drag(*canvas, {centre, centre + QPoint(100, 40)});
        key(w, Qt::CTRL | Qt::Key_Z);
        // The call serves as a probe: undo() returns false when nothing is left, so the key has
        // already taken the only line away. When the check passes, the call has changed nothing.
        // redo() is used in the same way below.
        QVERIFY(!canvas->undo());
        key(w, Qt::CTRL | Qt::Key_Y);
        QVERIFY(!canvas->redo());
        key(w, Qt::CTRL | Qt::Key_Z);
        key(w, Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        QVERIFY(!canvas->redo());

        canvas->setTool(TOOL_TEXT);
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, centre / 2);
        auto *box = canvas->findChild<QTextEdit *>();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(box, "notes");
        // QTextEdit joins typing without a break into one undo step, so a single Ctrl+Z empties
        // the box.
        key(box, Qt::CTRL | Qt::Key_Z);
        QCOMPARE(box->toPlainText(), QString());
        // The line is still there to undo.
        QVERIFY(canvas->undo());
    }

    // Each tool's letter acts as a click on its button: the canvas takes the
    // tool and the panel marks it, in every mode that offers the tool.
    void toolKeys_data()
    {
        // The column types must match the QFETCH types in toolKeys exactly. The button names are
        // plain literals, which Qt Test stores as QString.
        QTest::addColumn<int>("combination");
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("button");
        QTest::newRow("P: freehand") << int(Qt::Key_P) << int(TOOL_FREEHAND) << "Freehand";
        QTest::newRow("L: line") << int(Qt::Key_L) << int(TOOL_LINE) << "Line";
        QTest::newRow("A: arrow") << int(Qt::Key_A) << int(TOOL_ARROW) << "Arrow";
        QTest::newRow("B: rectangle") << int(Qt::Key_B) << int(TOOL_RECTANGLE) << "Rectangle";
        QTest::newRow("C: circle") << int(Qt::Key_C) << int(TOOL_CIRCLE) << "Circle";
        QTest::newRow("D: triangle") << int(Qt::Key_D) << int(TOOL_TRIANGLE) << "Triangle";
        QTest::newRow("E: eraser") << int(Qt::Key_E) << int(TOOL_ERASE) << "Eraser";
        QTest::newRow("X: clip") << int(Qt::Key_X) << int(TOOL_CLIP) << "Clip image";
        QTest::newRow("T: text") << int(Qt::Key_T) << int(TOOL_TEXT) << "Text";
        QTest::newRow("H: hand") << int(Qt::Key_H) << int(TOOL_HAND) << "Hand";
    }
    void toolKeys()
    {
        QFETCH(int, combination);
        QFETCH(int, tool);
        QFETCH(QString, button);
        WindowRig rig;
        QVERIFY(showActive(rig.window.get()));
        QWidget *w = rig.window.get();
        // The whiteboard offers every tool; start from another one.
        key(w, Qt::CTRL | Qt::Key_4);
        // The starting tool must differ from the one under test, or the key would have nothing to
        // change. The Line row starts from Arrow, and the other rows start from Line.
        const QString other = tool == TOOL_LINE ? "Arrow" : "Line";
        rig.panelButton(other)->click();
        QVERIFY(rig.window->currentCanvas()->tool != tool);
        // A folded group hides the button, and its key still acts.
        rig.panelButton("Annotate: fold or open")->click();
        // isHidden() looks at the button's own state, so this shows that folding hid the button
        // itself. The button can still be looked up and still carries its mark, which the last
        // checks read.
        QVERIFY(rig.panelButton(button)->isHidden());
        key(w, combination);
        QCOMPARE(rig.window->currentCanvas()->tool, tool);
        QVERIFY(rig.panelButton(button)->isChecked());
        QVERIFY(!rig.panelButton(other)->isChecked());
    }

    // Live mode has no hand tool and no page colour: those keys do nothing there.
    void keysOfDisabledButtonsDoNothing()
    {
        WindowRig rig;
        QVERIFY(showActive(rig.window.get()));
        QWidget *w = rig.window.get();
        ImageCanvas *live = rig.window->currentCanvas();
        // The tool is remembered instead of named, so the test does not depend on which one a
        // fresh canvas has.
        const int tool = live->tool;
        key(w, Qt::Key_H);
        QCOMPARE(live->tool, tool);
        const QColor page = live->backgroundColor;
        key(w, Qt::Key_G);
        QCOMPARE(live->backgroundColor, page);
    }

    // M switches the mask on and off like its button; V steps through the
    // colour effects with the effect button's picture and the on-screen
    // display following; G steps through the whiteboard's page colours.
    void maskEffectAndPageKeys()
    {
        WindowRig rig;
        QVERIFY(showActive(rig.window.get()));
        QWidget *w = rig.window.get();
        ImageCanvas *canvas = rig.window->currentCanvas();
        ImageButton *mask = rig.panelButton("Mask");
        // A fresh window has no mask, so the first M also shows which one is taken by default: the
        // circle.
        key(w, Qt::Key_M);
        QCOMPARE(canvas->mask, int(MASK_CIRCLE));
        QVERIFY(mask->isChecked());
        key(w, Qt::Key_M);
        QCOMPARE(canvas->mask, int(MASK_NONE));
        QVERIFY(!mask->isChecked());

        ImageButton *effect = rig.panelButton("Effect");
        // One press for each effect goes round once. Step 1 expects effect 1, and the last step,
        // equal to EffectKindCount, gives remainder 0, the effect the canvas started with. The
        // number is also the index into EffectKinds, from which the button's picture is named.
        for (int step = 1; step <= EffectKindCount; ++step) {
            key(w, Qt::Key_V);
            const int expected = step % EffectKindCount;
            QCOMPARE(canvas->effect, expected);
            QCOMPARE(effect->imageName(),
                     QString("ICON_EFFECT_%1").arg(EffectKinds[expected].name));
            QVERIFY(rig.window->osdFor(canvas)->isAnimating());
        }

        key(w, Qt::CTRL | Qt::Key_4);
        ImageCanvas *board = rig.window->currentCanvas();
        QCOMPARE(board->backgroundColor, QColor(Qt::white));
        // The page starts white, so the list begins with the colour after white and ends with
        // white: four presses go through all the colours and wrap round.
        const QList<QColor> pages = {Qt::black, Qt::yellow, Qt::blue, Qt::white};
        for (const QColor &page : pages) {
            key(w, Qt::Key_G);
            QCOMPARE(board->backgroundColor, page);
        }
    }

    // From the keyboard alone: a tool's button reached by Tab opens its
    // window with the menu key, the tool taken, and Escape closes it.
    void menuKeyOpensAToolsWindow()
    {
        WindowRig rig;
        QVERIFY(showActive(rig.window.get()));
        ImageButton *circle = rig.panelButton("Circle");
        // The focus is given with the reason Tab has, since the focus mark is for focus that comes
        // from the keyboard.
        circle->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(circle->showsFocusMark());
        QTest::keyClick(circle, Qt::Key_Menu);
        ToolWindow *popup = openToolWindow(rig);
        QVERIFY(popup);
        QCOMPARE(popup->anchorButton(), circle);
        QCOMPARE(rig.window->currentCanvas()->tool, int(TOOL_CIRCLE));
        QVERIFY(circle->isChecked());
        // Escape is sent to the main window, not to the tool window, so the main window is made
        // the active one again first.
        QVERIFY(showActive(rig.window.get()));
        key(rig.window.get(), Qt::Key_Escape);
        QVERIFY(!openToolWindow(rig));
    }

    // Every skinned button, in the window and in each tool window, has a
    // tooltip and a name for screen readers; within a tool window no two
    // buttons share a name.
    void everyButtonSaysWhatItDoes()
    {
        WindowRig rig;
        QVERIFY(showActive(rig.window.get()));
        QWidget *w = rig.window.get();
        // Records the class of the tool window found open at each check. The comparison at the end
        // proves that every check met the window it was meant for.
        QStringList seenWindows;
        const auto checkAll = [&] {
            for (ImageButton *button : w->findChildren<ImageButton *>()) {
                // Names the button's picture and the class of the window it sits in, so that a
                // failure message tells which button is meant.
                const QString where =
                    button->imageName() + " in " + button->window()->metaObject()->className();
                QVERIFY2(!button->toolTip().isEmpty(), qPrintable(where));
                QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(where));
                // What the button shows is part of what a screen reader calls it.
                QVERIFY2(button->accessibleName().contains(button->text()), qPrintable(where));
            }
            // Without an open tool window nothing is recorded, so checks of the bare main window
            // leave no entry in seenWindows.
            if (ToolWindow *popup = openToolWindow(rig)) {
                QStringList names;
                for (ImageButton *button : popup->findChildren<ImageButton *>())
                    names << button->accessibleName();
                // removeDuplicates() returns how many entries it took out, so 0 means that all
                // names differ.
                QCOMPARE(names.removeDuplicates(), 0);
                seenWindows << popup->metaObject()->className();
            }
        };
        checkAll();
        // The hold signal is emitted directly, which spares the wait of a real long press. The
        // first three names all open a ColorToolWindow; Text, Mask and Effect each open a window
        // of their own kind.
        for (const char *held : {"Line", "Rectangle", "Eraser", "Text", "Mask", "Effect"}) {
            emit rig.panelButton(held)->hold();
            checkAll();
        }
        rig.panelButton("Settings")->click();
        checkAll();
        rig.imageButton("LogoButton")->click();
        checkAll();
        // The fill button is offered on the whiteboard only, so the mode changes before it is
        // held.
        key(w, Qt::CTRL | Qt::Key_4);
        emit rig.panelButton("Fill background")->hold();
        checkAll();
        // Going through the other modes leaves no tool window open: the last check adds no entry,
        // and the expected list ends with the fill window.
        key(w, Qt::CTRL | Qt::Key_2);
        key(w, Qt::CTRL | Qt::Key_3);
        rig.imageButton("BUTTON_SIDE_CLOSE")->click();
        checkAll();
        QCOMPARE(seenWindows.join(' '),
                 "ColorToolWindow ColorToolWindow ColorToolWindow TextToolWindow "
                 "MaskToolWindow EffectToolWindow SettingsToolWindow "
                 "AboutToolWindow FillBackgroundToolWindow");
    }
};

QTEST_MAIN(tst_MainWindowKeys)
#include "tst_MainWindowKeys.moc"
