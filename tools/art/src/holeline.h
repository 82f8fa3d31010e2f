// The line around each hole of the shadow, where a target piece goes: a dark core between two light rims, so
// that on any picture, and to eyes that tell fewer colours apart, one of its tones stands out from what lies next to it.
#pragma once
#include "canvas.h"
#include "common/BoardLook.h"

namespace art::holeline {

constexpr double kCoreWidth = boardlook::holeCoreWidth;
constexpr double kRimWidth = boardlook::holeRimWidth;
constexpr Rgb kCore{boardlook::holeCore.r, boardlook::holeCore.g, boardlook::holeCore.b};
constexpr Rgb kRim{boardlook::holeRim.r, boardlook::holeRim.g, boardlook::holeRim.b};

// Strokes the current path (and clears it) with the two tones.
void stroke(cairo_t* cr);

}  // namespace art::holeline
