// Drawing tests' pixels: a screenshot goes through a PNG file in the temporary folder and is read back.
#include "support/pixels.h"
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include "platform/engine.h"

namespace sj::test {

// Both readers end in the same flat vector, one value per pixel, so two pictures can be compared
// index by index. A surface that is null or fails to convert gives an empty vector, which the
// comparison counts as wholly different from a picture with pixels.
std::vector<uint32_t> surfacePixels(SDL_Surface* surface) {
    SDL_Surface* argb = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    std::vector<uint32_t> pixels;
    // The pitch is a row's length in bytes and may include padding, so the index uses pitch / 4
    // instead of the width.
    for (int y = 0; argb && y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x) pixels.push_back(static_cast<const uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x]);
    SDL_FreeSurface(argb);
    return pixels;
}

std::vector<uint32_t> screenPixels(Engine& engine, const std::string& shot) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("sj-pixels-" + shot + ".png");
    EXPECT_TRUE(engine.screenshot(file));
    SDL_Surface* read = IMG_Load(file.string().c_str());
    std::vector<uint32_t> pixels = surfacePixels(read);
    SDL_FreeSurface(read);
    return pixels;
}

size_t differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

} // namespace sj::test
