/*
 * Runs the camera's live stream and the recording made from it. When the presence watcher reports
 * a camera ready, the preview graph is built; a recording is a branch added to that graph while it
 * is being built, so starting or stopping one tears the graph down and builds it again. Taking the
 * graph down always goes through releaseGraph, which ends the file, frees the pipeline and then
 * settles what becomes of the file. The current preview size and record path are kept here and
 * read at each build. Camera controls are passed on to the settings object.
 */
#include "LiveSource.h"

#include "GstTransformFilter.h"
#include "ICaptureCB.h"

#include <QDebug>
#include <QFileInfo>

LiveSource::LiveSource(CameraBackend &backend, ICaptureCB *callback, int previewWidth,
                       int previewHeight, int recordingWidth, int recordingHeight, QObject *parent,
                       Clock clock)
    : LiveSourceBase(parent), m_callback(callback), m_previewWidth(previewWidth),
      m_previewHeight(previewHeight), m_recordingWidth(recordingWidth),
      m_recordingHeight(recordingHeight), m_presence(backend, std::move(clock)),
      m_settings(m_presence.interfaces()),
      m_recorder(callback, [this] { return findMicrophone(); }),
      m_preview(callback, [this](GstObject *origin, const GError *error, const char *details) {
          // Taken out after the bus has been read, not while it is.
          if (m_recorder.noteError(origin, error, details))
              QMetaObject::invokeMethod(
                  this, [this] { dropFailedRecording(); }, Qt::QueuedConnection);
      })
{
    GstTransformFilter::registerElement();
    // recordingFailed reaches the window queued.
    qRegisterMetaType<RecordingFault>();
    qRegisterMetaType<CameraBlock>();
    connect(&m_presence, &DevicePresence::cameraReady, this, [this] {
        buildGraph();
        emit devicePlugIn();
    });
    connect(&m_presence, &DevicePresence::cameraUnavailable, this,
            &LiveSourceBase::cameraUnavailable);
    connect(&m_presence, &DevicePresence::otherCameraFound, this,
            &LiveSourceBase::otherCameraFound);
    // Started only after the signals are connected, so a camera reported during the start still
    // gets its graph.
    m_presence.start();
}

LiveSource::~LiveSource()
{
    // Done here while the recorder, preview and journal still exist, so a running recording gets
    // its end of stream.
    if (isOpened())
        releaseGraph();
}

void LiveSource::parseVidPid(const QString &displayName, int *vendorId, int *productId)
{
    DevicePresence::parseVidPid(displayName, vendorId, productId);
}

bool LiveSource::isSupportedCamera(int vendorId, int productId)
{
    return DevicePresence::isSupportedCamera(vendorId, productId);
}

int LiveSource::enumCaptureFilter(DeviceCategory category, std::shared_ptr<CaptureDevice> *filter)
{
    return m_presence.enumCaptureFilter(category, filter);
}

// The first microphone that is not a camera's; null when there is none.
std::shared_ptr<CaptureDevice> LiveSource::findMicrophone()
{
    std::shared_ptr<CaptureDevice> microphone;
    enumCaptureFilter(DeviceCategory::AudioInput, &microphone);
    return microphone;
}

bool LiveSource::buildGraph(bool record)
{
    const std::shared_ptr<CaptureDevice> &camera = m_presence.camera();
    if (!isOpened() || !camera)
        return false;
    // Set by the callback, which build runs once the preview elements are linked and before the
    // pipeline plays; it stays false if build gives up earlier.
    bool recording = false;
    const bool built = m_preview.build(
        *camera, m_previewWidth, m_previewHeight, [&](GstBin *bin, GstElement *tee) {
            // Closes the frame store of the earlier graph; it must precede addBranch, which opens
            // the store at the new size.
            m_recorder.newGraph();
            recording = record && m_recorder.addBranch(bin, tee, m_recordPath, m_previewWidth,
                                                       m_previewHeight);
            if (record && !recording)
                qDebug("the recording branch could not be built");
        });
    // With record set and no branch, the preview may be running although this is false: the caller
    // has to release it.
    return built && recording == record;
}

void LiveSource::releaseGraph()
{
    // The end of stream needs the live pipeline, so finish comes before release. Called again
    // without a pipeline, finish reports NotRecording and nothing is settled twice.
    const Recorder::Ending ending = m_recorder.finish(m_preview);
    m_preview.release();
    m_recorder.release();
    settleRecording(ending);
}

// A recording whose branch failed ends at once; the preview goes on.
void LiveSource::dropFailedRecording()
{
    // This call arrives queued, so the recording may have ended meanwhile; the recorder then has
    // no failed branch and answers NotRecording.
    settleRecording(m_recorder.dropFailedBranch(m_preview));
}

