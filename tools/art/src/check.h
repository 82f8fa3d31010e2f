// The bake's check of the picture art, run after the bake and as a test: in nearly every picture the pieces
// with targets hold at least as much of the picture as the others.
#pragma once
#include <string>

namespace art {

// Writes one line of figures per picture and density set; returns the process exit code (1 when a rule fails).
int checkPictures(const std::string& dataDir);

}  // namespace art
