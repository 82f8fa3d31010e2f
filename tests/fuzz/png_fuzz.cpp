// Fuzzing the game's PNG reader: each input is an image file, read as it is and again with every chunk's
// checksum made right (so mutations reach the header, palette and image data, not only the CRC check). A
// file it takes must unpack within buffers of the size it claims, or be refused.
#include <libdeflate.h>
#include <cstdint>
#include <memory>
#include <string>
#include "platform/internal/png_reader.h"

namespace {
void check(bool ok) { if (!ok) __builtin_trap(); }

void readAndUnpack(const std::string& file) {
    std::optional<sj::PngImage> png = sj::readPng(file);
    if (!png) return;
    check(png->width >= 1 && png->width <= sj::kMaxPngSide && png->height >= 1 && png->height <= sj::kMaxPngSide);
    check(png->filteredBytes() <= png->compressed.size() * 1032);
    // The sanitizer checks every write stays inside these two, and that no read leaves the file.
    auto pixels = std::make_unique<uint32_t[]>(size_t(png->width) * size_t(png->height));
    auto scratch = std::make_unique<uint8_t[]>(png->filteredBytes());
    sj::Inflater inflater;
    sj::unpackPng(*png, {}, pixels.get(), scratch.get(), inflater);
}

// The file with each whole chunk's CRC rewritten to match its type and data.
std::string withRightChecksums(std::string file) {
    size_t at = 8;
    while (at + 12 <= file.size()) {
        auto byte = [&](size_t i) { return uint32_t(static_cast<uint8_t>(file[i])); };
        size_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        if (length > file.size() - at - 12) break;
        uint32_t crc = libdeflate_crc32(0, file.data() + at + 4, 4 + length);
        for (int i = 0; i < 4; ++i) file[at + 8 + length + size_t(i)] = char(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string file(reinterpret_cast<const char*>(data), size);
    readAndUnpack(file);
    readAndUnpack(withRightChecksums(file));
    return 0;
}
