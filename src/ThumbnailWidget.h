#pragma once

#include "ImageWidget.h"

#include <QButtonGroup>
#include <QList>
#include <QStringList>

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

    // Rebuilds the tiles from the source's list and starts loading them.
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
    int tileStep() const; // a tile and its gap
    void fitTiles();
    void layoutTiles();

    PhotographSource *source; // not owned
    HorizontalSlider *slider; // not owned
    QList<ThumbnailButton *> tiles;
    QButtonGroup group;
    QStringList paths;
    int first = 0;
    int visible = 0;
    int left = 50;
    int margin = 40;
    int spacing = 10;
    int top = 5;
    int pass = 0;
    ThumbnailLoader *loader;
};
