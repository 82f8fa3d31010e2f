// The bake's check of the picture art, run after the bake and as a test: in nearly every picture the pieces
// with targets hold at least as much of the picture as the others, and in every picture the holes' lines and
// the focus ring stand out from what lies next to them, to typical eyes and to the three kinds of colour blindness.
#pragma once
#include <string>

namespace art {

// Writes one line of figures per picture and density set; returns the process exit code (1 when a rule fails).
int checkPictures(const std::string& dataDir);

}  // namespace art
