#include "Config.h"
#include "FilmFiles.h"
#include "FilmSource.h"
#include "ImageCanvas.h"
#include "PhotographSource.h"
#include "PictureFiles.h"
#include "TestHome.h"
#include "WindowRig.h"

#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <QTextEdit>

// The presenter's keys, sent as key presses to the active main window.
class tst_MainWindowKeys : public QObject
{
    Q_OBJECT
    TestHome home;

    static void key(QWidget *target, int combination)
    {
        QTest::keyClick(target, Qt::Key(combination & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(combination & Qt::KeyboardModifierMask));
    }
    static bool showActive(QWidget *window)
    {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }
    static ViewTransform view(WindowRig &rig) { return rig.window->currentCanvas()->viewState(); }

private slots:
    void initTestCase()
    {
        // No print server: printing ends in its message at once.
        qputenv("CUPS_SERVER", QByteArray(home.path().toUtf8() + "/no-cups.sock"));
    }

    void viewKeys()
    {
        WindowRig rig;
        QVERIFY(showActive(rig.window.get()));
        QWidget *w = rig.window.get();
        const double fit = view(rig).zoomFactor;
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
        WindowRig rig(true);
        QVERIFY(rig.openCamera());
        QVERIFY(rig.waitForFrames(3));
        QVERIFY(showActive(rig.window.get()));
        const QDir snapshots(Config::instance()->snapshotPath());
        key(rig.window.get(), Qt::Key_S);
        QTRY_COMPARE(snapshots.entryList({"*.jpg"}, QDir::Files).size(), 1);

        key(rig.window.get(), Qt::CTRL | Qt::Key_R);
        QVERIFY(rig.window->isRecording());
        QVERIFY(rig.waitForFrames(5));
        key(rig.window.get(), Qt::CTRL | Qt::Key_R);
        QVERIFY(!rig.window->isRecording());
        const QDir videos(Config::instance()->recordPath());
        QCOMPARE(videos.entryList({"*.avi"}, QDir::Files).size(), 1);

        // Keys of buttons the mode hides do nothing there.
        key(rig.window.get(), Qt::CTRL | Qt::Key_4);
        key(rig.window.get(), Qt::CTRL | Qt::Key_R);
        QVERIFY(!rig.window->isRecording());
    }

    void filmAndPhotographKeys()
    {
        WindowRig rig;
        QVERIFY(showActive(rig.window.get()));
        QWidget *w = rig.window.get();
        const QString film = home.path() + "/film.avi";
        QVERIFY(FilmFiles::makeAvi(film, 2));
        key(w, Qt::CTRL | Qt::Key_2);
        QVERIFY(rig.window->filmSource()->openFile(film));
        QVERIFY(rig.window->filmSource()->isPlaying());
        key(w, Qt::Key_Space);
        QVERIFY(!rig.window->filmSource()->isPlaying());
        key(w, Qt::Key_Space);
        QVERIFY(rig.window->filmSource()->isPlaying());

        QDir folder(home.path());
        folder.mkdir("pictures");
        folder.cd("pictures");
        for (const char *name : {"a.png", "b.png", "c.png"})
            QVERIFY(PictureFiles::writeBytes(
                folder.filePath(name),
                PictureFiles::encode(PictureFiles::halves(64, 48, Qt::red, Qt::blue), "PNG")));
        key(w, Qt::CTRL | Qt::Key_3);
        PhotographSource *photographs = rig.window->photographSource();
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
        QVERIFY(QFile::exists(film) || FilmFiles::makeAvi(film, 2));
        key(w, Qt::CTRL | Qt::Key_2);
        FilmSource *source = rig.window->filmSource();
        QVERIFY(source->openFile(film));
        source->setPosition(80);
        QTRY_VERIFY_WITH_TIMEOUT(!source->isStarted(), 10000);
        QVERIFY(!source->isPlaying());
        QCOMPARE(source->position(), 0);

        if (byKey)
            key(w, Qt::Key_Space);
        else
            rig.imageButton("ICON_FILM_PLAY")->click();
        QVERIFY(source->isPlaying());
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
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
        auto *box = canvas->findChild<QTextEdit *>();
        QVERIFY(box);
        QTRY_VERIFY(box->hasFocus());
        const ViewTransform before = view(rig);
        for (int combination :
             {int(Qt::Key_R), int(Qt::Key_Plus), int(Qt::Key_0), int(Qt::Key_F11),
              int(Qt::Key_Space), int(Qt::CTRL | Qt::Key_2), int(Qt::CTRL | Qt::Key_R)})
            key(box, combination);
        QCOMPARE(view(rig).rotation, before.rotation);
        QCOMPARE(view(rig).zoomFactor, before.zoomFactor);
        QVERIFY(!rig.window->isFullScreen());
        QCOMPARE(rig.window->currentMode(), MainWindow::Live);
        QVERIFY(box->toPlainText().startsWith("r+0", Qt::CaseInsensitive));
    }
};

QTEST_MAIN(tst_MainWindowKeys)
#include "tst_MainWindowKeys.moc"
