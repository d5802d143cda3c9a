#include "ThumbnailWidget.h"

#include "HorizontalSlider.h"
#include "PhotographSource.h"
#include "ThumbnailButton.h"
#include "ThumbnailLoader.h"

#include <QPainter>

ThumbnailWidget::ThumbnailWidget(PhotographSource *source, HorizontalSlider *slider,
                                 QWidget *parent)
    : ImageWidget(QImage(":/icons/Background/THUMBNIL_BAR.png"), parent), source(source),
      slider(slider), loader(new ThumbnailLoader(this))
{
    // The strip is as wide as the canvas, not as its background picture.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    connect(loader, &ThumbnailLoader::thumbnailLoaded, this, &ThumbnailWidget::thumbnailLoaded);
    reload();
    connect(source, &PhotographSource::folderOpened, this, &ThumbnailWidget::reload);
    connect(source, &PhotographSource::photographChanged, this,
            &ThumbnailWidget::photographChanged);
    connect(slider, &HorizontalSlider::valueChanged, this, &ThumbnailWidget::viewChanged);
}

ThumbnailWidget::~ThumbnailWidget()
{
    clearTiles();
}

void ThumbnailWidget::clearTiles()
{
    if (tiles.isEmpty())
        return;
    loader->stop();
    for (ThumbnailButton *tile : qAsConst(tiles)) {
        group.removeButton(tile);
        delete tile;
    }
    tiles.clear();
}

void ThumbnailWidget::reload()
{
    clearTiles();
    paths = source->filePaths();
    left = 50;
    margin = 40;
    spacing = 10;
    top = 5;
    fitTiles();
    for (int i = 0; i < paths.size(); ++i) {
        auto *tile = new ThumbnailButton(this);
        tile->hide();
        connect(tile, &ThumbnailButton::clicked, this, &ThumbnailWidget::photographSelected);
        tiles << tile;
        // An explicit id keeps adding linear: without one the group searches
        // all ids for a free one at every tile.
        group.addButton(tile, i);
    }
    first = qMax(0, qMin(first, tiles.size() - visible));
    layoutTiles();
    slider->setRange(0, tiles.size() - visible);
    if (!paths.isEmpty())
        loader->startPass(paths, ++pass);
}

int ThumbnailWidget::tileStep() const
{
    return ThumbnailButton::TileWidth + spacing;
}

// How many tiles fit and where the row starts, centred in the strip. The fit
// is always measured from the initial left of 50, so a strip resized to a
// width shows as many tiles as one reloaded at that width.
void ThumbnailWidget::fitTiles()
{
    visible = qBound(0, (width() - margin - 50) / tileStep(), paths.size());
    left = (width() - visible * tileStep()) / 2;
}

void ThumbnailWidget::layoutTiles()
{
    for (ThumbnailButton *tile : qAsConst(tiles))
        tile->hide();
    for (int j = first; j < first + visible && j < tiles.size(); ++j) {
        ThumbnailButton *tile = tiles.at(j);
        tile->move(left + (j - first) * tileStep(), top);
        tile->show();
        tile->raise();
    }
}

void ThumbnailWidget::resizeEvent(QResizeEvent *)
{
    fitTiles();
    slider->setRange(0, paths.size() - visible);
    first = qMax(0, qMin(first, paths.size() - visible));
    layoutTiles();
}

void ThumbnailWidget::photographChanged(int id)
{
    if (id < first) {
        slider->setValue(id);
        first = id;
        layoutTiles();
    } else if (id >= first + visible) {
        first = id - visible + 1;
        slider->setValue(first);
        layoutTiles();
    }
    if (id >= 0 && id < tiles.size())
        tiles.at(id)->setChecked(true);
}

void ThumbnailWidget::viewChanged(int first)
{
    this->first = first;
    layoutTiles();
}

void ThumbnailWidget::photographSelected()
{
    const int index = group.id(qobject_cast<QAbstractButton *>(sender()));
    if (index >= 0)
        source->selectPhotograph(index);
}

void ThumbnailWidget::thumbnailLoaded(int pass, int index, const QImage &image)
{
    // Pictures of an abandoned pass may still be queued after a reload.
    if (pass == this->pass && index < tiles.size())
        tiles.at(index)->setThumbnail(image);
}

void ThumbnailWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(rect(), image);
}
