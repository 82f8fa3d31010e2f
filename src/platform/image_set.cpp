// The choice of density set by window height and by what the data folder holds, the file of an image in a
// set, and the one formula that turns a set's pixels back into reference pixels (exact: every set scales up).
#include "platform/internal/image_set.h"
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace sj {

const ImageSet& imageSetFor(int windowPixelHeight) {
    for (const ImageSet& set : imageSets)
        if (windowPixelHeight <= set.screenHeight) return set;
    return imageSets.back();
}

const ImageSet& availableImageSet(const std::filesystem::path& dataDir, int windowPixelHeight) {
    const ImageSet& wanted = imageSetFor(windowPixelHeight);
    auto present = [&](const ImageSet& set) {
        std::error_code ec;
        return std::filesystem::is_directory(dataDir / std::string(set.folder), ec);
    };
    if (present(wanted)) return wanted;
    const ImageSet* nearest = &wanted;
    for (const ImageSet& set : imageSets)
        if (present(set) && (nearest == &wanted || std::abs(set.screenHeight - wanted.screenHeight) < std::abs(nearest->screenHeight - wanted.screenHeight)))
            nearest = &set;
    return *nearest;
}

std::filesystem::path imageFile(const std::filesystem::path& dataDir, const ImageSet& set, const std::string& name) {
    return dataDir / std::string(set.folder) / (name + ".png");
}

int referencePixels(int setPixels, const ImageSet& set) {
    return static_cast<int>(std::lround(setPixels / scaleOf(set)));
}

} // namespace sj
