// Reading the declared size of PNG, JPEG and WebP files: the PNG header chunk, the JPEG markers up to the first
// frame header, or the WebP file's first chunk, each length checked against what the file holds.
#include "platform/internal/image_header.h"

namespace sj {
namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

uint32_t byteAt(std::string_view d, size_t i) { return static_cast<uint8_t>(d[i]); }
uint32_t big16(std::string_view d, size_t i) { return byteAt(d, i) << 8 | byteAt(d, i + 1); }
uint32_t big32(std::string_view d, size_t i) { return big16(d, i) << 16 | big16(d, i + 2); }
uint32_t little16(std::string_view d, size_t i) { return byteAt(d, i) | byteAt(d, i + 1) << 8; }
uint32_t little24(std::string_view d, size_t i) { return little16(d, i) | byteAt(d, i + 2) << 16; }

std::optional<ImageHeader> pngHeader(std::string_view file) {
    // The signature, then IHDR first: its length (13), its type, then width and height.
    if (file.size() < 33 || file.substr(12, 4) != "IHDR" || big32(file, 8) != 13) return std::nullopt;
    return ImageHeader{"PNG", big32(file, 16), big32(file, 20)};
}

// Start-of-frame markers C0 to CF, but for C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding).
bool frameMarker(uint32_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

std::optional<ImageHeader> jpegHeader(std::string_view file) {
    size_t at = 2;   // past the start-of-image marker
    while (at + 4 <= file.size()) {
        if (byteAt(file, at) != 0xFF) return std::nullopt;
        uint32_t marker = byteAt(file, at + 1);
        if (marker == 0xFF) { ++at; continue; }   // fill bytes before a marker
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { at += 2; continue; }   // markers without data
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;   // the image ends or its data begins: no frame
        size_t length = big16(file, at + 2);
        if (length < 2 || at + 2 + length > file.size()) return std::nullopt;
        if (frameMarker(marker)) {
            if (length < 7) return std::nullopt;
            return ImageHeader{"JPG", big16(file, at + 7), big16(file, at + 5)};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

// The canvas of an extended file (VP8X), or the frame of a lossy (VP8) or lossless (VP8L) one.
std::optional<ImageHeader> webpHeader(std::string_view file) {
    if (file.size() < 30) return std::nullopt;
    std::string_view chunk = file.substr(12, 4);
    if (chunk == "VP8X") return ImageHeader{"WEBP", little24(file, 24) + 1, little24(file, 27) + 1};
    if (chunk == "VP8 ") return ImageHeader{"WEBP", little16(file, 26) & 0x3FFF, little16(file, 28) & 0x3FFF};
    if (chunk == "VP8L" && byteAt(file, 20) == 0x2F) {
        uint32_t bits = little16(file, 21) | little16(file, 23) << 16;
        return ImageHeader{"WEBP", (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1};
    }
    return std::nullopt;
}

} // namespace

std::optional<ImageHeader> readImageHeader(std::string_view file) {
    if (file.starts_with(kPngSignature)) return pngHeader(file);
    if (file.starts_with("\xFF\xD8\xFF")) return jpegHeader(file);
    if (file.size() >= 12 && file.starts_with("RIFF") && file.substr(8, 4) == "WEBP") return webpHeader(file);
    return std::nullopt;
}

} // namespace sj
