#pragma once

#include "EffectKind.h"
#include "MaskKind.h"

#include <QImage>
#include <QRect>

#include <array>
#include <vector>

// What one composition applies to the raw picture, as the canvas holds it.
struct CompositionSettings
{
    int rotation = 0;                   // quarter turns clockwise
    QRect crop;                         // visible part of the turned picture
    const QImage *annotation = nullptr; // premultiplied drawings in turned-picture space, or null
    int effect = EFFECT_COLOR;
    int mask = MASK_NONE;
};

// Where the composed frame goes besides the display: the source's own buffer,
// in its row order and pixel size (4 bytes B, G, R, A or 3 bytes R, G, B).
struct FrameBuffer
{
    uchar *bytes; // null: nowhere, the display alone
    bool flip;
    bool alpha;
};

// The canvas's picture work on the frame path. Turn, drawings, colour effect,
// zoom crop, mask and fit to the frame run as one pass over the visible region,
// a band of rows at a time so that the band stays in the cache from the turn
// to the output, and only over the pixels the mask leaves visible. Buffers
// live as long as the composer, so a steady stream of frames allocates nothing.
class FrameComposer
{
public:
    // The source frame as an upright opaque 32-bit picture (QImage::Format_RGB32).
    // A lent frame (opaque BGRA, top-down, left untouched while the picture is
    // in use) is read where it is; anything that writes to the picture copies it.
    QImage load(const uchar *buffer, int width, int height, bool flip, bool alpha, bool lent);

    // Composes raw into a frame of raw's size, writes it into out and returns
    // it; returns raw itself when the settings leave the picture unchanged.
    // `alpha` tells the colour effects the source's byte order.
    QImage compose(const QImage &raw, const CompositionSettings &settings, const FrameBuffer &out);

    // Writes a 32-bit frame into a source buffer.
    static void store(const QImage &frame, const FrameBuffer &out);

    // Gives back the memory that only lives during a composition, for a canvas
    // out of sight; the next composition takes it again.
    void releaseScratch();

private:
    // A picture over lent memory, reusing one kept from before.
    QImage lentPicture(const uchar *buffer, int width, int height);
    // Composes the rows top.. of area (the crop, widened to whole mosaic
    // blocks) into region; bgr tells the colour effects the byte order.
    void buildBand(const QImage &raw, const CompositionSettings &settings, QRect area, QRect crop,
                   int top, bool bgr);
    void updateMaps(int cropWidth, int cropHeight, int scaledWidth, int scaledHeight);

    QImage raw[2];
    int rawIndex = 0;
    // Pictures over the memory frames are lent in, kept so that reading a
    // frame in place allocates nothing: a few buffers take turns (a
    // hand-off's three and a decoder's workers').
    std::array<QImage, 6> lentPictures;
    QImage display;
    std::array<int, 5> blackLayout{}; // frame size, crop size and mask of display's black
    std::vector<quint32>
        region;                 // one band of turned, drawn and coloured rows of the visible region
    std::vector<int> columnMap; // scaled column -> crop column
    std::vector<int> rowMap;    // scaled row -> crop row
    int mappedCrop[2] = {-1, -1};
    int mappedScaled[2] = {-1, -1};
};
