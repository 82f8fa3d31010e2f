// Reading a parent's photo: a bounded read of a regular file, its declared size from the header held to the
// limit before any pixel is decoded, a JPEG's end checked (a cut file would decode as grey), then SDL_image,
// and a camera's orientation tag applied, so a photo taken upright is a board that stands upright.
#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <memory>
#include "platform/internal/data_file.h"
#include "platform/internal/image_header.h"
#include "platform/internal/png_crc.h"
#include "platform/photos.h"

namespace sj {
namespace {

// Entropy-coded data never holds FF D9, so a JPEG whose scan is whole has its end marker after the scan's
// start; a cut file has none. Data after the end (a phone's motion clip) is left alone.
bool jpegEnds(std::string_view bytes) {
    size_t scan = bytes.find("\xFF\xDA");
    return scan != std::string_view::npos && bytes.find("\xFF\xD9", scan + 2) != std::string_view::npos;
}

// Every chunk of a PNG whole, to its end chunk: a damaged file is refused here, before the decoder sees it.
bool pngChunksIntact(std::string_view bytes) {
    auto big32 = [&](size_t at) {
        return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 | uint32_t(uint8_t(bytes[at + 2])) << 8 | uint8_t(bytes[at + 3]);
    };
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const size_t length = big32(at);
        if (length > bytes.size() - at - 12) return false;
        if (pngCrc(bytes.substr(at + 4, 4 + length)) != big32(at + 8 + length)) return false;
        if (bytes.substr(at + 4, 4) == "IEND") return true;
        at += 12 + length;
    }
    return false;
}

// The Exif orientation of a JPEG (1 to 8, 1: as stored): tag 0x0112 of the first IFD of its APP1 Exif block.
int jpegOrientation(std::string_view bytes) {
    for (size_t at = 2; at + 4 <= bytes.size() && uint8_t(bytes[at]) == 0xFF;) {
        const uint8_t marker = uint8_t(bytes[at + 1]);
        const size_t length = size_t(uint8_t(bytes[at + 2])) << 8 | uint8_t(bytes[at + 3]);
        if (marker == 0xDA || length < 2 || at + 2 + length > bytes.size()) break;
        std::string_view block = bytes.substr(at + 4, length - 2);
        if (marker == 0xE1 && block.size() >= 14 && block.starts_with(std::string_view("Exif\0\0", 6))) {
            std::string_view tiff = block.substr(6);
            const bool little = tiff.starts_with("II");
            auto number = [&](size_t i, int bytesLong) {
                uint32_t v = 0;
                for (int b = 0; b < bytesLong; ++b) v |= uint32_t(uint8_t(tiff[i + size_t(little ? b : bytesLong - 1 - b)])) << (8 * b);
                return v;
            };
            const size_t ifd = number(4, 4);
            if (ifd + 2 > tiff.size()) return 1;
            const size_t entries = number(ifd, 2);
            for (size_t e = 0; e < entries && ifd + 2 + 12 * (e + 1) <= tiff.size(); ++e) {
                const size_t entry = ifd + 2 + 12 * e;
                if (number(entry, 2) != 0x0112) continue;
                const uint32_t value = number(entry + 8, 2);
                return value >= 1 && value <= 8 ? int(value) : 1;
            }
            return 1;
        }
        at += 2 + length;
    }
    return 1;
}

// The pixels as the camera meant them: mirrored and turned as the orientation says (2 to 8; 1 is as stored).
Pixels oriented(Pixels stored, int orientation) {
    if (orientation <= 1) return stored;
    const int w = stored.width, h = stored.height;
    const bool turned = orientation >= 5;   // 5 to 8 swap width and height
    Pixels out(turned ? h : w, turned ? w : h);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int sx = x, sy = y;
            switch (orientation) {
            case 2: sx = w - 1 - x; break;
            case 3: sx = w - 1 - x; sy = h - 1 - y; break;
            case 4: sy = h - 1 - y; break;
            case 5: sx = y; sy = x; break;
            case 6: sx = y; sy = h - 1 - x; break;
            case 7: sx = w - 1 - y; sy = h - 1 - x; break;
            case 8: sx = w - 1 - y; sy = x; break;
            }
            std::memcpy(out.at(x, y), stored.at(sx, sy), 4);
        }
    return out;
}

PhotoRead refuse(std::string why) { return {std::nullopt, std::move(why)}; }

} // namespace

PhotoRead decodePhoto(std::string_view bytes) {
    if (bytes.empty()) return refuse("is empty");
    std::optional<ImageHeader> header = readImageHeader(bytes);
    if (!header) return refuse("is not a JPEG, PNG or WebP image");
    const uint64_t pixels = uint64_t(header->width) * header->height;
    const std::string size = std::to_string(header->width) + "x" + std::to_string(header->height);
    if (pixels == 0) return refuse("declares an empty image");
    if (pixels > mostPhotoPixels)
        return refuse("is " + size + " pixels, more than the " + std::to_string(mostPhotoPixels / 1'000'000) + " megapixels a photo may have");
    if (std::strcmp(header->format, "JPG") == 0 && !jpegEnds(bytes)) return refuse("is damaged (the JPEG is cut short)");
    if (std::strcmp(header->format, "PNG") == 0 && !pngChunksIntact(bytes)) return refuse("is damaged (a part of the PNG is cut short or changed)");
    struct SurfaceFree { void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); } };
    std::unique_ptr<SDL_Surface, SurfaceFree> read(IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, header->format));
    if (!read) return refuse(std::string("is damaged (") + SDL_GetError() + ")");
    if (uint32_t(read->w) != header->width || uint32_t(read->h) != header->height) return refuse("is damaged (its size does not match its header)");
    std::unique_ptr<SDL_Surface, SurfaceFree> rgba(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGBA32, 0));
    read.reset();
    if (!rgba) return refuse(std::string("cannot be converted (") + SDL_GetError() + ")");
    Pixels out(rgba->w, rgba->h);
    const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.at(0, y), rows + size_t(y) * size_t(rgba->pitch), size_t(out.width) * 4);
    if (std::strcmp(header->format, "JPG") == 0) out = oriented(std::move(out), jpegOrientation(bytes));
    return {std::move(out), ""};
}

PhotoRead readPhoto(const std::filesystem::path& file) {
    WholeFile read = readWholeFile(file, mostPhotoFileBytes);
    if (!read.found) return refuse("cannot be found");
    if (!read.bytes) return refuse("cannot be read (" + read.error + ")");
    return decodePhoto(*read.bytes);
}

} // namespace sj
