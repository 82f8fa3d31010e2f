// The stored number of a board in progress: a marker bit, the picture, a bit for the kid level and one bit
// per target piece; decode() accepts only what encode() can write for a board that is neither empty nor finished.
#include "puzzle/BoardProgress.h"
#include <bit>
#include "common/names.h"

namespace {
constexpr int32_t marker = 1 << 30;
constexpr int pictureShift = 8, kidLevelBit = 1 << 5;
constexpr unsigned allPlaced = (1u << counts::piecesToFinish) - 1;
} // namespace

int32_t BoardProgress::encode() const {
    return marker | picture << pictureShift | (level == counts::kidLevel ? kidLevelBit : 0) | static_cast<int32_t>(placed & allPlaced);
}

std::optional<BoardProgress> BoardProgress::decode(int32_t stored) {
    if ((stored & ~(marker | 0xff << pictureShift | kidLevelBit | static_cast<int32_t>(allPlaced))) != 0 || !(stored & marker))
        return std::nullopt;
    BoardProgress p{(stored >> pictureShift) & 0xff, stored & kidLevelBit ? counts::kidLevel : counts::babyLevel,
                    static_cast<unsigned>(stored) & allPlaced};
    if (p.picture > counts::lastPicture || p.placed == 0 || p.placed == allPlaced) return std::nullopt;
    return p;
}
