#include "CountingCanvas.h"
#include "FilmFiles.h"
#include "FilmSource.h"
#include "TestHome.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// GStreamer's leak tracer, told to note the elements made and destroyed from now
// on; null without the tracer.
GstTracer *trackElements()
{
    GList *tracers = gst_tracing_get_active_tracers();
    GstTracer *leaks = nullptr;
    for (GList *t = tracers; t; t = t->next)
        if (g_strcmp0(G_OBJECT_TYPE_NAME(t->data), "GstLeaksTracer") == 0)
            leaks = GST_TRACER(gst_object_ref(t->data));
    g_list_free_full(tracers, gst_object_unref);
    if (leaks)
        g_signal_emit_by_name(leaks, "activity-start-tracking");
    return leaks;
}

// Elements made since the tracking began and not destroyed since; ends the tracking.
int elementsLeft(GstTracer *leaks)
{
    GstStructure *checkpoint = nullptr;
    g_signal_emit_by_name(leaks, "activity-get-checkpoint", &checkpoint);
    g_signal_emit_by_name(leaks, "activity-stop-tracking");
    const int left =
        int(gst_value_list_get_size(gst_structure_get_value(checkpoint, "objects-created-list"))) -
        int(gst_value_list_get_size(gst_structure_get_value(checkpoint, "objects-removed-list")));
    gst_structure_free(checkpoint);
    gst_object_unref(leaks);
    return left;
}

constexpr int Seconds = 4;

enum class Colour
{
    Red,
    Blue,
    Other
};

// The colour in the middle of what the canvas shows.
Colour shownColour(ImageCanvas &canvas)
{
    const QImage shown = canvas.copyDisplayImage();
    if (shown.size() != QSize(FilmFiles::Width, FilmFiles::Height))
        return Colour::Other;
    const QRgb pixel = shown.pixel(shown.width() / 2, shown.height() / 2);
    if (qRed(pixel) > 200 && qBlue(pixel) < 60)
        return Colour::Red;
    if (qBlue(pixel) > 200 && qRed(pixel) < 60)
        return Colour::Blue;
    return Colour::Other;
}

} // namespace

class tst_FilmSource : public QObject
{
    Q_OBJECT
    TestHome home;
    QTemporaryDir dir;

    QString film(const char *name) const { return dir.filePath(name); }

    void addFormats()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("AVI, MJPEG and PCM") << film("film.avi");
        QTest::newRow("WMV, WMV2 and WMA2") << film("film.wmv");
    }

