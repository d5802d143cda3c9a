/*
 * Drives the settings window as a user would, on a main window over the simulated camera, and
 * checks its layout, its entries and what its buttons do. init() puts the shared Config into a
 * known state; a test may change it further, and only then builds a WindowRig and opens the
 * window, so that the window shows those values. Edits are made through the widgets, found by
 * object name or caption, and judged by Config, QSettings and the camera. Modal question boxes
 * would block a test, so answerQuestions() answers them from a timer while the action that opened
 * them is still running.
 */
#include "Config.h"
#include "PathField.h"
#include "SettingsToolWindow.h"
#include "TestHome.h"
#include "WindowRig.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {
struct Question
{
    QString title;
    QString text;
};

// Runs action and answers every question box it opens with the next of
// answers, "Yes" or "No" (No once they run out); returns the questions seen.
QVector<Question> answerQuestions(QStringList answers, const std::function<void()> &action)
{
    // Filled in the order the boxes come up, so callers can compare it with a list of expected
    // questions.
    QVector<Question> seen;
    // A modal box keeps action() from returning, but its own event loop still delivers timeouts,
    // so the box can be answered from here.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Anything but a visible question box is left alone, and the next timeout, 20 ms later,
        // looks again.
        if (!box || box->icon() != QMessageBox::Question || !box->isVisible())
            return;
        // The title and text are taken before the click, which closes the box.
        seen.append({box->windowTitle(), box->text()});
        // The empty check comes first because takeFirst() must not be called on an empty list.
        // Each box uses up one answer: with "No", "Yes" the first box gets No, the second Yes and
        // a third No.
        const bool yes = !answers.isEmpty() && answers.takeFirst() == "Yes";
        // The box must offer both Yes and No, since button() gives null for a button it lacks.
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    poll.start();
    // An action that opens no box returns directly and the list stays empty. The timer ends with
    // this function, so a box that opens only after action() has returned is not answered here.
    action();
    return seen;
}

// The size is written without spaces, as in 2592x1944, while the entry in the combo box reads 2592
// x 1944.
QString largeQuestion(const QString &size)
{
    return QString("Using a recording resolution of %1 may cause low framerate when the PC "
                   "isn't powerful. Continue?")
        .arg(size);
}
} // namespace

// The settings window behind the side panel's Settings button, on the main
// window over the simulated camera.
class tst_SettingsToolWindow : public QObject
{
    Q_OBJECT
    TestHome home;
    // Holds the snapshots, and the next directory the recordings; they are separate so that a
    // mix-up of the two paths shows. Both serve all tests of the run.
    QTemporaryDir pictures;
    QTemporaryDir videos;

