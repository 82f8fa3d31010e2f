// Encoding pixels as a PNG of three chunks (IHDR, IDAT, IEND): 8-bit RGBA, no filter, one zlib stream
// compressed with libdeflate where the build has it, else SDL_image's own writer. Nothing else is written,
// so nothing of where a photo came from can travel with it.
#include <array>
#include <cstring>
#include "platform/internal/png_crc.h"
#include "platform/photos.h"
#ifdef SJ_PNG_READER
#include <libdeflate.h>
#else
#include <SDL.h>
#include <SDL_image.h>
#endif

namespace sj {

uint32_t pngCrc(std::string_view bytes) {
#ifdef SJ_PNG_READER
    return libdeflate_crc32(0, bytes.data(), bytes.size());
#else
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
#endif
}

#ifdef SJ_PNG_READER
namespace {

void putBig32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char(v >> shift & 0xFF));
}

void putChunk(std::string& out, std::string_view type, std::string_view data) {
    putBig32(out, uint32_t(data.size()));
    std::string typed = std::string(type) + std::string(data);
    out += typed;
    putBig32(out, pngCrc(typed));
}

// The rows, each after its filter byte (0: none), as one zlib stream.
std::string zlibStream(const std::string& raw) {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
    std::string out(libdeflate_zlib_compress_bound(compressor, raw.size()), '\0');
    out.resize(libdeflate_zlib_compress(compressor, raw.data(), raw.size(), out.data(), out.size()));
    libdeflate_free_compressor(compressor);
    return out;
}

} // namespace

std::string encodePng(const Pixels& image) {
    std::string header;
    putBig32(header, uint32_t(image.width));
    putBig32(header, uint32_t(image.height));
    header += std::string("\x08\x06\x00\x00\x00", 5);   // 8 bits, RGBA, deflate, adaptive filters, not interlaced
    const size_t rowBytes = size_t(image.width) * 4;
    std::string raw;
    raw.reserve(size_t(image.height) * (rowBytes + 1));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back('\0');
        raw.append(reinterpret_cast<const char*>(image.at(0, y)), rowBytes);
    }
    std::string png("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", zlibStream(raw));
    putChunk(png, "IEND", "");
    return png;
}
#else
// Without libdeflate (the web build) SDL_image's own writer (miniz) makes the same three chunks.
std::string encodePng(const Pixels& image) {
    std::string png;
    SDL_RWops* out = SDL_AllocRW();
    out->hidden.unknown.data1 = &png;
    out->write = [](SDL_RWops* rw, const void* from, size_t size, size_t count) {
        static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(from), size * count);
        return count;
    };
    out->close = [](SDL_RWops* rw) { SDL_FreeRW(rw); return 0; };
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface || IMG_SavePNG_RW(surface, out, 1) != 0) png.clear();
    SDL_FreeSurface(surface);
    return png;
}
#endif

} // namespace sj
