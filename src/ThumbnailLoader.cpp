#include "ThumbnailLoader.h"

#include "PictureReader.h"
#include "ThumbnailButton.h"

#include <algorithm>

ThumbnailLoader::~ThumbnailLoader()
{
    stop();
}

void ThumbnailLoader::startPass(const QStringList &paths, const QVector<bool> &wanted, int pass)
{
    this->paths = paths;
    this->wanted = wanted;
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

void ThumbnailLoader::setFocus(int first, int count)
{
    focusFirst = first;
    focusCount = count;
}

void ThumbnailLoader::run()
{
    const QSize box(ThumbnailButton::TileWidth, ThumbnailButton::TileHeight);
    const int total = qMin(paths.size(), wanted.size());
    // Const access: a detach here would write the shared list from this thread.
    std::vector<char> pending(wanted.constBegin(), wanted.constBegin() + total);
    for (int left = int(std::count(pending.begin(), pending.end(), 1)); left > 0 && !stopFlag;
         --left) {
        const int i = nextIndex(pending);
        pending[size_t(i)] = 0;
        emit thumbnailLoaded(pass, i, PictureReader::readThumbnail(paths.at(i), box));
    }
}

int ThumbnailLoader::nextIndex(const std::vector<char> &pending) const
{
    const int n = int(pending.size());
    const int from = qBound(0, focusFirst.load(), n - 1);
    const int to = qBound(from, from + focusCount.load() - 1, n - 1);
    for (int i = from; i <= to; ++i)
        if (pending[size_t(i)])
            return i;
    for (int d = 1; d < n; ++d) {
        if (to + d < n && pending[size_t(to + d)])
            return to + d;
        if (from - d >= 0 && pending[size_t(from - d)])
            return from - d;
    }
    return -1;
}
