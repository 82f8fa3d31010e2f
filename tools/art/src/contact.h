// Contact sheets for looking at the bake: every picture with its number, one picture's pieces scattered,
// and the star puzzle cells.
#pragma once
#include <string>

namespace art {

// Reads the baked data folder and writes pictures.png, pieces_N.png and starpuzzle.png into outDir.
int writeContactSheets(const std::string& dataDir, const std::string& outDir, int piecesOf);

}  // namespace art
