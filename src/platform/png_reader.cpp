// Reading PNG files of 8-bit samples: the chunks with their checksums, the image data inflated by libdeflate
// in one call, each row unfiltered and turned into 32-bit pixels (a palette through a table of packed colours).
#include "platform/internal/png_reader.h"
#include <libdeflate.h>
#include <cstdlib>
#include <cstring>

namespace sj {
namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
// Deflate cannot shrink data by more than about 1032 to 1, so a stream shorter than that share of the image is
// damaged; refusing it here spares allocating an image that a forged header claims.
constexpr size_t kMostDeflateRatio = 1032;

uint32_t bigEndian(const char* p) {
    auto b = [&](int i) { return uint32_t(static_cast<uint8_t>(p[i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

struct Chunk {
    std::string_view type, data;
};

// The chunks of a file after its signature, each checked against its CRC; nothing past a damaged one.
class ChunkReader {
public:
    explicit ChunkReader(std::string_view file) : rest_(file.substr(kSignature.size())) {}
    std::optional<Chunk> next() {
        if (rest_.size() < 12) return std::nullopt;
        size_t length = bigEndian(rest_.data());
        if (length > rest_.size() - 12) return std::nullopt;
        std::string_view typed = rest_.substr(4, 4 + length);
        uint32_t crc = bigEndian(rest_.data() + 8 + length);
        if (libdeflate_crc32(0, typed.data(), typed.size()) != crc) return std::nullopt;
        rest_.remove_prefix(12 + length);
        return Chunk{typed.substr(0, 4), typed.substr(4)};
    }

private:
    std::string_view rest_;
};

bool readHeader(std::string_view d, PngImage& png) {
    if (d.size() != 13) return false;
    uint32_t width = bigEndian(d.data()), height = bigEndian(d.data() + 4);
    auto byte = [&](int i) { return static_cast<uint8_t>(d[size_t(i)]); };
    int bitDepth = byte(8), colourType = byte(9), compression = byte(10), filter = byte(11), interlace = byte(12);
    if (width == 0 || height == 0 || width > kMaxPngSide || height > kMaxPngSide) return false;
    if (bitDepth != 8 || compression != 0 || filter != 0 || interlace != 0) return false;
    static constexpr int bytesOfType[] = {1, 0, 3, 1, 2, 0, 4};   // grey, -, RGB, palette, grey+alpha, -, RGBA
    if (colourType > 6 || bytesOfType[colourType] == 0) return false;
    png.width = int(width);
    png.height = int(height);
    png.bytesPerPixel = bytesOfType[colourType];
    png.indexed = colourType == 3;
    return true;
}

bool readPalette(std::string_view d, PngImage& png) {
    if (d.empty() || d.size() % 3 != 0 || d.size() > 3 * 256) return false;
    for (size_t i = 0; i < d.size() / 3; ++i) {
        std::memcpy(&png.palette[4 * i], d.data() + 3 * i, 3);
        png.palette[4 * i + 3] = 255;
    }
    return true;
}

// tRNS: the alpha of the first palette entries, or the one grey or RGB colour that is transparent.
bool readTransparency(std::string_view d, PngImage& png, size_t paletteEntries) {
    if (png.indexed) {
        if (d.size() > paletteEntries) return false;
        for (size_t i = 0; i < d.size(); ++i) png.palette[4 * i + 3] = static_cast<uint8_t>(d[i]);
        return true;
    }
    size_t samples = png.bytesPerPixel == 1 ? 1 : png.bytesPerPixel == 3 ? 3 : 0;
    if (samples == 0 || d.size() != 2 * samples) return false;   // images with alpha carry no tRNS
    std::array<uint16_t, 3> key{};
    for (size_t i = 0; i < samples; ++i) key[i] = uint16_t(static_cast<uint8_t>(d[2 * i]) << 8 | static_cast<uint8_t>(d[2 * i + 1]));
    if (samples == 1) key[1] = key[2] = key[0];
    png.transparentColour = key;
    return true;
}

uint8_t paeth(int left, int up, int upLeft) {
    int p = left + up - upLeft;
    int toLeft = std::abs(p - left), toUp = std::abs(p - up), toUpLeft = std::abs(p - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return uint8_t(left);
    return uint8_t(toUp <= toUpLeft ? up : upLeft);
}

// Undoes one row's filter in place; `above` is the row before, already unfiltered (null for the first row).
bool unfilter(uint8_t filter, uint8_t* row, const uint8_t* above, size_t bytes, size_t step) {
    switch (filter) {
    case 0: return true;
    case 1:
        for (size_t i = step; i < bytes; ++i) row[i] = uint8_t(row[i] + row[i - step]);
        return true;
    case 2:
        if (above) for (size_t i = 0; i < bytes; ++i) row[i] = uint8_t(row[i] + above[i]);
        return true;
    case 3:
        for (size_t i = 0; i < bytes; ++i) {
            int left = i >= step ? row[i - step] : 0, up = above ? above[i] : 0;
            row[i] = uint8_t(row[i] + ((left + up) >> 1));
        }
        return true;
    case 4:
        for (size_t i = 0; i < bytes; ++i) {
            int left = i >= step ? row[i - step] : 0, up = above ? above[i] : 0;
            int upLeft = above && i >= step ? above[i - step] : 0;
            row[i] = uint8_t(row[i] + paeth(left, up, upLeft));
        }
        return true;
    default: return false;
    }
}

// One unfiltered row into packed pixels.
void packRow(const PngImage& png, const PixelLayout& layout, const uint32_t* colours, const uint8_t* s, uint32_t* out) {
    const int w = png.width;
    auto clearIf = [&](uint32_t r, uint32_t g, uint32_t b) {
        return png.transparentColour && r == (*png.transparentColour)[0] && g == (*png.transparentColour)[1] &&
               b == (*png.transparentColour)[2];
    };
    switch (png.bytesPerPixel) {
    case 1:
        if (png.indexed) { for (int x = 0; x < w; ++x) out[x] = colours[s[x]]; break; }
        for (int x = 0; x < w; ++x) out[x] = layout.pack(s[x], s[x], s[x], clearIf(s[x], s[x], s[x]) ? 0 : 255);
        break;
    case 2:
        for (int x = 0; x < w; ++x) out[x] = layout.pack(s[2 * x], s[2 * x], s[2 * x], s[2 * x + 1]);
        break;
    case 3:
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = s + 3 * x;
            out[x] = layout.pack(p[0], p[1], p[2], clearIf(p[0], p[1], p[2]) ? 0 : 255);
        }
        break;
    default:
        for (int x = 0; x < w; ++x) out[x] = layout.pack(s[4 * x], s[4 * x + 1], s[4 * x + 2], s[4 * x + 3]);
    }
}

} // namespace

std::optional<PngImage> readPng(std::string_view file) {
    if (!file.starts_with(kSignature)) return std::nullopt;
    ChunkReader chunks(file);
    PngImage png;
    size_t paletteEntries = 0;
    bool header = false, ended = false, dataDone = false;
    while (std::optional<Chunk> c = chunks.next()) {
        if (!header && c->type != "IHDR") return std::nullopt;
        if (c->type != "IDAT" && !png.compressed.empty()) dataDone = true;
        if (c->type == "IHDR") {
            if (header || !readHeader(c->data, png)) return std::nullopt;
            header = true;
        } else if (c->type == "PLTE") {
            if (paletteEntries > 0 || !png.compressed.empty()) return std::nullopt;
            if (png.indexed && !readPalette(c->data, png)) return std::nullopt;
            paletteEntries = c->data.size() / 3;   // a suggested palette of an RGB image is only read past
        } else if (c->type == "tRNS") {
            if (!readTransparency(c->data, png, paletteEntries)) return std::nullopt;
        } else if (c->type == "IDAT") {
            if (dataDone) return std::nullopt;     // the image data comes in consecutive chunks
            png.compressed.append(c->data);
        } else if (c->type == "IEND") {
            ended = true;
            break;
        } else if (!(static_cast<uint8_t>(c->type[0]) & 0x20)) {
            return std::nullopt;                   // a critical chunk this reader does not know
        }
    }
    if (!ended || png.compressed.empty() || (png.indexed && paletteEntries == 0)) return std::nullopt;
    if (png.compressed.size() * kMostDeflateRatio < png.filteredBytes()) return std::nullopt;
    return png;
}

Inflater::Inflater() : state_(libdeflate_alloc_decompressor()) {}
Inflater::~Inflater() { if (state_) libdeflate_free_decompressor(state_); }
Inflater::Inflater(Inflater&& other) noexcept : state_(other.state_) { other.state_ = nullptr; }

bool Inflater::inflate(std::string_view in, uint8_t* out, size_t outBytes) {
    return state_ && libdeflate_zlib_decompress(state_, in.data(), in.size(), out, outBytes, nullptr) == LIBDEFLATE_SUCCESS;
}

bool unpackPng(const PngImage& png, const PixelLayout& layout, uint32_t* pixels, uint8_t* scratch, Inflater& inflater) {
    if (!inflater.inflate(png.compressed, scratch, png.filteredBytes())) return false;
    std::array<uint32_t, 256> colours{};
    if (png.indexed)
        for (size_t i = 0; i < colours.size(); ++i) {
            const uint8_t* c = &png.palette[4 * i];
            colours[i] = layout.pack(c[0], c[1], c[2], c[3]);
        }
    const size_t bytes = png.rowBytes();
    const uint8_t* above = nullptr;
    for (int y = 0; y < png.height; ++y) {
        uint8_t* row = scratch + size_t(y) * (bytes + 1);
        if (!unfilter(row[0], row + 1, above, bytes, size_t(png.bytesPerPixel))) return false;
        packRow(png, layout, colours.data(), row + 1, pixels + size_t(y) * size_t(png.width));
        above = row + 1;
    }
    return true;
}

} // namespace sj
