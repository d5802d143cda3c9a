#pragma once

#include "CameraSettings.h"
#include "DevicePresence.h"
#include "LiveSourceBase.h"
#include "PreviewPipeline.h"
#include "Recorder.h"
#include "RecordingJournal.h"

#include <QPair>
#include <QString>

#include <memory>

class ICaptureCB;

// The document camera: finds it among the video devices, opens it once it has
// been present for a while, and streams its picture into the live canvas.
class LiveSource : public LiveSourceBase
{
    Q_OBJECT
public:
    // Milliseconds of a monotonic clock.
    using Clock = DevicePresence::Clock;

    // The recording size is kept but not used: recordings have the preview size.
    LiveSource(CameraBackend &backend, ICaptureCB *callback, int previewWidth, int previewHeight,
               int recordingWidth, int recordingHeight, QObject *parent = nullptr,
               Clock clock = Clock());
    ~LiveSource() override;

    static void parseVidPid(const QString &displayName, int *vendorId, int *productId);
    static bool isSupportedCamera(int vendorId, int productId);

    // Takes the first camera that may be taken (video; see setCameraChoice) or
    // the first microphone that is not a supported camera's (audio). Negative when the devices
    // cannot be listed or there are none, 0 when one was taken, 1 when none was.
    int enumCaptureFilter(DeviceCategory category, std::shared_ptr<CaptureDevice> *filter);
    // With record, the camera's MJPG stream is also written to the record path
    // as AVI, each frame replaced by the live canvas's newest composed picture,
    // with the sound of the first microphone that is not a camera's. False
    // when the graph, or its recording branch, cannot be built or started.
    bool buildGraph(bool record = false);
    // Finishes a running recording's file (header and index) first.
    void releaseGraph();
    // Both rebuild the stream; they do nothing while the camera is closed.
    RecordingFault startRecording(const QString &path) override;
    void stopRecording() override;
    void setTimeLapse(int seconds) override { m_recorder.setTimeLapse(seconds); }
    void setResolution(int width, int height) override;
    void closeDevice() override;
    // Live mode is shown: arriving frames repaint the canvas.
    void activate() override;

    bool isOpened() override;
    int setExtensionControl(int selector, void *data, int length) override;
    int getExtensionControl(int selector, void *data, int length) override;
    int getFlicker() override;
    int setFlicker(int value) override;

    int getBrightness();
    void setBrightness(int value);
    QPair<int, int> getBrightnessRange();
    void brightnessDown() override;
    void brightnessUp() override;
    int brightnessLevel() override;
    int brightnessMinLevel() override;
    int brightnessMaxLevel() override;
    void autoFocus() override;
    bool hasBrightness() override;

    QVector<CameraEntry> cameras() override;
    void setCameraChoice(bool anyCamera, const QString &preferred) override;
    void lookForOtherCameras(bool look) override;

public slots:
    void checkExistance();

private:
    std::shared_ptr<CaptureDevice> findMicrophone();
    void dropFailedRecording();
    void settleRecording(Recorder::Ending ending);

    ICaptureCB *m_callback;
    int m_previewWidth;
    int m_previewHeight;
    int m_recordingWidth;
    int m_recordingHeight;
    QString m_recordPath;

    DevicePresence m_presence;
    CameraSettings m_settings;
    RecordingJournal m_journal;
    Recorder m_recorder;
    PreviewPipeline m_preview;
};
