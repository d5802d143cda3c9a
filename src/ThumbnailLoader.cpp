#include "ThumbnailLoader.h"

#include "PictureReader.h"
#include "ThumbnailButton.h"

ThumbnailLoader::~ThumbnailLoader()
{
    stop();
}

void ThumbnailLoader::startPass(const QStringList &paths, int pass)
{
    this->paths = paths;
    this->pass = pass;
    stopFlag = false;
    start();
}

void ThumbnailLoader::stop()
{
    stopFlag = true;
    // Waiting for the thread itself (not a token released inside run) makes
    // sure the next start() is not ignored by a thread still winding down.
    wait();
}

void ThumbnailLoader::run()
{
    const QSize box(ThumbnailButton::TileWidth, ThumbnailButton::TileHeight);
    for (int i = 0; i < paths.size() && !stopFlag; ++i)
        emit thumbnailLoaded(pass, i, PictureReader::readThumbnail(paths.at(i), box));
}
