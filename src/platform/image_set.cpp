// The choice of density set by window height, the file of an image in a set, and the one formula that
// turns a set's pixels back into reference pixels (exact, since every set scales up by 1 or more).
#include "platform/image_set.h"
#include <cmath>

namespace sj {

const ImageSet& imageSetFor(int windowPixelHeight) {
    for (const ImageSet& set : imageSets)
        if (windowPixelHeight <= set.screenHeight) return set;
    return imageSets.back();
}

std::filesystem::path imageFile(const std::filesystem::path& dataDir, const ImageSet& set, const std::string& name) {
    return dataDir / std::string(set.folder) / (name + ".png");
}

int referencePixels(int setPixels, const ImageSet& set) {
    return static_cast<int>(std::lround(setPixels / scaleOf(set)));
}

} // namespace sj