    // Opens the window with the Settings button; no question may come up.
    static SettingsToolWindow *openSettings(WindowRig &rig)
    {
        // With no answers given, an unexpected question is answered No and does not hang the test.
        const auto questions = answerQuestions({}, [&] { rig.panelButton("Settings")->click(); });
        if (!questions.isEmpty())
            qWarning("opening the window asked: %s", qPrintable(questions.first().text));
        // Null after a question as well as when there is no window, so the QVERIFY(window) that
        // follows each call covers both.
        return questions.isEmpty() ? rig.window->findChild<SettingsToolWindow *>() : nullptr;
    }
    // Gives null if no combo box has this object name; callers use the result unchecked, so a
    // renamed widget crashes the test.
    static QComboBox *combo(QWidget *window, const char *name)
    {
        return window->findChild<QComboBox *>(name);
    }
    static QStringList itemsOf(QComboBox *box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    static QLineEdit *edit(QWidget *window, const char *name)
    {
        return window->findChild<QLineEdit *>(name);
    }
    // Captions need not be unique: index picks among equal ones in the order findChildren() lists
    // them. "Browse" 0 belongs to the snapshot folder and 1 to the recording folder.
    static ImageButton *button(QWidget *window, const QString &caption, int index = 0)
    {
        QList<ImageButton *> found;
        for (ImageButton *b : window->findChildren<ImageButton *>())
            if (b->text() == caption)
                found << b;
        return index < found.size() ? found[index] : nullptr;
    }
    static void choose(QComboBox *box, const QString &text)
    {
        const int index = box->findText(text);
        // Leaves only this helper when it fails; the calling test is marked as failed but runs on.
        QVERIFY2(index >= 0, qPrintable(text));
        // Emits currentIndexChanged() only if the index differs from the current one, and does not
        // emit activated(), which is kept for choices made by the user.
        box->setCurrentIndex(index);
    }

private slots:
    // Qt Test calls this before every test function and every data row, so what one row stores
    // through OK does not reach the next.
    void init()
    {
        Config *config = Config::instance();
        // Neither flicker 0 nor interval 0 below has an entry of its own in the plain lists, so
        // both stand for values not stored yet.
        config->setFlicker(0);
        config->setResolution(QSize(1280, 720));
        config->setSnapshotMode(0);
        config->setSnapshotInterval(0);
        // The paths point into temporary directories, so recordings made by a test do not land in
        // a real folder.
        config->setSnapshotPath(pictures.path());
        config->setRecordPath(videos.path());
        config->setLanguage("en");
        config->setAnyCamera(false);
        config->setCamera(QString());
    }

    void sectionsStandInTheirRows()
    {
        WindowRig rig;
        SettingsToolWindow *window = openSettings(rig);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        // The camera row, last above the buttons, takes the taller background.
        QCOMPARE(window->size(), QSize(268, 280));

        // Rows are 24 pixels apart, except after the two path rows, which take 49 because their
        // Browse button stands below the field: 120 + 49 = 169 and 169 + 49 = 218.
        const struct
        {
            const char *label;
            const char *field;
            int y;
        } rows[] = {{"Flicker", "flickerCombo", 24},      {"Resolution", "resolutionCombo", 48},
                    {"Capture", "captureCombo", 72},      {"Time", "timeCombo", 96},
                    {"Save as", "snapshotPathEdit", 120}, {"Recording", "recordPathEdit", 169},
                    {"Camera", "cameraCombo", 218}};
        for (const auto &row : rows) {
            QLabel *label = nullptr;
            // Labels are found by their text, so this also checks the wording.
            for (QLabel *l : window->findChildren<QLabel *>())
                if (l->text() == row.label)
                    label = l;
            QVERIFY2(label, row.label);
            QCOMPARE(label->pos(), QPoint(8, row.y));
            QWidget *field = window->findChild<QWidget *>(row.field);
            QVERIFY2(field, row.field);
            QCOMPARE(field->pos(), QPoint(105, row.y));
        }
        // Each Browse button stands 24 pixels below its path field: 120 + 24 = 144 and 169 + 24 =
        // 193.
        QCOMPARE(button(window, "Browse", 0)->pos(), QPoint(160, 144));
        QCOMPARE(button(window, "Browse", 1)->pos(), QPoint(160, 193));
        QCOMPARE(button(window, "OK")->pos(), QPoint(80, 249));
        QCOMPARE(button(window, "Cancel")->pos(), QPoint(160, 249));

        // The order matters as well as the wording: a stored value that matches no entry falls
        // back to the first one.
        QCOMPARE(itemsOf(combo(window, "timeCombo")),
                 QStringList({"1 sec", "2 sec", "3 sec", "4 sec", "5 sec", "10 sec", "20 sec",
                              "30 sec", "1 min", "2 min", "3 min", "4 min", "5 min", "10 min",
                              "20 min", "30 min", "1 hr"}));
        QCOMPARE(itemsOf(combo(window, "resolutionCombo")),
                 QStringList({"1024 x 768", "1280 x 720", "1600 x 1200", "1920 x 1080",
                              "2048 x 1536", "2592 x 1944", "3264 x 2448"}));
        // Typing is off and a user changes the folder through Browse; setText() still works on a
        // read-only field, which other tests rely on.
        QVERIFY(edit(window, "snapshotPathEdit")->isReadOnly());
        QVERIFY(edit(window, "recordPathEdit")->isReadOnly());
    }

    void entriesShowTheStoredValues_data()
    {
        QTest::addColumn<quint64>("flicker");
        QTest::addColumn<QSize>("resolution");
        QTest::addColumn<int>("mode");
        QTest::addColumn<quint64>("interval");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("shown"); // flicker, resolution, capture, time
        QTest::addColumn<QString>("recordingLabel");

        // The zeros match no entry, so the first ones are shown: 50 Hz and 1 sec.
        QTest::newRow("nothing stored yet")
            << quint64(0) << QSize(1280, 720) << 0 << quint64(0) << "en"
            << QStringList{"50 Hz", "1280 x 720", "Single", "1 sec"} << "Recording";
        // The interval is stored in seconds, so 120 shows as 2 min. The rows in ja and ru expect
        // the label RecordingSave, the others Recording.
        QTest::newRow("60 Hz, continuous every 2 minutes, Japanese")
            << quint64(2) << QSize(1024, 768) << 1 << quint64(120) << "ja"
            << QStringList{"60 Hz", "1024 x 768", "Continuous", "2 min"} << "RecordingSave";
        QTest::newRow("4000x3000 is nearest 3264x2448, Russian")
            << quint64(1) << QSize(4000, 3000) << 1 << quint64(3600) << "ru"
            << QStringList{"50 Hz", "3264 x 2448", "Continuous", "1 hr"} << "RecordingSave";
        // 1920x1080 is 120 and 20 pixels away, 1600x1200 is 200 and 100 away.
        QTest::newRow("1800x1100 is nearer 1920x1080 than 1600x1200, French")
            << quint64(2) << QSize(1800, 1100) << 0 << quint64(30) << "fr"
            << QStringList{"60 Hz", "1920 x 1080", "Single", "30 sec"} << "Recording";
        // 1280x720 and 1600x1200 both differ from 1440x960 by 160 in width and 240 in height, and
        // 1280x720 comes first in the list.
        QTest::newRow("a tie goes to the first entry")
            << quint64(1) << QSize(1440, 960) << 0 << quint64(600) << "de"
            << QStringList{"50 Hz", "1280 x 720", "Single", "10 min"} << "Recording";
        // The camera is not opened in this test, so flicker 3 gets no Auto entry and falls back to
        // 50 Hz. Mode 7 and interval 7 fall back in the same way.
        QTest::newRow("values no entry has show the first entries")
            << quint64(3) << QSize(1280, 720) << 7 << quint64(7) << "zh-tw"
            << QStringList{"50 Hz", "1280 x 720", "Single", "1 sec"} << "Recording";
    }

    void entriesShowTheStoredValues()
    {
        QFETCH(quint64, flicker);
        QFETCH(QSize, resolution);
        QFETCH(int, mode);
        QFETCH(quint64, interval);
        QFETCH(QString, language);
        QFETCH(QStringList, shown);
        QFETCH(QString, recordingLabel);
        // Stored before the rig and the window exist, because the window has to show what it finds
        // when it opens.
        Config *config = Config::instance();
        config->setFlicker(flicker);
        config->setResolution(resolution);
        config->setSnapshotMode(mode);
        config->setSnapshotInterval(interval);
        config->setLanguage(language);

        WindowRig rig;
        SettingsToolWindow *window = openSettings(rig);
        QVERIFY(window);
        QCOMPARE(QStringList({combo(window, "flickerCombo")->currentText(),
                              combo(window, "resolutionCombo")->currentText(),
                              combo(window, "captureCombo")->currentText(),
                              combo(window, "timeCombo")->currentText()}),
                 shown);
        QCOMPARE(edit(window, "snapshotPathEdit")->text(), pictures.path());
        QCOMPARE(edit(window, "recordPathEdit")->text(), videos.path());
        QCOMPARE(edit(window, "recordPathEdit")->toolTip(), videos.path()); // shows it all
        // The label beside the recording path is found by its place, since its text is what varies
        // between the rows.
        QLabel *label = nullptr;
        for (QLabel *l : window->findChildren<QLabel *>())
            if (l->pos() == QPoint(8, 169))
                label = l;
        QVERIFY(label);
        QCOMPARE(label->text(), recordingLabel);
    }

    void largeResolutionsAreConfirmed_data()
    {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("asked"); // the sizes the questions name
        QTest::addColumn<QString>("kept");

        // 1600 wide is the largest width here that is taken silently; the 1920 row below shows
        // where the questions begin.
        QTest::newRow("a small entry is taken without a question")
            << QStringList{"1600 x 1200"} << QStringList{} << QStringList{} << "1600 x 1200";
        QTest::newRow("No returns to the previous entry, asking once")
            << QStringList{"2592 x 1944"} << QStringList{"No"} << QStringList{"2592x1944"}
            << "1280 x 720";
        QTest::newRow("Yes keeps the entry") << QStringList{"2592 x 1944"} << QStringList{"Yes"}
                                             << QStringList{"2592x1944"} << "2592 x 1944";
        QTest::newRow("1920 wide is already asked about")
            << QStringList{"1920 x 1080"} << QStringList{"No"} << QStringList{"1920x1080"}
            << "1280 x 720";
        // The first No goes back to 1280 x 720, and that must not use up or switch off the
        // question for the next choice.
        QTest::newRow("after a No the next large entry is asked about again")
            << QStringList{"3264 x 2448", "2048 x 1536"} << QStringList{"No", "Yes"}
            << QStringList{"3264x2448", "2048x1536"} << "2048 x 1536";
        // Going back lands on 2048 x 1536, itself a large entry. Exactly two questions are
        // expected, so the return must not ask about it a second time.
        QTest::newRow("No after a Yes returns to the large entry accepted")
            << QStringList{"2048 x 1536", "3264 x 2448"} << QStringList{"Yes", "No"}
            << QStringList{"2048x1536", "3264x2448"} << "2048 x 1536";
    }

    void largeResolutionsAreConfirmed()
    {
        QFETCH(QStringList, choices);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, asked);
        QFETCH(QString, kept);
        WindowRig rig;
        SettingsToolWindow *window = openSettings(rig);
        QVERIFY(window);
        QComboBox *resolution = combo(window, "resolutionCombo");

        // All choices run inside one call, so the answers are used up across them in order.
        const auto questions = answerQuestions(answers, [&] {
            for (const QString &choice : choices)
                choose(resolution, choice);
        });
        QStringList expected;
        for (const QString &size : asked)
            expected << largeQuestion(size);
        // Comparing the whole lists catches a question too many as well as one missing or out of
        // order.
        QStringList texts;
        for (const Question &q : questions) {
            QCOMPARE(q.title, QString("Question"));
            texts << q.text;
        }
        QCOMPARE(texts, expected);
        QCOMPARE(resolution->currentText(), kept);

        button(window, "OK")->click();
        // "2048 x 1536" splits into "2048" and "1536", the size OK is expected to store.
        const QStringList parts = kept.split(" x ");
        QCOMPARE(Config::instance()->resolution(), QSize(parts[0].toInt(), parts[1].toInt()));
    }

