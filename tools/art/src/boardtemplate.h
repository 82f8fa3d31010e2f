// The board template of one picture in the engine's object format: pieces, triggers, targets and arrays.
// Geometry comes from board.h so the template always matches the baked piece images.
#pragma once
#include "piececells.h"

#include <nlohmann/json.hpp>
#include "board.h"

namespace art {

// Trigger sizes: a piece's own trigger and its target, in proportion to the cell. Small fingers hide the
// piece they drag and let go a little off, so a drop past half a cell width still matches (the two radii
// reach 7/12 of it), while a neighbour's home, a whole cell width away, does not.
constexpr double kPieceTriggerRadius = board::kCellW / 12;
constexpr double kTargetRadius = board::kCellW / 2;

// Piece k lies at home on cell cells[k], and target k on the same cell.
nlohmann::json boardTemplate(int picture, const PieceCells& cells);

}  // namespace art
