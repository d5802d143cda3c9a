#pragma once

#include <QWidget>

class CameraBackend;
class ImageCanvas;
class LiveSource;

// The top-level window: for now a plain frame around the live canvas, fed by
// the live source over the given camera backend.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(CameraBackend &camera, QWidget *parent = nullptr);
    ~MainWindow() override;

    ImageCanvas *currentCanvas() const { return m_liveCanvas; }
    LiveSource *liveSource() const { return m_liveSource; }

private:
    ImageCanvas *m_liveCanvas;
    LiveSource *m_liveSource;
};
