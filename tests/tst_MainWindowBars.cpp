#include "Config.h"
#include "EmptyHint.h"
#include "FilmSource.h"
#include "HorizontalSlider.h"
#include "ImageCanvas.h"
#include "PhotographSource.h"
#include "Slider.h"
#include "TestHome.h"
#include "WindowRig.h"

#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The film and photograph bars and the commands behind them.
class tst_MainWindowBars : public QObject
{
    Q_OBJECT
    TestHome home;
    QTemporaryDir files;

    // A 4-second MJPG film of 320x240 at 30 frames per second.
    QString film()
    {
        const QString path = files.filePath("film.avi");
        if (QFile::exists(path))
            return path;
        QProcess make;
        make.start("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=30",
                              "-t", "4", "-c:v", "mjpeg", path});
        make.waitForFinished(60000);
        return path;
    }

    // Twelve small pictures, 01.png to 12.png, and a text file beside them.
    QString photographs()
    {
        const QString folder = files.filePath("photographs");
        if (QDir(folder).exists())
            return folder;
        QDir().mkpath(folder);
        for (int i = 1; i <= 12; ++i) {
            QImage picture(128, 72, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 30, 200, 200));
            picture.save(QString("%1/%2.png").arg(folder).arg(i, 2, 10, QChar('0')));
        }
        QFile notes(folder + "/notes.txt");
        notes.open(QIODevice::WriteOnly);
        notes.write("not a picture");
        return folder;
    }

    static void clickAtShare(HorizontalSlider *slider, double share)
    {
        const QPoint at(6 + int((slider->width() - 13) * share), slider->height() / 2);
        QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, at);
    }

    static EmptyHint *hintOf(const WindowRig &rig, MainWindow::Mode mode)
    {
        return rig.window->canvasOf(mode)->findChild<EmptyHint *>();
    }

