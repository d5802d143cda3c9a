#pragma once

#include "BrightnessLevels.h"
#include "CameraBackend.h"
#include "GstPtr.h"
#include "LiveSourceBase.h"

#include <QPair>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class GstBusWatch;
class ICaptureCB;

// The document camera: finds it among the video devices, opens it once it has
// been present for a while, and streams its picture into the live canvas.
class LiveSource : public LiveSourceBase, public BrightnessLevels
{
    Q_OBJECT
public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    // The recording size is kept but not used: recordings have the preview size.
    LiveSource(CameraBackend &backend, ICaptureCB *callback, int previewWidth, int previewHeight,
               int recordingWidth, int recordingHeight, QObject *parent = nullptr,
               Clock clock = Clock());
    ~LiveSource() override;

    static void parseVidPid(const QString &displayName, int *vendorId, int *productId);
    static bool isSupportedCamera(int vendorId, int productId);

    // Takes the first supported camera (video) or the first microphone that is
    // not a supported camera's (audio). Negative when the devices cannot be
    // listed or there are none, 0 when one was taken, 1 when none was.
    int enumCaptureFilter(DeviceCategory category, std::shared_ptr<CaptureDevice> *filter);
    // With record, the camera's MJPG stream is also written to the record path
    // as AVI, each frame replaced by the live canvas's newest composed picture,
    // with the sound of the first microphone that is not a camera's.
    void buildGraph(bool record = false);
    // Finishes a running recording's file (header and index) first.
    void releaseGraph();
    // Both rebuild the stream; they do nothing while the camera is closed.
    void startRecording(const QString &path);
    void stopRecording();
    void setResolution(int width, int height);
    void closeDevice();
    // Live mode is shown: arriving frames repaint the canvas.
    void activate();

    bool isOpened() override;
    int setExtensionControl(int selector, void *data, int length) override;
    int getExtensionControl(int selector, void *data, int length) override;
    int getFlicker() override;
    int setFlicker(int value) override;

    int getBrightness();
    void setBrightness(int value);
    QPair<int, int> getBrightnessRange();
    void brightnessDown();
    void brightnessUp();
    int brightnessLevel() override;
    int brightnessMinLevel() override;
    int brightnessMaxLevel() override;
    void autoFocus();

signals:
    void devicePlugIn();

public slots:
    void checkExistance();

private:
    void handleBusMessage(GstMessage *message);
    bool addRecordingBranch(GstBin *bin, GstElement *tee);
    void addMicrophone(GstBin *bin, GstElement *mux);
    std::thread finishRecording();
    std::shared_ptr<CameraControls> requestInterface(CaptureDevice::Interface which) const;

    CameraBackend &m_backend;
    QTimer presenceTimer;
    bool m_opened = false;
    ICaptureCB *m_callback;
    Clock m_clock;
    qint64 settleTimer = -1; // clock time of the first sighting; -1 until then
    int m_previewWidth;
    int m_previewHeight;
    int m_recordingWidth;
    int m_recordingHeight;
    QString m_recordPath;

    GstObjectPtr<GstElement> m_pipeline;
    std::unique_ptr<GstBusWatch> m_busWatch;
    // The recording branch's entries and its end, owned by the pipeline; null
    // while the stream does not record.
    GstElement *m_recordQueue = nullptr;
    GstElement *m_audioQueue = nullptr;
    GstElement *m_recordMux = nullptr;
    GstElement *m_fileWriter = nullptr;
    std::atomic<bool> m_recordingFinished{false}; // the end of the stream reached the file
    bool m_recordingFailed = false;               // the file cannot be written
    // The chosen camera, and its interfaces, each of which keeps it alive.
    std::shared_ptr<CaptureDevice> m_cameraFilter;
    std::shared_ptr<CameraControls> m_cameraControl;
    std::shared_ptr<CameraControls> m_videoProcAmp;
    std::shared_ptr<CameraControls> m_ksControl;
};
