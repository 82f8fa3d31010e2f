// The board template of one picture in the engine's object format: pieces, triggers, targets and arrays.
// Geometry comes from board.h so the template always matches the baked piece images.
#pragma once
#include "piececells.h"

#include <nlohmann/json.hpp>

namespace art {

// Trigger sizes: a piece's own trigger and its target. Small fingers hide the piece they drag and let go a
// little off, so a drop within half a cell width still matches (the two radii reach 0.7), while a
// neighbour's home, a whole cell width (1.2) away, does not.
constexpr double kPieceTriggerRadius = 0.1;
constexpr double kTargetRadius = 0.6;

// Piece k lies at home on cell cells[k], and target k on the same cell.
nlohmann::json boardTemplate(int picture, const PieceCells& cells);

}  // namespace art
