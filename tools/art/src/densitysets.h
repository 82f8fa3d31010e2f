// The density sets the bake writes: every image once per set, under the set's folder, drawn at the set's
// density; interface art is drawn at its largest on-screen size, which controls stretch it to.
#pragma once
#include "platform/internal/image_set.h"

#include <functional>
#include <string>

namespace art {

// Runs `bake` once per density set, at that set's density, with the folder the set's images go to.
bool forEachImageSet(const std::string& dataDir, const std::function<bool(const std::string& imageDir)>& bake);

// The same file (relative to a set's folder) in the last set baked: a group's sentinel.
std::string inLastSet(const std::string& relative);

// How much larger than its design an interface image is drawn so that, at the reference density, it has the
// pixels of the largest control that shows it (in canvas units); controls stretch art to their rectangle.
struct Grow { double x, y; };
Grow interfaceGrow(double designW, double designH, double largestW, double largestH);

}  // namespace art