private slots:
    // A mode with nothing to show says what to do over its canvas; Film and
    // Photograph offer their open command there, which does what the bar's
    // Open button does. The hint goes once there is a picture, and it is
    // never in the picture itself.
    void emptyModesHintAtWhatToDo_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("clickable");
        QTest::newRow("live without a camera")
            << int(MainWindow::Live) << "Connect a document camera" << false;
        QTest::newRow("film") << int(MainWindow::Film) << "Open a film" << true;
        QTest::newRow("photograph")
            << int(MainWindow::Photograph) << "Open a folder of pictures" << true;
    }
    void emptyModesHintAtWhatToDo()
    {
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(bool, clickable);
        const auto m = MainWindow::Mode(mode);
        const QString modeName[] = {"Live", "Film", "Photograph"};
        Config::instance()->setSnapshotPath(photographs());
        // The camera is plugged in but not open yet: it settles first.
        WindowRig rig(m == MainWindow::Live);
        rig.window->show();
        rig.modeButton(modeName[mode])->click();
        EmptyHint *hint = hintOf(rig, m);
        QVERIFY(hint);
        QCOMPARE(hint->text(), text);
        QTRY_VERIFY(hint->isVisible());
        ImageCanvas *canvas = rig.window->canvasOf(m);
        // Inside the canvas, below its middle (under the illustration).
        QVERIFY(canvas->rect().contains(hint->geometry()));
        QVERIFY(hint->geometry().top() > canvas->height() / 2);
        QCOMPARE(hint->testAttribute(Qt::WA_TransparentForMouseEvents), !clickable);

        if (m == MainWindow::Live) {
            QVERIFY(rig.openCamera());
            QTRY_VERIFY(!hint->isVisible());
            rig.camera.pullOut();
            // The watchdog's clock runs on, also past frames still on their
            // way, until the window gives the camera up; its device check,
            // once a second, shows the hint again.
            QTRY_VERIFY_WITH_TIMEOUT(hint->isVisible() || (rig.now += 1000, false), 30000);
            return;
        }
        const QString chosen = m == MainWindow::Film ? film() : photographs() + "/05.png";
        QVERIFY(chooseInFileDialog(chosen, [&] { QTest::mouseClick(hint, Qt::LeftButton); }));
        QTRY_VERIFY(!hint->isVisible());
        if (m == MainWindow::Film) {
            QVERIFY(rig.window->filmSource()->isOpened());
            // A file that is no film closes the one open: the hint is back.
            QVERIFY(chooseInFileDialog(photographs() + "/notes.txt",
                                       [&] { rig.imageButton("ICON_FILM_OPEN")->click(); }));
            QVERIFY(!rig.window->filmSource()->isOpened());
            QTRY_VERIFY(hint->isVisible());
        } else {
            QCOMPARE(rig.window->photographSource()->count(), 12);
        }
    }

    // Task bars and window switchers show the program and the mode.
    void titleNamesTheProgramAndTheMode()
    {
        WindowRig rig;
        rig.window->show();
        QCOMPARE(rig.window->windowTitle(), QString("Document Camera \u2013 Live"));
        for (const char *mode : {"Film", "Photograph", "Whiteboard", "Live"}) {
            rig.modeButton(mode)->click();
            QCOMPARE(rig.window->windowTitle(), QString("Document Camera \u2013 ") + mode);
        }
    }

    void positionSliderSeeksAndTicksDoNot()
    {
        const QString path = film();
        QVERIFY(QFile::exists(path));
        WindowRig rig;
        rig.window->show();
        rig.modeButton("Film")->click();
        QVERIFY(chooseInFileDialog(path, [&] { rig.imageButton("ICON_FILM_OPEN")->click(); }));
        FilmSource *source = rig.window->filmSource();
        rig.imageButton("ICON_FILM_PAUSE")->click();

        auto *slider = rig.child<HorizontalSlider>("positionSlider");
        QVERIFY(slider->isVisible());
        QSignalSpy moved(slider, &HorizontalSlider::valueChanged);
        clickAtShare(slider, 0.75);
        QVERIFY(!moved.isEmpty());
        const int asked = moved.last().first().toInt();
        QVERIFY2(qAbs(asked - 75) <= 2, qPrintable(QString::number(asked)));
        QTRY_VERIFY2(qAbs(source->position() - asked) <= 3,
                     qPrintable(QString::number(source->position())));

        // A tick shows the position and seeks nothing.
        moved.clear();
        emit source->tick();
        QCOMPARE(slider->currentValue(), source->position());
        QCOMPARE(moved.count(), 0);
        QTest::qWait(300);
        QVERIFY(qAbs(source->position() - asked) <= 3);
    }

    void aMissingFilmIsIgnored()
    {
        WindowRig rig;
        rig.window->show();
        rig.modeButton("Film")->click();
        QVERIFY(chooseInFileDialog(QString(), [&] { rig.imageButton("ICON_FILM_OPEN")->click(); }));
        rig.imageButton("ICON_FILM_PLAY")->click(); // nothing is open: nothing plays
        QCOMPARE(rig.child<Slider>("volumeSlider")->value(), 100);
    }

    void counterFollowsThePicture()
    {
        const QString folder = photographs();
        Config::instance()->setSnapshotPath(folder);
        WindowRig rig;
        rig.window->show();
        rig.modeButton("Photograph")->click();
        auto *counter = rig.child<QLabel>("counterLabel");
        QVERIFY(counter->isVisible());
        QCOMPARE(counter->text(), QString("0/0"));

        ImageButton *slideShow = rig.imageButton("ICON_PHOTO_SLIDE");
        slideShow->setChecked(true);
        // A text file is not one of the folder's pictures: nothing changes.
        QVERIFY(chooseInFileDialog(folder + "/notes.txt",
                                   [&] { rig.imageButton("ICON_PHOTO_OPEN")->click(); }));
        QCOMPARE(counter->text(), QString("0/0"));
        QVERIFY(slideShow->isChecked());

        QVERIFY(chooseInFileDialog(folder + "/03.png",
                                   [&] { rig.imageButton("ICON_PHOTO_OPEN")->click(); }));
        QCOMPARE(counter->text(), QString("3/12"));
        QVERIFY(!slideShow->isChecked());
        rig.imageButton("ICON_PHOTO_FORWARD")->click();
        QCOMPARE(counter->text(), QString("4/12"));
        rig.imageButton("ICON_PHOTO_BACKWARD")->click();
        rig.imageButton("ICON_PHOTO_BACKWARD")->click();
        QCOMPARE(counter->text(), QString("2/12"));
    }

    void counterShowsFourDigitCountsWhole()
    {
        const QString folder = files.filePath("two thousand");
        QDir().mkpath(folder);
        QImage tiny(8, 6, QImage::Format_RGB32);
        tiny.fill(Qt::darkCyan);
        for (int i = 0; i < 2000; ++i)
            QVERIFY(tiny.save(QString("%1/%2.png").arg(folder).arg(i, 4, 10, QChar('0'))));
        Config::instance()->setSnapshotPath(folder);
        WindowRig rig;
        rig.window->show();
        rig.modeButton("Photograph")->click();
        QVERIFY(chooseInFileDialog(folder + "/1998.png",
                                   [&] { rig.imageButton("ICON_PHOTO_OPEN")->click(); }));
        auto *counter = rig.child<QLabel>("counterLabel");
        QCOMPARE(counter->text(), QString("1999/2000"));
        const QRect shown = counter->geometry();
        QVERIFY2(shown.width() >= counter->fontMetrics().horizontalAdvance(counter->text()),
                 qPrintable(QString::number(shown.width())));
        // It still ends at the window's right edge, on the row it always had.
        QCOMPARE(shown.right(), rig.window->width() - 1);
        QCOMPARE(shown.top(), rig.window->height() - 60);
    }

    void intervalSliderSetsTheSlideInterval_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("first mark, 1 s") << 0 << 1000;
        QTest::newRow("fourth mark, 10 s") << 3 << 10000;
        QTest::newRow("last mark, 30 s") << 5 << 30000;
    }

    void intervalSliderSetsTheSlideInterval()
    {
        QFETCH(int, value);
        QFETCH(int, milliseconds);
        WindowRig rig;
        rig.window->show();
        rig.modeButton("Photograph")->click();
        rig.imageButton("ICON_PHOTO_TIME")->click();
        auto *slider = rig.child<Slider>("intervalSlider");
        QVERIFY(slider->isVisible());
        slider->setValue(5 - value); // a change either way
        slider->setValue(value);
        QCOMPARE(rig.window->photographSource()->slideInterval(), milliseconds);
    }
};

QTEST_MAIN(tst_MainWindowBars)
#include "tst_MainWindowBars.moc"
