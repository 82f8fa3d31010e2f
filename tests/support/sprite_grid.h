// The drawing tests' scene: sprites of a few pictures laid out in a grid, each changed by a shape given its
// index and the frame number, so a test can move, turn, tint or leave out any of them frame by frame.
#pragma once
#include <functional>
#include <vector>
#include "platform/internal/prepared_images.h"

namespace sj::test {

// Changes sprite `index` of frame `frame`; taking its texture away leaves it out.
using SpriteShape = std::function<void(int index, int frame, ImageCopy&)>;

// `n` sprites cycling through `pictures`, five to a row 60 pixels apart, each at its picture's own size.
std::vector<ImageCopy> spriteGrid(const std::vector<TexturePtr>& pictures, int n, int frame, const SpriteShape& shape);

} // namespace sj::test
