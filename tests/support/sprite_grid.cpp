// The drawing tests' grid of sprites.
#include "support/sprite_grid.h"
#include <SDL.h>

namespace sj::test {

// Builds the list sprite by sprite; pictures must not be empty, since its size is the divisor that
// picks the texture.
std::vector<ImageCopy> spriteGrid(const std::vector<TexturePtr>& pictures, int n, int frame, const SpriteShape& shape) {
    std::vector<ImageCopy> sprites;
    for (int i = 0; i < n; ++i) {
        ImageCopy c;
        c.texture = pictures[size_t(i) % pictures.size()].get();
        int w, h;
        SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h);
        // Rows wrap after three: sprite 7 starts at (130, 70), and sprite 15 lands on sprite 0
        // again.
        c.dst = {float(10 + 60 * (i % 5)), float(10 + 60 * (i / 5 % 3)), float(w), float(h)};
        shape(i, frame, c);
        if (c.texture) sprites.push_back(c);
    }
    return sprites;
}

} // namespace sj::test
