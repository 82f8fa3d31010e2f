// The line around each hole of the shadow, where a target piece goes: a dark core between two light rims, so
// that on any picture, and to eyes that tell fewer colours apart, one of its tones stands out from what lies next to it.
#pragma once
#include "canvas.h"

namespace art::holeline {

constexpr double kCoreWidth = 6;   // board pixels
constexpr double kRimWidth = 4;    // board pixels on each side of the core
constexpr Rgb kCore{0.11, 0.10, 0.30};
constexpr Rgb kRim{1.0, 1.0, 0.97};

// Strokes the current path (and clears it) with the two tones.
void stroke(cairo_t* cr);

}  // namespace art::holeline
