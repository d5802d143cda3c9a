/*
 * Runs the simulated camera's preview graph with a Recorder attached and checks which ending
 * finish() reports. Rig builds the graph, adds the recording branch only for a non-empty path, and
 * hands pipeline errors from the preview's callback to the recorder. The test waits for a picture
 * on the canvas, finishes the recording while the preview still exists, and only then releases the
 * preview and after it the recorder.
 */
#include "GstTransformFilter.h"
#include "ImageCanvas.h"
#include "LogCapture.h"
#include "PreviewPipeline.h"
#include "Recorder.h"
#include "SimulatedCamera.h"
#include "TestHome.h"

#include <QTest>

namespace {

const int Width = 640;
const int Height = 360;

// The simulated camera's preview graph with the recorder on its tee, as the live source builds it.
struct Rig
{
    Rig()
    {
        GstTransformFilter::registerElement();
        camera.plugIn();
        std::vector<DeviceMoniker> monikers;
        camera.enumerate(DeviceCategory::VideoInput, &monikers);
        device = monikers.at(0).bind();
    }
    // Starts the graph, recording to path unless it is empty.
    bool start(const QString &path)
    {
        // The recorder is told of the new graph even when nothing is recorded, and before a branch
        // is added to it.
        return preview.build(*device, Width, Height, [&](GstBin *bin, GstElement *tee) {
            recorder.newGraph();
            if (!path.isEmpty())
                recorder.addBranch(bin, tee, path, Width, Height);
        });
    }

    SimulatedCamera camera;
    std::shared_ptr<CaptureDevice> device;
    ImageCanvas canvas;
    Recorder recorder{&canvas, [] { return nullptr; }};
    // Declared last and so destroyed first, while the canvas and the recorder it refers to still
    // exist.
    PreviewPipeline preview{&canvas,
                            [this](GstObject *origin, const GError *error, const char *details) {
                                recorder.noteError(origin, error, details);
                            }};
};

} // namespace

// How a recording ends, as the recorder reports it.
class tst_Recorder : public QObject
{
    Q_OBJECT
    TestHome home;

private slots:
    void endings_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("ending");
        QTest::newRow("the preview alone") << QString() << int(Recorder::Ending::NotRecording);
        QTest::newRow("a file in the home folder")
            << home.path() + "/lesson.avi" << int(Recorder::Ending::Complete);
        QTest::newRow("a full device") << "/dev/full" << int(Recorder::Ending::WriteFailed);
    }
    void endings()
    {
        QFETCH(QString, path);
        QFETCH(int, ending);
        Rig rig;
        LogCapture log;
        QVERIFY(rig.start(path));
        QTRY_COMPARE(rig.canvas.copyDisplayImage().size(), QSize(Width, Height));
        // Writes to /dev/full fail for lack of space, but the error comes from the running
        // pipeline some time later; finishing before it is logged could miss it.
        if (ending == int(Recorder::Ending::WriteFailed))
            QTRY_VERIFY(!log.linesStartingWith("live pipeline error from File Writer").isEmpty());
        QCOMPARE(int(rig.recorder.finish(rig.preview)), ending);
        rig.preview.release();
        rig.recorder.release();
    }
};

QTEST_MAIN(tst_Recorder)
#include "tst_Recorder.moc"