private slots:
    void initTestCase()
    {
        // GStreamer's leak tracer notes the elements made and destroyed.
        qputenv("GST_TRACERS", "leaks(filters=GstElement)");
        QVERIFY(FilmFiles::makeAvi(film("film.avi"), Seconds));
        QVERIFY(FilmFiles::makeWmv(film("film.wmv"), Seconds));
        QVERIFY(FilmFiles::makeAvi(film("sound-only.avi"), 1, false, true));
        QFile whole(film("film.avi"));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        QFile cut(film("cut.avi"));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(bytes.left(bytes.size() * 6 / 10));
        QFile text(film("text.avi"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("This is not a film at all.\n");
        QFile empty(film("empty.avi"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
    }

    void opensAndPlays_data() { addFormats(); }
    void opensAndPlays()
    {
        QFETCH(QString, path);
        CountingCanvas canvas;
        FilmSource source(&canvas);
        QVERIFY(source.openFile(path));
        QVERIFY(source.isOpened() && source.isStarted());
        QVERIFY(source.hasSound());
        QVERIFY(qAbs(source.duration() - Seconds * 10'000'000LL) < 2'000'000);
        // The pictures reach the canvas the right way round and the film runs.
        QTRY_COMPARE(shownColour(canvas), Colour::Red);
        QTRY_VERIFY(source.position() >= 10);
        QSignalSpy ticks(&source, &FilmSource::tick);
        QTRY_VERIFY(ticks.count() >= 2);

        source.pause();
        QCOMPARE(canvas.starts, 1);
        const int paused = source.position();
        ticks.clear();
        QTest::qWait(300);
        QCOMPARE(ticks.count(), 0);
        QVERIFY(qAbs(source.position() - paused) <= 1);

        source.play();
        QCOMPARE(canvas.stops, 1);
        QTRY_VERIFY(source.position() > paused + 2);

        ticks.clear();
        source.stop();
        QCOMPARE(ticks.count(), 1);
        QTRY_COMPARE(source.position(), 0);
        QTest::qWait(250);
        QCOMPARE(ticks.count(), 1);
        QCOMPARE(canvas.starts, 2);
        QVERIFY(source.isStarted());
    }

    // Each film opened with sound once left its whole sound branch behind.
    void closingLetsGoOfEveryElement()
    {
        CountingCanvas canvas;
        FilmSource source(&canvas);
        GstTracer *leaks = trackElements();
        QVERIFY(leaks);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(source.openFile(film("film.avi")));
            QVERIFY(source.hasSound());
        }
        source.closeFile();
        QCOMPARE(elementsLeft(leaks), 0);
    }

    void pausedFilmShowsTheFrameItSoughtTo_data() { addFormats(); }
    void pausedFilmShowsTheFrameItSoughtTo()
    {
        QFETCH(QString, path);
        CountingCanvas canvas;
        FilmSource source(&canvas);
        QVERIFY(source.openFile(path));
        source.pause();
        // Seeks in a paused film wait for the new picture to be decoded:
        // generous limits, for machines that are busy or run sanitizers.
        const int limit = 20000;
        source.setPosition(50);
        QTRY_COMPARE_WITH_TIMEOUT(source.position(), 50, limit);
        source.setPosition(75);
        QTRY_COMPARE_WITH_TIMEOUT(shownColour(canvas), Colour::Blue, limit);
        QTRY_COMPARE_WITH_TIMEOUT(source.position(), 75, limit);
        // A burst of seeks, as a dragged slider sends them: the last one counts.
        for (int position : {90, 30, 80, 20})
            source.setPosition(position);
        QTRY_COMPARE_WITH_TIMEOUT(shownColour(canvas), Colour::Red, limit);
        QTRY_COMPARE_WITH_TIMEOUT(source.position(), 20, limit);
    }

    void speedTableAndItsEnds()
    {
        CountingCanvas canvas;
        FilmSource source(&canvas);
        QVERIFY(source.openFile(film("film.avi")));
        QList<int> speeds;
        for (int i = 0; i < 7; ++i) {
            source.forward();
            speeds << source.speed();
        }
        QCOMPARE(speeds, QList<int>({2, 4, 8, 16, 32, 100, 100}));
        source.play();
        QCOMPARE(source.speed(), 1);
        source.backward();
        source.backward();
        QCOMPARE(source.speed(), -2);
        source.forward();
        QCOMPARE(source.speed(), 1);
    }

    void fastForwardStepsBySeeking_data() { addFormats(); }
    void fastForwardStepsBySeeking()
    {
        QFETCH(QString, path);
        CountingCanvas canvas;
        FilmSource source(&canvas);
        QVERIFY(source.openFile(path));
        source.forward();
        source.forward();
        QCOMPARE(source.speed(), 4);
        // About 400 ms (10 %) per tick; normal play would need 20 ticks for 50 %.
        QSignalSpy ticks(&source, &FilmSource::tick);
        QTRY_VERIFY(source.position() >= 50);
        QVERIFY2(ticks.count() <= 12, qPrintable(QString::number(ticks.count())));
        QTRY_COMPARE(shownColour(canvas), Colour::Blue);
        // Running out of film ends it: paused at the start.
        QTRY_VERIFY(!source.isStarted());
        QCOMPARE(source.position(), 0);
        QTRY_COMPARE(shownColour(canvas), Colour::Red);
    }

    void rewindingPastTheStartEnds()
    {
        CountingCanvas canvas;
        FilmSource source(&canvas);
        QVERIFY(source.openFile(film("film.avi")));
        source.setPosition(15); // 600 ms: three ticks of 200 ms back
        QTRY_VERIFY(source.position() >= 15);
        source.backward();
        QCOMPARE(source.speed(), -2);
        const int startsBefore = canvas.starts;
        QSignalSpy ticks(&source, &FilmSource::tick);
        QTRY_VERIFY(!source.isStarted());
        QVERIFY(ticks.count() >= 2);
        QCOMPARE(source.position(), 0);
        QCOMPARE(canvas.starts, startsBefore + 1);
        // Ended: the tick goes on, the speed buttons do nothing until play.
        const int count = ticks.count();
        QTRY_VERIFY(ticks.count() > count);
        source.forward();
        source.backward();
        QCOMPARE(source.speed(), -2);
        source.play();
        QVERIFY(source.isStarted());
        QCOMPARE(source.speed(), 1);
        QTRY_VERIFY(source.position() > 0);
    }

    void endOfTheFilm()
    {
        CountingCanvas canvas;
        FilmSource source(&canvas);
        QVERIFY(source.openFile(film("film.avi")));
        source.setPosition(90);
        QTRY_VERIFY_WITH_TIMEOUT(!source.isStarted(), 10000);
        QCOMPARE(source.position(), 0);
        QTRY_COMPARE(shownColour(canvas), Colour::Red);
        // Ended is not playing: play starts the film again from the start.
        QVERIFY(!source.isPlaying());
        source.play();
        QVERIFY(source.isPlaying());
        QTRY_VERIFY(source.position() > 0);
        QVERIFY2(source.position() < 50, qPrintable(QString::number(source.position())));
    }

    void volume_data()
    {
        QTest::addColumn<int>("volume");
        QTest::addColumn<double>("gain");
        // Even to the ear: the gain is the cube of the slider's share.
        QTest::newRow("100: full, 0 dB") << 100 << 1.0;
        QTest::newRow("99: -0.26 dB") << 99 << 0.970299;
        QTest::newRow("50: -18 dB") << 50 << 0.125;
        QTest::newRow("40, low on the travel and well audible: -24 dB") << 40 << 0.064;
        QTest::newRow("10: -60 dB") << 10 << 0.001;
        QTest::newRow("0: silence") << 0 << 0.0;
    }
    void volume()
    {
        QFETCH(int, volume);
        QFETCH(double, gain);
        CountingCanvas canvas;
        FilmSource source(&canvas);
        source.setVolume(volume); // no file: nothing to set
        QVERIFY(source.openFile(film("film.wmv")));
        QCOMPARE(source.outputGain(), 1.0);
        source.setVolume(volume);
        QVERIFY(qAbs(source.outputGain() - gain) < 1e-6);
        // Every newly opened file starts at full volume.
        QVERIFY(source.openFile(film("film.avi")));
        QCOMPARE(source.outputGain(), 1.0);
    }

    void playsSilentWithoutASoundDevice()
    {
        // pulsesink alone fails at once when there is no sound server.
        CountingCanvas canvas;
        FilmSource source(&canvas, nullptr, "pulsesink");
        QVERIFY(source.openFile(film("film.wmv")));
        QVERIFY(!source.hasSound());
        source.setVolume(50);
        QCOMPARE(source.outputGain(), 0.0);
        QTRY_COMPARE(shownColour(canvas), Colour::Red);
        QTRY_VERIFY(source.position() >= 5);
    }

    void badFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("mayOpen");
        QTest::newRow("text file named .avi") << film("text.avi") << false;
        QTest::newRow("empty file") << film("empty.avi") << false;
        QTest::newRow("sound only") << film("sound-only.avi") << false;
        QTest::newRow("missing file") << film("missing.avi") << false;
        QTest::newRow("AVI cut at 60 %") << film("cut.avi") << true;
    }
    void badFiles()
    {
        QFETCH(QString, path);
        QFETCH(bool, mayOpen);
        CountingCanvas canvas;
        FilmSource source(&canvas);
        QVERIFY(source.openFile(film("film.avi")));
        const bool opened = source.openFile(path);
        QCOMPARE(source.isOpened(), opened);
        if (!mayOpen) {
            QVERIFY(!opened);
            QVERIFY(!source.isStarted());
            // A closed source ignores the controls.
            source.play();
            source.forward();
            source.setPosition(50);
            QVERIFY(!source.isStarted());
            return;
        }
        // A film cut short plays what it has and ends like any other.
        if (opened)
            QTRY_VERIFY_WITH_TIMEOUT(!source.isStarted(), 10000);
    }

    void activation()
    {
        CountingCanvas canvas;
        FilmSource source(&canvas);
        source.activate();
        QCOMPARE(canvas.starts, 1);
        source.deactivate(); // nothing open: only the refresh stops
        QCOMPARE(canvas.starts, 1);
        QCOMPARE(canvas.stops, 1);
        QVERIFY(source.openFile(film("film.avi")));
        source.deactivate();
        QCOMPARE(canvas.starts, 2);
        QCOMPARE(canvas.stops, 2);
        QSignalSpy ticks(&source, &FilmSource::tick);
        QTest::qWait(250);
        QCOMPARE(ticks.count(), 0);
    }
};

QTEST_MAIN(tst_FilmSource)
#include "tst_FilmSource.moc"
