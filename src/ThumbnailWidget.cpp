#include "ThumbnailWidget.h"

#include "HorizontalSlider.h"
#include "PhotographSource.h"
#include "ThumbnailButton.h"
#include "ThumbnailLoader.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QPainter>

ThumbnailWidget::ThumbnailWidget(PhotographSource *source, HorizontalSlider *slider,
                                 QWidget *parent)
    : ImageWidget(SkinImage(":/icons/Background/THUMBNIL_BAR.png"), parent), source(source),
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
    const QStringList listed = source->filePaths();
    QVector<Stamp> listedStamps;
    listedStamps.reserve(listed.size());
    for (const QString &path : listed) {
        const QFileInfo file(path);
        listedStamps << Stamp(file.lastModified().toMSecsSinceEpoch(), file.size());
    }
    // Entering the mode lists the folder again: the same files keep their tiles.
    if (listed != paths || listedStamps != stamps || tiles.size() != listed.size())
        rebuildTiles(listed, listedStamps);
    left = 50;
    margin = 40;
    spacing = 10;
    top = 5;
    fitTiles();
    first = qMax(0, qMin(first, tiles.size() - visible));
    layoutTiles();
    slider->setRange(0, tiles.size() - visible);
    loadMissing();
}

void ThumbnailWidget::rebuildTiles(const QStringList &listed, const QVector<Stamp> &listedStamps)
{
    // Pictures of files that are still there, unchanged, move to their new tiles.
    QHash<QString, QPair<Stamp, QImage>> kept;
    for (int i = 0; i < tiles.size(); ++i)
        if (tiles.at(i)->hasThumbnail())
            kept.insert(paths.at(i), {stamps.at(i), tiles.at(i)->thumbnail()});
    clearTiles();
    paths = listed;
    stamps = listedStamps;
    for (int i = 0; i < paths.size(); ++i) {
        auto *tile = new ThumbnailButton(this);
        tile->hide();
        connect(tile, &ThumbnailButton::clicked, this, &ThumbnailWidget::photographSelected);
        const auto known = kept.constFind(paths.at(i));
        if (known != kept.constEnd() && known->first == stamps.at(i))
            tile->setThumbnail(known->second);
        tiles << tile;
        // An explicit id keeps adding linear: without one the group searches
        // all ids for a free one at every tile.
        group.addButton(tile, i);
    }
}

// A pass still running over the same tiles goes on; otherwise one starts for
// the tiles without a picture, from the tiles that will show the picture the
// source is about to show.
void ThumbnailWidget::loadMissing()
{
    if (loader->isRunning())
        return;
    QVector<bool> wanted(tiles.size());
    for (int i = 0; i < tiles.size(); ++i)
        wanted[i] = !tiles.at(i)->hasThumbnail();
    if (!wanted.contains(true))
        return;
    loader->setFocus(firstShowing(source->currentIndex()), visible);
    loader->startPass(paths, wanted, ++pass);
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
    loader->setFocus(first, visible);
}

void ThumbnailWidget::resizeEvent(QResizeEvent *)
{
    fitTiles();
    slider->setRange(0, paths.size() - visible);
    first = qMax(0, qMin(first, paths.size() - visible));
    layoutTiles();
}

int ThumbnailWidget::firstShowing(int id) const
{
    if (id < first)
        return id;
    if (id >= first + visible)
        return id - visible + 1;
    return first;
}

void ThumbnailWidget::photographChanged(int id)
{
    const int scrolled = firstShowing(id);
    if (scrolled != first) {
        first = scrolled;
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
    image.draw(painter, rect());
}
