#include "MainWindow.h"

#include "Config.h"
#include "ImageCanvas.h"
#include "LiveSource.h"

#include <QVBoxLayout>

MainWindow::MainWindow(CameraBackend &camera, QWidget *parent)
    : QWidget(parent), m_liveCanvas(new ImageCanvas(this))
{
    setWindowTitle(tr("Document Camera"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_liveCanvas);
    resize(1024, 640);

    const QSize size = Config::instance()->resolution();
    m_liveSource = new LiveSource(camera, m_liveCanvas, size.width(), size.height(), size.width(),
                                  size.height(), this);
}

MainWindow::~MainWindow()
{
    // The camera must stop streaming into the canvas before the canvas goes.
    delete m_liveSource;
}
