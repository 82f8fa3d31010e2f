// The baked picture templates as a test reads them: where each piece of a picture lies at home, so that tests
// follow the picture's own choice of which cells its pieces are.
#pragma once
#include <optional>
#include "platform/math.h"

namespace sj::test {

// Piece k's home in picture n's board coordinates (the board object's origin at (0, 0)); a missing template
// or piece fails the test.
Vec2 templateHome(int picture, int piece);
// The first picture whose piece k lies at home in the top row of its board, if any does.
std::optional<int> pictureWithTopRowHome(int piece);

} // namespace sj::test
