// A family photo cut like a picture, at one density: cropped to the board's shape around its centre, scaled
// to the board, cut with the piece masks of a picture's baked pieces, with the full picture, the shadow
// outline, the preview and the album image made from it. Pure pixels: reading and writing are elsewhere.
#pragma once
#include <optional>
#include <string>
#include <vector>
#include "platform/photos.h"

namespace photocut {

// What a picture's baked images give the cut at one density: every piece image (its alpha is the mask) and
// the sizes of the full picture, the shadow and the preview.
struct Borrowed {
    std::vector<sj::Pixels> pieces;   // one per cell, in cell order
    int boardWidth = 0, boardHeight = 0;
    int shadowWidth = 0, shadowHeight = 0;
    int previewWidth = 0, previewHeight = 0;
};

// The photo as a board at boardWidth x boardHeight: the largest centred part of the board's shape, scaled.
sj::Pixels boardImage(const sj::Pixels& photo, int width, int height);

// The cells in the order a photo's board takes them: the five with the most detail first (the pieces that
// go home), then the others, each group in cell order.
std::vector<int> cellOrder(const sj::Pixels& board);

// Every image of a photo's board at one density, by the leaf name its template gives it ("piece0", "all").
struct Cut {
    std::string leaf;
    sj::Pixels image;
};
// `order[k]`: the cell piece k takes. `albumWidth` x `albumHeight`: the album entry's size at this density.
std::vector<Cut> cutPhoto(const sj::Pixels& board, const Borrowed& from, const std::vector<int>& order, int albumWidth, int albumHeight);

// Where piece image `cell` starts on the board, in board pixels (it reaches past its cell by its margin).
struct Origin { int x, y; };
Origin pieceOrigin(const Borrowed& from, int cell);

} // namespace photocut
