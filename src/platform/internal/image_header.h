// What an image file says about itself before it is decoded (its format and declared size) and the limits a
// decoder holds that size to, so an image past the memory it may take is refused before anything is allocated.
#pragma once
#include "platform/internal/engine_only.h"
#include <cstdint>
#include <optional>
#include <string_view>

namespace sj {

struct ImageHeader {
    const char* format;   // SDL_image's name of the format: "PNG", "JPG" or "WEBP"
    uint32_t width, height;
};

// The format and declared size of a PNG (from IHDR), JPEG (from its frame header) or WebP; nothing for any other
// file, or one whose header is cut short.
std::optional<ImageHeader> readImageHeader(std::string_view file);

// How much one image, and one batch of images decoded together, may take once decoded.
struct ImageLimits {
    uint64_t mostPixels = 16u << 20;       // one image: 16 megapixels
    uint64_t batchPixelBytes = 64u << 20;  // the 32-bit pixels of one batch
};

} // namespace sj
