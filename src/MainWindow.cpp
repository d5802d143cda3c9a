#include "MainWindow.h"

#include "ImageCanvas.h"

#include <QVBoxLayout>

MainWindow::MainWindow(QWidget *parent) : QWidget(parent), m_liveCanvas(new ImageCanvas(this))
{
    setWindowTitle(tr("Document Camera"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_liveCanvas);
    resize(1024, 640);
}