// A complete file is no longer noted. A file cut off stays noted, to be
// repaired at the next start, unless it holds no frame: then it goes.
void LiveSource::settleRecording(Recorder::Ending ending)
{
    // The record path outlives its recording, so without this return an old file would be judged
    // again at each release.
    if (ending == Recorder::Ending::NotRecording)
        return;
    const QString path = m_recordPath;
    if (ending == Recorder::Ending::Complete || Recorder::discardIfEmpty(path))
        m_journal.finish(path);
    if (ending == Recorder::Ending::WriteFailed) {
        // The fault can still be None: the branch is marked failed on the posting thread, before
        // the bus message with the cause is read.
        const RecordingFault fault = m_recorder.fault();
        // The path is empty when the file was discarded or is not a regular one.
        emit recordingFailed(fault == RecordingFault::None ? RecordingFault::CannotRecord : fault,
                             QFileInfo(path).isFile() ? path : QString());
    }
}

RecordingFault LiveSource::startRecording(const QString &path)
{
    if (!isOpened())
        return RecordingFault::CannotRecord;
    // Where nothing can be written, the stream is left as it is.
    const RecordingFault fault = Recorder::tryWrite(path);
    if (fault != RecordingFault::None)
        return fault;
    // Settles a recording already running, which still needs the old record path, so the new path
    // is set only afterwards.
    releaseGraph();
    m_recordPath = path;
    m_journal.begin(path);
    if (buildGraph(true))
        return RecordingFault::None;
    // Ends as NotRecording whether the branch or the whole graph failed, so the file and its
    // journal entry are cleared by hand below.
    releaseGraph();
    Recorder::discardIfEmpty(path);
    m_journal.finish(path);
    buildGraph(false);
    return RecordingFault::CannotRecord;
}

void LiveSource::stopRecording()
{
    if (!isOpened())
        return;
    // Can block for up to about 3000 ms while the file is completed. Without a recording the
    // stream merely restarts.
    releaseGraph();
    buildGraph(false);
}

void LiveSource::setResolution(int width, int height)
{
    // A running recording ends here and is not resumed, since the rebuild below leaves record
    // false. While closed, only the new size is stored, for the next build.
    if (isOpened())
        releaseGraph();
    m_previewWidth = width;
    m_previewHeight = height;
    buildGraph();
}

void LiveSource::closeDevice()
{
    if (isOpened())
        releaseGraph();
    m_presence.close();
}

void LiveSource::activate()
{
    m_callback->stopRefresh();
}

void LiveSource::checkExistance()
{
    m_presence.check();
}

bool LiveSource::isOpened()
{
    return m_presence.isOpened();
}

int LiveSource::setExtensionControl(int selector, void *data, int length)
{
    return m_settings.setExtensionControl(selector, data, length);
}

int LiveSource::getExtensionControl(int selector, void *data, int length)
{
    return m_settings.getExtensionControl(selector, data, length);
}

int LiveSource::getFlicker()
{
    return m_settings.getFlicker();
}

int LiveSource::setFlicker(int value)
{
    return m_settings.setFlicker(value);
}

int LiveSource::getBrightness()
{
    return m_settings.getBrightness();
}

void LiveSource::setBrightness(int value)
{
    m_settings.setBrightness(value);
}

QPair<int, int> LiveSource::getBrightnessRange()
{
    return m_settings.getBrightnessRange();
}

void LiveSource::brightnessDown()
{
    if (hasBrightness())
        m_settings.stepBrightness(-1);
}

void LiveSource::brightnessUp()
{
    if (hasBrightness())
        m_settings.stepBrightness(1);
}

int LiveSource::brightnessLevel()
{
    // A closed camera reports level, minimum and maximum all as 0.
    return isOpened() ? m_settings.brightnessLevel() : 0;
}

int LiveSource::brightnessMinLevel()
{
    return isOpened() ? m_settings.brightnessMinLevel() : 0;
}

int LiveSource::brightnessMaxLevel()
{
    return isOpened() ? m_settings.brightnessMaxLevel() : 0;
}

void LiveSource::autoFocus()
{
    m_settings.autoFocus();
}

bool LiveSource::hasBrightness()
{
    return isOpened() && m_presence.hasBrightness();
}

QVector<CameraEntry> LiveSource::cameras()
{
    return m_presence.cameras();
}

void LiveSource::setCameraChoice(bool anyCamera, const QString &preferred)
{
    DevicePresence::Choice choice = m_presence.choice();
    // An unchanged choice must not go on, as closing the device would interrupt the stream and end
    // a recording.
    if (choice.anyCamera == anyCamera && choice.preferred == preferred)
        return;
    choice.anyCamera = anyCamera;
    choice.preferred = preferred;
    m_presence.setChoice(choice);
    // Looked for at once by the new rules; a camera seen before has settled.
    if (isOpened())
        closeDevice();
    checkExistance();
}

void LiveSource::lookForOtherCameras(bool look)
{
    // Changes one field of the current choice and keeps the others; an open camera goes on
    // streaming.
    DevicePresence::Choice choice = m_presence.choice();
    choice.lookForOthers = look;
    m_presence.setChoice(choice);
}
