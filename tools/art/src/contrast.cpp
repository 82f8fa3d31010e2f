// Contrast as WCAG 2 defines it, on colours first turned linear, then simulated: each vision's matrix works on
// linear RGB and its result is clipped to the displayable range.
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace art::contrast {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0.
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
// Each row gives one output channel and sums to 1 within rounding, so greys stay grey. The
// negative entries can push saturated colours out of range, which is why luminance() clamps.
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia{{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
// The identity lets typical sight take the same path as the simulations.
constexpr Matrix kTypical{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

const Matrix& matrixOf(Vision v) {
    switch (v) {
        case Vision::Protanopia: return kProtanopia;
        case Vision::Deuteranopia: return kDeuteranopia;
        case Vision::Tritanopia: return kTritanopia;
        case Vision::Typical: break;
    }
    return kTypical;
}

// Undoes the sRGB curve, with its straight segment near black: a channel of 0.5 becomes about
// 0.214.
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

std::string_view nameOf(Vision v) {
    switch (v) {
        case Vision::Protanopia: return "protanopia";
        case Vision::Deuteranopia: return "deuteranopia";
        case Vision::Tritanopia: return "tritanopia";
        case Vision::Typical: break;
    }
    return "typical";
}

// The order matters: linearise, simulate, clamp, then weigh the channels. Pure red has 0.2126 for
// typical sight, but with protanopia it becomes (0.152, 0.115, 0 after clamping), about 0.114.
double luminance(Rgb srgb, Vision v) {
    const std::array<double, 3> in{linear(srgb.r), linear(srgb.g), linear(srgb.b)};
    const Matrix& m = matrixOf(v);
    std::array<double, 3> seen{};
    for (size_t i = 0; i < 3; ++i) seen[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    return 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
}

// The arguments may come in either order. The 0.05 keeps black from dividing by zero: white on
// black gives 1.05 / 0.05 = 21.
double ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

}  // namespace art::contrast
