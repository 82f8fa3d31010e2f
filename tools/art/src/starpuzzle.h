// The star puzzle: one busy picture of many subjects cut into 8 x 10 cells, plus the locked-cell look.
#pragma once
#include "icons.h"

#include <string>

namespace art {

// Cells are 1/1.09 x 1/1.3 units; at this density they are exactly 130 x 109 pixels.
constexpr double kStarPuzzlePpu = 141.7;
constexpr int kStarCellW = 130, kStarCellH = 109, kStarColumns = 10, kStarRows = 8;

bool bakeStarPuzzle(const IconSet& icons, const std::string& dataDir);

}  // namespace art
