// Reading a parent's photo: a bounded read of a regular file, its declared size from the header held to the
// limit before any pixel is decoded, a JPEG's end checked (a cut file would decode as grey), then SDL_image.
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
    return {std::move(out), ""};
}

PhotoRead readPhoto(const std::filesystem::path& file) {
    WholeFile read = readWholeFile(file, mostPhotoFileBytes);
    if (!read.found) return refuse("cannot be found");
    if (!read.bytes) return refuse("cannot be read (" + read.error + ")");
    return decodePhoto(*read.bytes);
}

} // namespace sj
