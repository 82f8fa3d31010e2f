// The density sets of the baked images: each set holds every image at the pixels it is drawn with on a
// screen of its height, and the loader takes the set that matches the window. Shared with the art bake.
#pragma once
#include "platform/internal/engine_only.h"
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace sj {

struct ImageSet {
    std::string_view folder;   // under the data folder: FOLDER/NAME.png
    int screenHeight;          // window pixel height the set is drawn for
};

// A sprite's ppu counts pixels of its image as baked for a screen this tall; a set for a taller screen holds
// its images scaled by screenHeight / referenceScreenHeight, and the sprite keeps its size in world units.
inline constexpr int referenceScreenHeight = 1040;
inline constexpr std::array<ImageSet, 2> imageSets{{{"images-1080", 1080}, {"images-1600", 1600}}};

constexpr double scaleOf(const ImageSet& set) { return double(set.screenHeight) / referenceScreenHeight; }

// The smallest set at least as tall as the window (so nothing is drawn larger than baked), else the tallest.
const ImageSet& imageSetFor(int windowPixelHeight);

// That set if the data folder holds it, else the nearest one it holds (the browser's package carries only
// one set, to keep its download small); with none there, the wanted one, whose misses the loader reports.
const ImageSet& availableImageSet(const std::filesystem::path& dataDir, int windowPixelHeight);

// The file of image `name` ("pictures/3/piece1") in a set.
std::filesystem::path imageFile(const std::filesystem::path& dataDir, const ImageSet& set, const std::string& name);

// An image's size in reference pixels, the size its ppu is counted in, from its size in a set.
int referencePixels(int setPixels, const ImageSet& set);

} // namespace sj
