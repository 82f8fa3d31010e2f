// Decoding image files into surfaces in a texture's pixel format, several at once on a few threads (one by
// one on the web build, which has none), so a new picture's images take about as long as the largest.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace sj {

struct SurfaceFree { void operator()(SDL_Surface* s) const; };
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Each file decoded and converted to `pixelFormat` (an SDL_PIXELFORMAT_ value), in order; null for a file
// that could not be read.
std::vector<SurfacePtr> decodeImages(const std::vector<std::string>& files, uint32_t pixelFormat);

} // namespace sj
