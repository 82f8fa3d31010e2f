// Decoding image files into 32-bit pixels of a texture's format, several at once on a few kept threads (one by
// one on the web build, which has none), so a new picture's images take about as long as the largest.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sj {

struct DecodedImage {
    int width = 0, height = 0;
    std::unique_ptr<uint32_t[]> pixels;   // rows packed, in the batch's pixel format; null: the file could not be read
    explicit operator bool() const { return pixels != nullptr; }
};

// The format images are decoded into for a renderer whose favourite is `preferred` (an SDL_PIXELFORMAT_
// value): that one when it is 32 bits of four 8-bit channels, else ARGB8888, which every renderer takes.
uint32_t decodedPixelFormat(uint32_t preferred);

class ImageDecoder {
public:
    ImageDecoder();
    ~ImageDecoder();
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // Each file decoded into `pixelFormat`, in order: a format decodedPixelFormat gives takes the fast path.
    std::vector<DecodedImage> decode(const std::vector<std::string>& files, uint32_t pixelFormat);

private:
    struct Helpers;
    std::unique_ptr<Helpers> helpers_;   // the threads and their decompressors, made for the first batch
};

} // namespace sj
