// The game's own PNG files read without SDL_image: 8-bit samples, not interlaced (what the art bake writes),
// checked chunk by chunk, inflated in one call and unpacked straight into 32-bit pixels of a texture's layout.
#pragma once
#include "platform/internal/engine_only.h"
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct libdeflate_decompressor;

namespace sj {

// Where each 8-bit channel sits in a 32-bit pixel (shifts in bits); the default is SDL's ARGB8888.
struct PixelLayout {
    int red = 16, green = 8, blue = 0, alpha = 24;
    uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) const {
        return r << red | g << green | b << blue | a << alpha;
    }
};

// Far beyond every baked image (the largest is 3840 pixels wide) and within every renderer's texture limit.
constexpr int kMaxPngSide = 8192;

// A PNG file's header, colours and compressed image data, read and checked but not yet inflated.
struct PngImage {
    int width = 0, height = 0;
    int bytesPerPixel = 0;                   // in a row: 1 grey or palette index, 2 grey and alpha, 3 RGB, 4 RGBA
    bool indexed = false;
    std::array<uint8_t, 4 * 256> palette{};  // RGBA of each index, its tRNS alpha applied; past the palette: clear
    std::optional<std::array<uint16_t, 3>> transparentColour;   // tRNS of a grey (first value) or RGB image
    std::string compressed;                  // the IDAT chunks joined: one zlib stream

    size_t rowBytes() const { return size_t(width) * size_t(bytesPerPixel); }
    size_t filteredBytes() const { return size_t(height) * (rowBytes() + 1); }   // each row has a filter byte
};

// The image in `file` (a whole PNG file's bytes), or nothing when this reader cannot take it: another bit
// depth, interlaced rows, a damaged or truncated chunk, a size past kMaxPngSide, or data too short to hold it.
std::optional<PngImage> readPng(std::string_view file);

// One thread's zlib decompressor, made where its memory should come from (the decoding batch makes them on
// the drawing thread, so no helper thread leaves memory behind in an allocator arena of its own).
class Inflater {
public:
    Inflater();
    ~Inflater();
    Inflater(Inflater&& other) noexcept;
    Inflater& operator=(Inflater&&) = delete;
    // The whole zlib stream `in` into exactly `outBytes` bytes at `out`; false for a damaged or other-sized one.
    bool inflate(std::string_view in, uint8_t* out, size_t outBytes);

private:
    libdeflate_decompressor* state_;
};

// Inflates and unfilters `png` into `pixels` (width * height, rows packed) in `layout`, using `scratch` of
// png.filteredBytes() bytes; false when the stream is damaged or not exactly the image's size.
bool unpackPng(const PngImage& png, const PixelLayout& layout, uint32_t* pixels, uint8_t* scratch, Inflater& inflater);

} // namespace sj
