// One picture of the game: its composed scene cut into ten pieces, the whole picture, the shadow outline,
// the browser preview, the album's silhouette and the board template the game clones.
#pragma once
#include "icons.h"

#include <string>

namespace art {

// Preview geometry: the browser shows previews at 0.44 (or 0.37 for some pictures); both come out 1.2 units wide.
constexpr double kPreviewPpu = 110;
constexpr int kPreviewW = 300, kPreviewH = 210;
// An album entry's size in canvas units; its art is designed at the preview's size and drawn grown to it.
constexpr double kAlbumEntryW = 190, kAlbumEntryH = 133;

// Writes pictures/N/* and templates/obrazekN.json under dataDir. Returns false if a file could not be written.
bool bakePicture(const IconSet& icons, int picture, const std::string& dataDir);

}  // namespace art
