// Contact sheets for looking at the bake: every picture with its number, one picture's pieces scattered,
// the star puzzle cells and the other art.
#pragma once
#include <string>

namespace art {

// Reads the baked data folder and writes pictures.png, pieces_N.png, starpuzzle.png and art.png into outDir.
int writeContactSheets(const std::string& dataDir, const std::string& outDir, int piecesOf);

}  // namespace art
