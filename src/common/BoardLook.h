// The look of a board that the picture bake and a family photo's cut share: the rounding of its corners and
// the two-tone line around each hole, a dark core between light rims that stands out on any picture.
#pragma once
#include "platform/math.h"

namespace boardlook {

inline constexpr double cornerShareOfHeight = 30.0 / 756.0;   // the corner radius, as a share of the board's height

inline constexpr double holeCoreWidth = 6;   // board pixels, centred on the hole's edge
inline constexpr double holeRimWidth = 4;    // board pixels on each side of the core
inline constexpr sj::Color holeCore{0.11f, 0.10f, 0.30f, 1}, holeRim{1.0f, 1.0f, 0.97f, 1};

}  // namespace boardlook
