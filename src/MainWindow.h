#pragma once

#include <QWidget>

class ImageCanvas;

// The top-level window: for now a plain frame around the live canvas.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    ImageCanvas *currentCanvas() const { return m_liveCanvas; }

private:
    ImageCanvas *m_liveCanvas;
};
