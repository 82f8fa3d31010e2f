// Encoding pixels as a PNG of three chunks (IHDR, IDAT, IEND): 8-bit RGBA, no filter, one zlib stream,
// compressed with libdeflate where the build has it and in stored blocks where it has not. Nothing else is
// written, so nothing of where a photo came from can travel with it.
#include <algorithm>
#include <array>
#include <cstring>
#include "platform/internal/png_crc.h"
#include "platform/photos.h"
#ifdef SJ_PNG_READER
#include <libdeflate.h>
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
#ifdef SJ_PNG_READER
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
    std::string out(libdeflate_zlib_compress_bound(compressor, raw.size()), '\0');
    out.resize(libdeflate_zlib_compress(compressor, raw.data(), raw.size(), out.data(), out.size()));
    libdeflate_free_compressor(compressor);
    return out;
#else
    std::string out = "\x78\x01";
    constexpr size_t kMostStored = 65535;
    size_t at = 0;
    do {   // an empty image still has one (empty) final block
        const size_t n = std::min(kMostStored, raw.size() - at);
        out.push_back(at + n == raw.size() ? 1 : 0);
        for (size_t length : {n, ~n}) { out.push_back(char(length & 0xFF)); out.push_back(char(length >> 8 & 0xFF)); }
        out.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) { a = (a + c) % 65521; b = (b + a) % 65521; }
    putBig32(out, b << 16 | a);
    return out;
#endif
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

} // namespace sj
