#pragma once

#include "ImageWidget.h"

#include <QButtonGroup>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVector>

class HorizontalSlider;
class PhotographSource;
class ThumbnailButton;
class ThumbnailLoader;

// The strip of small pictures over the photograph canvas: one tile per
// picture of the source, as many as fit side by side, scrolled by a slider.
// The tile of the shown picture is checked; clicking a tile shows its picture.
class ThumbnailWidget : public ImageWidget
{
    Q_OBJECT
public:
    ThumbnailWidget(PhotographSource *source, HorizontalSlider *slider, QWidget *parent = nullptr);
    ~ThumbnailWidget() override;

    // Takes the source's list: files that are still there unchanged keep their
    // tiles' pictures; the others are loaded, those in view first.
    void reload();
    // Stops the loader (waiting for the picture it is on) and deletes every tile.
    void clearTiles();

    const QList<ThumbnailButton *> &tileList() const { return tiles; }
    int firstVisible() const { return first; }
    int visibleCount() const { return visible; }

public slots:
    void photographSelected();
    void photographChanged(int id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void viewChanged(int first);
    void thumbnailLoaded(int pass, int index, const QImage &image);

private:
    // A file's modification time (ms since the epoch) and size.
    using Stamp = QPair<qint64, qint64>;

    int tileStep() const; // a tile and its gap
    void fitTiles();
    void layoutTiles();
    void rebuildTiles(const QStringList &listed, const QVector<Stamp> &listedStamps);
    void loadMissing();
    // The first visible tile once the strip has scrolled to show tile id.
    int firstShowing(int id) const;

    PhotographSource *source; // not owned
    HorizontalSlider *slider; // not owned
    QList<ThumbnailButton *> tiles;
    QButtonGroup group;
    QStringList paths;
    QVector<Stamp> stamps; // of paths, as they were when their tiles were made
    int first = 0;
    int visible = 0;
    int left = 50;
    int margin = 40;
    int spacing = 10;
    int top = 5;
    int pass = 0;
    ThumbnailLoader *loader;
};
