// The game's other art: reward stars, animals, end effects, the ball, walkers, title, tiles and UI icons.
// Each group is one bake job; its images go under art/, ui/ and templates/tiles/.
#pragma once
#include "icons.h"

#include <functional>
#include <string>
#include <vector>

namespace art {

struct ArtworkGroup {
    std::string name;
    std::string sentinel;  // the last file the group writes, relative to the data folder
    std::function<bool(const IconSet&, const std::string& dataDir)> make;
};

const std::vector<ArtworkGroup>& artworkGroups();

// The groups made outside artwork.cpp; each writes its images under dataDir and returns false on a failed write.
bool bakeStars(const IconSet& icons, const std::string& dataDir);
bool bakeAnimals(const IconSet& icons, const std::string& dataDir);
bool bakeEffects(const IconSet& icons, const std::string& dataDir);
bool bakeUi(const IconSet& icons, const std::string& dataDir);
bool bakeAppIcon(const IconSet& icons, const std::string& dataDir);

// The tile shapes of the background pattern, in the order of their templates.
const std::vector<std::string>& tileShapes();

}  // namespace art
