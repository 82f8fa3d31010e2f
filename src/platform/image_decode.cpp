// Decoding a batch of image files. On the calling (drawing) thread each file is read, its PNG chunks checked and
// every buffer allocated; the kept helper threads only inflate and unpack into them, so they leave no memory
// behind in allocator arenas of their own. A file the PNG reader cannot take, and on the web build (no reader,
// no threads) every file, goes to SDL_image.
#include "platform/image_decode.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <thread>
#include "platform/data_file.h"
#include "platform/png_reader.h"
#include "platform/worker_pool.h"

namespace sj {
namespace {

// Where SDL's format puts its four 8-bit channels; nothing for a format of another shape.
std::optional<PixelLayout> layoutOf(uint32_t pixelFormat) {
    int bits = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (!SDL_PixelFormatEnumToMasks(pixelFormat, &bits, &r, &g, &b, &a) || bits != 32) return std::nullopt;
    auto shift = [](Uint32 mask) {
        for (int s = 0; s < 32; s += 8)
            if (mask == 0xFFu << s) return s;
        return -1;
    };
    PixelLayout layout{shift(r), shift(g), shift(b), shift(a)};
    if (std::min({layout.red, layout.green, layout.blue, layout.alpha}) < 0) return std::nullopt;
    return layout;
}

DecodedImage blankImage(int width, int height) {
    return {width, height, std::make_unique_for_overwrite<uint32_t[]>(size_t(width) * size_t(height))};
}

// Any image file SDL_image reads, converted to `pixelFormat` and copied out row by row.
DecodedImage decodeWithSdlImage(const std::string& file, uint32_t pixelFormat) {
    struct SurfaceFree { void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); } };
    std::unique_ptr<SDL_Surface, SurfaceFree> read(IMG_Load(file.c_str()));
    if (!read) return {};
    std::unique_ptr<SDL_Surface, SurfaceFree> converted(SDL_ConvertSurfaceFormat(read.get(), pixelFormat, 0));
    if (!converted) return {};
    DecodedImage out = blankImage(converted->w, converted->h);
    const auto* rows = static_cast<const uint8_t*>(converted->pixels);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.pixels.get() + size_t(y) * size_t(out.width), rows + size_t(y) * size_t(converted->pitch), size_t(out.width) * 4);
    return out;
}

#ifdef SJ_PNG_READER
// The largest baked image file is under 1 MB; a forged header past this cannot reach the allocator.
constexpr std::uintmax_t kMaxImageFileBytes = 64u << 20;
constexpr unsigned kMostThreads = 4;

// A PNG the reader takes, with its output and scratch allocated; `image` is emptied when unpacking fails.
struct PngJob {
    PngImage png;
    DecodedImage* image;
    std::unique_ptr<uint8_t[]> scratch;
};
#endif

} // namespace

#ifdef SJ_PNG_READER
struct ImageDecoder::Helpers {
    WorkerPool pool;
    std::vector<Inflater> inflaters;   // one per thread, the calling one first
    explicit Helpers(unsigned threads) : pool(threads - 1), inflaters(threads) {}
};
#else
struct ImageDecoder::Helpers {};
#endif

ImageDecoder::ImageDecoder() = default;
ImageDecoder::~ImageDecoder() = default;

uint32_t decodedPixelFormat(uint32_t preferred) {
    return layoutOf(preferred) ? preferred : uint32_t(SDL_PIXELFORMAT_ARGB8888);
}

std::vector<DecodedImage> ImageDecoder::decode(const std::vector<std::string>& files, uint32_t pixelFormat) {
    std::vector<DecodedImage> out(files.size());
#ifdef SJ_PNG_READER
    if (std::optional<PixelLayout> layout = layoutOf(pixelFormat)) {
        std::vector<PngJob> jobs;
        for (size_t i = 0; i < files.size(); ++i) {
            WholeFile file = readWholeFile(files[i], kMaxImageFileBytes);
            std::optional<PngImage> png = file.bytes ? readPng(*file.bytes) : std::nullopt;
            if (!png) continue;
            out[i] = blankImage(png->width, png->height);
            auto scratch = std::make_unique_for_overwrite<uint8_t[]>(png->filteredBytes());
            jobs.push_back({std::move(*png), &out[i], std::move(scratch)});
        }
        if (!helpers_ && !jobs.empty())
            helpers_ = std::make_unique<Helpers>(std::min(kMostThreads, std::max(1u, std::thread::hardware_concurrency())));
        std::atomic<size_t> next{0};
        if (!jobs.empty()) helpers_->pool.run([&](unsigned thread) {
            for (size_t j = next++; j < jobs.size(); j = next++)
                if (!unpackPng(jobs[j].png, *layout, jobs[j].image->pixels.get(), jobs[j].scratch.get(), helpers_->inflaters[thread]))
                    *jobs[j].image = {};
        });
    }
#endif
    for (size_t i = 0; i < files.size(); ++i)
        if (!out[i]) out[i] = decodeWithSdlImage(files[i], pixelFormat);
    return out;
}

} // namespace sj
