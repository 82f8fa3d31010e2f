// How well one colour stands out from another: WCAG relative luminance and contrast ratio, also as seen with
// protanopia, deuteranopia and tritanopia (the simulation of Machado, Oliveira and Fernandes, 2009, at full severity).
#pragma once
#include "canvas.h"

#include <array>
#include <string_view>

namespace art::contrast {

enum class Vision { Typical, Protanopia, Deuteranopia, Tritanopia };
constexpr std::array<Vision, 4> kVisions{Vision::Typical, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};
std::string_view nameOf(Vision v);

constexpr double kLeast = 3.0;   // the ratio a line must keep against what lies next to it

// The relative luminance of an sRGB colour (channels 0 to 1) as seen with `v`.
double luminance(Rgb srgb, Vision v);
// The WCAG contrast ratio of two relative luminances, 1 to 21.
double ratio(double luminanceA, double luminanceB);

}  // namespace art::contrast