    // OK stores every entry at once and applies it to the camera: the stream is
    // rebuilt at the stored size, a recording ends, and the power-line
    // frequency reaches the camera only while it is open.
    void okStoresAndApplies_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("recording");
        // The columns are open, then recording. A recording needs an open camera, so there is no
        // row with recording alone.
        QTest::newRow("camera open") << true << false;
        QTest::newRow("camera recording") << true << true;
        QTest::newRow("camera plugged in but not open yet") << false << false;
    }

    void okStoresAndApplies()
    {
        QFETCH(bool, open);
        QFETCH(bool, recording);
        QTemporaryDir otherPictures;
        QTemporaryDir otherVideos;
        WindowRig rig(true);
        rig.window->show();
        if (open) {
            // Frames must be arriving before OK is pressed, or the restart checked below could not
            // be told from the first start.
            QVERIFY(rig.openCamera());
            QVERIFY(rig.waitForFrames(3));
            // The camera begins at 1 (50 Hz), so the 2 expected after choosing 60 Hz can only come
            // from a change.
            QCOMPARE(rig.window->liveSource()->getFlicker(), 1);
        }
        if (recording) {
            // Starts the recording in the old folder. The ten frames waited for below give the
            // file something to hold before OK ends it.
            rig.panelButton("Record video")->click();
            QVERIFY(rig.window->isRecording());
            QVERIFY(rig.waitForFrames(10));
        }

        SettingsToolWindow *window = openSettings(rig);
        QVERIFY(window);
        choose(combo(window, "flickerCombo"), "60 Hz");
        // Chosen outside answerQuestions(), so it has to be a size that raises no question; a box
        // would wait here with nobody to answer it.
        choose(combo(window, "resolutionCombo"), "1024 x 768");
        choose(combo(window, "captureCombo"), "Continuous");
        choose(combo(window, "timeCombo"), "10 min");
        // The new paths are set directly, which stands in for choosing them with Browse.
        edit(window, "snapshotPathEdit")->setText(otherPictures.path());
        edit(window, "recordPathEdit")->setText(otherVideos.path());
        // Counted before the click, so that any later rise means a stream started because of OK.
        const int streams = rig.camera.streamsStarted();
        button(window, "OK")->click();
        QVERIFY(!window->isVisible());

        Config *config = Config::instance();
        QCOMPARE(config->snapshotMode(), 1);
        QCOMPARE(config->snapshotInterval(), quint64(600));
        QCOMPARE(config->snapshotPath(), otherPictures.path());
        QCOMPARE(config->recordPath(), otherVideos.path());
        QCOMPARE(config->resolution(), QSize(1024, 768));
        QCOMPARE(config->flicker(), quint64(2));
        // Reads the values by their keys and not through Config, so a value kept only in the
        // Config object would show. The resolution is stored under resolution2.
        const QSettings store;
        QCOMPARE(store.value("snapshotMode").toInt(), 1);
        QCOMPARE(store.value("snapshotInterval").toULongLong(), quint64(600));
        QCOMPARE(store.value("snapshotPath").toString(), otherPictures.path());
        QCOMPARE(store.value("recordPath").toString(), otherVideos.path());
        QCOMPARE(store.value("resolution2").toSize(), QSize(1024, 768));
        QCOMPARE(store.value("flicker").toULongLong(), quint64(2));

        // The recording state and both buttons that show it must agree once the recording has
        // ended.
        QVERIFY(!rig.window->isRecording());
        QVERIFY(!rig.panelButton("Record video")->isChecked());
        QVERIFY(!rig.imageButton("ICON_LIVE_RECORDING")->isChecked());
        // The recording began before OK, so its file is in the old folder although recordPath
        // already names the new one. Exactly one file means that no second recording was started
        // there.
        if (recording) {
            const QStringList files = QDir(videos.path()).entryList({"*.avi"}, QDir::Files);
            QCOMPARE(files.size(), 1);
            QFile file(QDir(videos.path()).filePath(files.first()));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // An AVI file is a RIFF container and begins with these four bytes.
            QCOMPARE(file.read(4), QByteArray("RIFF"));
        }
        if (open) {
            QCOMPARE(rig.window->liveSource()->getFlicker(), 2);
            // Waits, because the new stream may start only after the click has returned.
            QTRY_VERIFY(rig.camera.streamsStarted() > streams);
        } else {
            // While the camera was closed, OK could only store the frequency. Opening it
            // afterwards must not push the stored 2 to the camera.
            QVERIFY(rig.openCamera());
            QCOMPARE(rig.window->liveSource()->getFlicker(), 1); // as the camera had it
        }
        // The size is the same in all rows: a camera opened only now must also stream at the
        // stored size.
        QTRY_COMPARE_WITH_TIMEOUT(rig.camera.streamSize(), QSize(1024, 768), 5000);
        QVERIFY(rig.waitForFrames(3));
    }

    void okWithoutChangesStillRestartsTheCamera()
    {
        WindowRig rig(true);
        rig.window->show();
        QVERIFY(rig.openCamera());
        QVERIFY(rig.waitForFrames(3));
        SettingsToolWindow *window = openSettings(rig);
        QVERIFY(window);
        // Nothing is edited before OK, so a rise of this count shows that the restart does not
        // depend on a change.
        const int streams = rig.camera.streamsStarted();
        button(window, "OK")->click();
        QTRY_VERIFY(rig.camera.streamsStarted() > streams);
        QVERIFY(rig.waitForFrames(3));
        QCOMPARE(rig.camera.streamSize(), QSize(1280, 720));
        // The entries shown for values never set are what is stored now.
        QCOMPARE(Config::instance()->snapshotInterval(), quint64(1));
        // 0 was stored by init(), the window showed 50 Hz, and its value 1 is what must be stored
        // now.
        QCOMPARE(Config::instance()->flicker(), quint64(1));
    }

    // The window shows the power-line frequency the camera uses, off (0) and
    // automatic (3) included, and OK leaves it as it is unless another entry
    // was chosen.
    void flickerKeepsWhatTheCameraUses_data()
    {
        QTest::addColumn<int>("camera");
        QTest::addColumn<QString>("chosen"); // empty: none
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("after");
        // Off comes before the two frequencies and automatic after them, and each is listed only
        // if the camera is using it. With 60 Hz in use the list is just 50 Hz and 60 Hz.
        const QStringList withOff{"Disabled", "50 Hz", "60 Hz"};
        const QStringList withAuto{"50 Hz", "60 Hz", "Auto"};
        QTest::newRow("off, kept") << 0 << "" << withOff << "Disabled" << 0;
        QTest::newRow("automatic, kept") << 3 << "" << withAuto << "Auto" << 3;
        QTest::newRow("60 Hz, kept") << 2 << "" << QStringList{"50 Hz", "60 Hz"} << "60 Hz" << 2;
        // The special entry is still shown at first; the choice replaces it and 1 (50 Hz) must
        // reach the camera.
        QTest::newRow("automatic, 50 Hz chosen") << 3 << "50 Hz" << withAuto << "Auto" << 1;
        QTest::newRow("off, 60 Hz chosen") << 0 << "60 Hz" << withOff << "Disabled" << 2;
    }
    void flickerKeepsWhatTheCameraUses()
    {
        QFETCH(int, camera);
        QFETCH(QString, chosen);
        QFETCH(QStringList, entries);
        QFETCH(QString, shown);
        QFETCH(int, after);
        WindowRig rig(true);
        // Set before the program opens the camera, as by another program.
        std::vector<DeviceMoniker> monikers;
        // The calls on the camera and its controls report success as 0.
        QCOMPARE(rig.camera.enumerate(DeviceCategory::VideoInput, &monikers), 0);
        // A device bound here, separate from the one the window opens, plays the part of the other
        // program.
        const std::unique_ptr<CaptureDevice> device = monikers.at(0).bind();
        QCOMPARE(device->controlInterface(CaptureDevice::VideoProcAmp)
                     ->set(CameraControls::PowerLineFrequency, camera, CameraControls::FlagManual),
                 0);
        QVERIFY(rig.openCamera());
        // Opening the camera must bring its value into Config, where init() had put 0. The rows
        // with 2 and 3 prove this; with 0 both are equal anyway.
        QCOMPARE(Config::instance()->flicker(), quint64(camera));

        SettingsToolWindow *window = openSettings(rig);
        QVERIFY(window);
        QComboBox *flicker = combo(window, "flickerCombo");
        QCOMPARE(itemsOf(flicker), entries);
        QCOMPARE(flicker->currentText(), shown);
        // Without a choice the entry stays untouched, and OK has to write back the camera's own
        // value.
        if (!chosen.isEmpty())
            choose(flicker, chosen);
        button(window, "OK")->click();
        // The camera and the stored value must agree; otherwise the next opening of the window
        // would start from a different setting.
        QCOMPARE(rig.window->liveSource()->getFlicker(), after);
        QCOMPARE(Config::instance()->flicker(), quint64(after));
    }

    void cancelAndCloseDropTheEdits_data()
    {
        QTest::addColumn<QString>("closer");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("close button") << "POPUP_CLOSE";
    }

    void cancelAndCloseDropTheEdits()
    {
        QFETCH(QString, closer);
        WindowRig rig;
        SettingsToolWindow *window = openSettings(rig);
        QVERIFY(window);
        // Every value chosen here differs from what init() stored, so an edit that slipped through
        // would be seen. 1600 x 1200 raises no question that would block.
        choose(combo(window, "flickerCombo"), "60 Hz");
        choose(combo(window, "resolutionCombo"), "1600 x 1200");
        choose(combo(window, "timeCombo"), "5 sec");
        edit(window, "snapshotPathEdit")->setText("/elsewhere");
        // Cancel is found by its caption, the close button by the name of its image. The loop
        // assigns only while b is null, so it does not replace a Cancel button already found.
        ImageButton *b = closer == "Cancel" ? button(window, "Cancel") : nullptr;
        for (ImageButton *c : window->findChildren<ImageButton *>())
            if (!b && c->imageName() == closer)
                b = c;
        QVERIFY(b);
        b->click();
        QVERIFY(!window->isVisible());
        Config *config = Config::instance();
        // These are the values from init(), among them the zeros no entry stands for: closing must
        // not store the fallback entries shown either.
        QCOMPARE(config->flicker(), quint64(0));
        QCOMPARE(config->resolution(), QSize(1280, 720));
        QCOMPARE(config->snapshotInterval(), quint64(0));
        QCOMPARE(config->snapshotPath(), pictures.path());
    }

    void browseChoosesAFolder_data()
    {
        QTest::addColumn<int>("which"); // 0 snapshots, 1 recordings
        QTest::addColumn<bool>("cancel");
        // Both folders are tried with both outcomes, since each Browse button has to serve its own
        // field.
        QTest::newRow("snapshot folder chosen") << 0 << false;
        QTest::newRow("snapshot folder dialog cancelled") << 0 << true;
        QTest::newRow("recording folder chosen") << 1 << false;
        QTest::newRow("recording folder dialog cancelled") << 1 << true;
    }

    void browseChoosesAFolder()
    {
        QFETCH(int, which);
        QFETCH(bool, cancel);
        QTemporaryDir chosen;
        WindowRig rig;
        SettingsToolWindow *window = openSettings(rig);
        QVERIFY(window);
        // The second field is watched as well, so that a Browse button wired to the wrong one is
        // noticed.
        QLineEdit *target = edit(window, which == 0 ? "snapshotPathEdit" : "recordPathEdit");
        QLineEdit *other = edit(window, which == 0 ? "recordPathEdit" : "snapshotPathEdit");
        const QString before = target->text();
        const QString otherBefore = other->text();
        // An empty path tells the helper to cancel the dialog. The click is passed in as an action
        // because the dialog has to be handled while it is open.
        QVERIFY(chooseInFileDialog(cancel ? QString() : chosen.path(),
                                   [&] { button(window, "Browse", which)->click(); }));
        QCOMPARE(target->text(), cancel ? before : chosen.path());
        // Holds after a cancel too: the tooltip must still match the unchanged path.
        QCOMPARE(target->toolTip(), target->text());
        QCOMPARE(other->text(), otherBefore);
        QCOMPARE(Config::instance()->snapshotPath(), pictures.path()); // stored only by OK
        QCOMPARE(Config::instance()->recordPath(), videos.path());
    }

    // The camera row: the listed document cameras (the default), any camera,
    // or one camera by name; OK stores the choice and reopens the camera by it.
    void cameraChoice()
    {
        WindowRig rig(true);
        rig.window->show();
        QVERIFY(rig.openCamera());
        // Created after the camera was opened, so that first opening is not counted and a count of
        // 1 means reopened once.
        QSignalSpy plugIns(rig.window->liveSource(), &LiveSourceBase::devicePlugIn);
        // Config stores this identifier, not the name the list shows.
        const QString simulated = "usb#vid_04fc&pid_6330#simulated#0";

        SettingsToolWindow *window = openSettings(rig);
        QVERIFY(window);
        QComboBox *cameras = combo(window, "cameraCombo");
        // The two general choices come first, followed by the cameras plugged in at the time.
        QCOMPARE(itemsOf(cameras),
                 QStringList({"Document camera", "Any camera", "Simulated document camera"}));
        QCOMPARE(cameras->currentText(), QString("Document camera"));
        choose(cameras, "Simulated document camera");
        button(window, "OK")->click();
        QCOMPARE(Config::instance()->camera(), simulated);
        QCOMPARE(Config::instance()->anyCamera(), false);
        QCOMPARE(QSettings().value("camera").toString(), simulated);
        // Reopening happens after the click returns, so the test waits up to 20 seconds for it.
        QTRY_COMPARE_WITH_TIMEOUT(plugIns.count(), 1, 20000);
        QVERIFY(rig.window->liveSource()->isOpened());

        // Unchanged, OK does not reopen the camera.
        window = openSettings(rig);
        QVERIFY(window);
        QCOMPARE(combo(window, "cameraCombo")->currentText(), QString("Simulated document camera"));
        button(window, "OK")->click();
        // There is no signal for something that does not happen, so the test gives a reopening
        // time to show itself before checking that the count is still 1.
        QTest::qWait(700);
        QCOMPARE(plugIns.count(), 1);

        // Unplugged, the chosen camera keeps its entry, and OK keeps the choice.
        rig.window->liveSource()->closeDevice();
        // The device is closed first and then removed, so the list built next no longer contains
        // its name.
        rig.camera.pullOut();
        window = openSettings(rig);
        QVERIFY(window);
        // The stored identifier matches no connected camera now, so a general name takes the third
        // place in the list.
        QCOMPARE(itemsOf(combo(window, "cameraCombo")),
                 QStringList({"Document camera", "Any camera", "Chosen camera"}));
        QCOMPARE(combo(window, "cameraCombo")->currentIndex(), 2);
        button(window, "OK")->click();
        // OK must not drop the choice just because the camera is away; otherwise it would be lost
        // when plugged in again.
        QCOMPARE(Config::instance()->camera(), simulated);

        window = openSettings(rig);
        QVERIFY(window);
        choose(combo(window, "cameraCombo"), "Any camera");
        button(window, "OK")->click();
        // The two settings exclude each other: choosing any camera also clears the stored
        // identifier.
        QCOMPARE(Config::instance()->anyCamera(), true);
        QCOMPARE(Config::instance()->camera(), QString());
        QVERIFY(QSettings().value("anyCamera").toBool());
        window = openSettings(rig);
        QVERIFY(window);
        QCOMPARE(combo(window, "cameraCombo")->currentText(), QString("Any camera"));
        window->close();
    }

    // The fields end at one right edge as drawn (a combo box is drawn wider
    // than a style sheet width says), and the labels read as text on the
    // popup, not as disabled rows: at least 4.5:1 against the background.
    void fieldsShareOneRightEdgeAndLabelsAreLegible()
    {
        WindowRig rig;
        SettingsToolWindow *window = openSettings(rig);
        QVERIFY(window);
        // Both images are brought to the same format so that their pixels can be compared as plain
        // numbers.
        const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage background = QImage(":/icons/Background/POP_BK_SETTING_MULTILANG.png")
                                      .convertToFormat(QImage::Format_RGB32);
        // The comparison below uses the same coordinates in both images, which needs equal sizes.
        QCOMPARE(shown.size(), background.size());
        // Fields that end in the same column share a key, so one single key at the end means they
        // line up.
        QMap<int, QString> rightEdges; // last painted column: the fields ending there
        for (const char *name : {"flickerCombo", "resolutionCombo", "captureCombo", "timeCombo",
                                 "snapshotPathEdit", "recordPathEdit", "cameraCombo"}) {
            const QRect field = window->findChild<QWidget *>(name)->geometry();
            // The last column the field paints in, along its middle row.
            const int y = field.center().y();
            // Stays -1 if the field paints nothing on this row, which then shows as an edge of its
            // own.
            int right = -1;
            // Runs to the edge of the window and not just of the field, because a combo box may
            // paint past its geometry. Nothing else may therefore be painted to the right of a
            // field on its middle row.
            for (int x = field.x(); x < shown.width(); ++x)
                if (shown.pixel(x, y) != background.pixel(x, y))
                    right = x;
            rightEdges[right] += QString(" %1").arg(name);
        }
        // Turns the map into the failure message: each column followed by the names of the fields
        // that end there.
        QStringList edges;
        for (auto edge = rightEdges.begin(); edge != rightEdges.end(); ++edge)
            edges << QString("%1:%2").arg(edge.key()).arg(edge.value());
        QVERIFY2(rightEdges.size() == 1, qPrintable(edges.join(';')));

        // Relative luminance as WCAG defines it, from 0 for black to 1 for white. The channels are
        // made linear before they are weighted, since the stored values are not proportional to
        // light.
        const auto luminance = [](const QColor &c) {
            const auto channel = [](double v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
                   0.0722 * channel(c.blueF());
        };
        int labels = 0;
        for (QLabel *label : window->findChildren<QLabel *>()) {
            // The title belongs to the window frame and is not one of the row labels.
            if (label->objectName() == "toolWindowTitle")
                continue;
            ++labels;
            const QColor text = label->palette().color(label->foregroundRole());
            // Taken from the background picture and not from the grabbed window, where a letter
            // could cover this very pixel.
            const QColor ground = background.pixelColor(label->geometry().center());
            // The text is put on top, so it has to be the lighter one: white on a ground of
            // luminance 0.18 gives 1.05 / 0.23, about 4.57, while dark text on a light ground
            // gives less than 1 and fails.
            const double ratio = (luminance(text) + 0.05) / (luminance(ground) + 0.05);
            QVERIFY2(ratio >= 4.5, qPrintable(QString("%1: %2 on %3, %4:1")
                                                  .arg(label->text(), text.name(), ground.name())
                                                  .arg(ratio, 0, 'f', 2)));
        }
        // One label for each of the seven rows; without this count the loop would also pass if it
        // found none.
        QCOMPARE(labels, 7);
    }

    // A folder path longer than its field shows its start and its end with
    // the middle left out; the field keeps the whole path, and so does its
    // tooltip. A short path shows whole.
    void longPathsAreShortenedInTheMiddle()
    {
        const QString deep = pictures.path() + "/Lessons of the spring term/Physics/Optics";
        // The folder is really created, so the path is one a user could have chosen.
        QVERIFY(QDir().mkpath(deep));
        Config::instance()->setSnapshotPath(deep);
        Config::instance()->setRecordPath("/srv");
        WindowRig rig;
        SettingsToolWindow *window = openSettings(rig);
        QVERIFY(window);
        auto *field = window->findChild<PathField *>("snapshotPathEdit");
        QVERIFY(field);
        QCOMPARE(field->text(), deep);
        QCOMPARE(field->toolTip(), deep);
        // shownText() is what the field draws, while text() keeps the whole path that OK stores.
        const QString shown = field->shownText();
        // 0x2026 is the single ellipsis character, not three dots.
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
        const QStringList parts = shown.split(QChar(0x2026));
        // Two parts mean exactly one ellipsis, so the path was cut in one place only.
        QCOMPARE(parts.size(), 2);
        // The empty check is needed because every string starts with an empty one. A path cut at
        // its beginning would pass without it.
        QVERIFY2(!parts[0].isEmpty() && deep.startsWith(parts[0]), qPrintable(shown));
        // At least three characters of the end must remain, enough to tell neighbouring folders
        // apart better than a lone letter would.
        QVERIFY2(parts[1].size() >= 3 && deep.endsWith(parts[1]), qPrintable(shown));
        // Measured with the field's own font, so the shortened text really fits into the width.
        QVERIFY(field->fontMetrics().horizontalAdvance(shown) < field->width());
        QCOMPARE(window->findChild<PathField *>("recordPathEdit")->shownText(), QString("/srv"));
        // A folder chosen later is shown and told the same way.
        const QImage before = field->grab().toImage();
        field->setText("/srv");
        QCOMPARE(field->shownText(), QString("/srv"));
        QCOMPARE(field->toolTip(), QString("/srv"));
        // A changed text alone is not enough; the field must also draw itself anew.
        QVERIFY(field->grab().toImage() != before);
    }
};

// Widgets need a full QApplication, so this test cannot use the variant without a GUI.
QTEST_MAIN(tst_SettingsToolWindow)
#include "tst_SettingsToolWindow.moc"
