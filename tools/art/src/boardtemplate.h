// The board template of one picture in the engine's object format: pieces, triggers, targets and arrays.
// Geometry comes from board.h so the template always matches the baked piece images.
#pragma once
#include <nlohmann/json.hpp>

namespace art {

// Trigger sizes: a piece's own trigger and its target; a drop within a quarter of a cell width still matches.
constexpr double kPieceTriggerRadius = 0.1;
constexpr double kTargetRadius = 0.25;

nlohmann::json boardTemplate(int picture);

}  // namespace art
