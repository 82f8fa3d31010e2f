// What changed on the screen between two frames: each frame is a list of drawn pieces (where each lands and a
// fingerprint of how it looks, in drawing order); the rectangles to draw again are where the lists differ.
#pragma once
#include "platform/internal/engine_only.h"
#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <vector>
#include "platform/internal/prepared_images.h"

namespace sj {

// A running FNV-1a fingerprint of the bytes of whatever is added.
struct LookHash {
    uint64_t value = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) value = (value ^ b[i]) * 1099511628211ull;
    }
    template <class T> void add(const T& v) { bytes(&v, sizeof v); }
};

// One thing drawn: the screen pixels it may touch, and what it looks like there.
struct DrawnPiece {
    SDL_Rect bounds{};
    uint64_t look = 0;
    bool operator==(const DrawnPiece& o) const {
        return look == o.look && bounds.x == o.bounds.x && bounds.y == o.bounds.y && bounds.w == o.bounds.w && bounds.h == o.bounds.h;
    }
};

// A sprite copy as a piece: its turned rectangle's bounds with a pixel to spare for smoothing, and a look that
// is the same exactly when ImageCopy::looksLike says so.
DrawnPiece pieceOf(const ImageCopy& copy);
// The bounds of a rectangle on the screen, out to whole pixels.
SDL_Rect boundsOf(const SDL_FRect& r);

class ScreenDamage {
public:
    // The rectangles of a `width` x `height` screen whose pixels differ between the last frame's pieces and
    // `now`'s, at most `most` of them and none overlapping; the whole screen for the first frame, after a change
    // of size or forget().
    std::vector<SDL_Rect> next(int width, int height, std::vector<DrawnPiece> now);
    void forget() { whole_ = true; }   // the pixels are not what the last pieces drew (the canvas was cleared, a texture reused)

    static constexpr size_t most = 12;
    static constexpr size_t lookAhead = 16;   // pieces come or go in runs of at most this many without all below them being redrawn

private:
    std::vector<DrawnPiece> last_;
    int width_ = 0, height_ = 0;
    bool whole_ = true;
};

} // namespace sj
