// Decoding a batch of image files. On the calling (drawing) thread each file is read, its PNG chunks checked and
// every buffer allocated; the kept helper threads only inflate and unpack into them, so they leave no memory
// behind in allocator arenas of their own. Every file is read once, bounded, and its declared size checked
// before any of it is decoded; a file the PNG reader cannot take, and on the web build (no reader, no threads)
// every file, goes to SDL_image from those bytes.
#include "platform/internal/image_decode.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <optional>
#include <stdexcept>
#include <thread>
#include "platform/internal/data_file.h"
#include "platform/internal/png_reader.h"
#include "platform/internal/worker_pool.h"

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

// A buffer the decoder writes whole, so not zeroed first (the web build's libc++ 13 lacks the standard's way).
template <class T> std::unique_ptr<T[]> unzeroed(size_t count) {
#if __cpp_lib_smart_ptr_for_overwrite
    return std::make_unique_for_overwrite<T[]>(count);
#else
    return std::unique_ptr<T[]>(new T[count]);
#endif
}

DecodedImage blankImage(int width, int height) {
    return {width, height, std::unique_ptr<uint32_t[], PixelsFree>(static_cast<uint32_t*>(SDL_malloc(size_t(width) * size_t(height) * 4)))};
}

// A file a batch takes: its bytes and what its header declares.
struct Admitted {
    std::string bytes;
    ImageHeader header;
};

// An image of a format SDL_image reads, from the bytes already read (never from the path, where a FIFO would
// block), in `pixelFormat`: converted straight into `into` (memory for the size the header declares) when
// given, else into the image's own rows, or taken as SDL_image left it when that is already the format.
DecodedImage decodeWithSdlImage(const Admitted& file, uint32_t pixelFormat, uint32_t* into) {
    struct SurfaceFree { void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); } };
    std::unique_ptr<SDL_Surface, SurfaceFree> read(
        IMG_LoadTyped_RW(SDL_RWFromConstMem(file.bytes.data(), int(file.bytes.size())), 1, file.header.format));
    // SDL converts the pixels of a palette only as a whole surface.
    if (read && SDL_ISPIXELFORMAT_INDEXED(read->format->format)) read.reset(SDL_ConvertSurfaceFormat(read.get(), pixelFormat, 0));
    const bool fits = into && read && uint32_t(read->w) == file.header.width && uint32_t(read->h) == file.header.height;
    if (read && !fits) {
        if (auto taken = takePixels(*read, pixelFormat)) return {read->w, read->h, std::move(taken)};
    }
    DecodedImage out = !read ? DecodedImage{} : fits ? DecodedImage{read->w, read->h, nullptr, true} : blankImage(read->w, read->h);
    uint32_t* rows = fits ? into : out.pixels.get();
    if (!rows || SDL_ConvertPixels(read->w, read->h, read->format->format, read->pixels, read->pitch, pixelFormat, rows, read->w * 4) != 0) {
        DecodedImage failed;
        failed.refused = std::string("cannot be decoded (") + SDL_GetError() + ")";
        return failed;
    }
    return out;
}

// The largest baked image file is under 1 MB; a forged header past this cannot reach the allocator.
constexpr std::uintmax_t kMaxImageFileBytes = 64u << 20;

// The file's bytes and header when its image may be decoded in this batch (`spent`: the batch's pixel bytes
// so far); otherwise `image` says why not: refused, or deferred to a later batch.
std::optional<Admitted> admit(const std::string& file, const ImageLimits& limits, uint64_t& spent, DecodedImage& image) {
    WholeFile read = readWholeFile(file, kMaxImageFileBytes);
    if (!read.bytes) { image.refused = read.error; return std::nullopt; }
    std::optional<ImageHeader> header = readImageHeader(*read.bytes);
    if (!header) { image.refused = "not a PNG or JPEG image"; return std::nullopt; }
    const uint64_t pixels = uint64_t(header->width) * header->height;
    const std::string size = std::to_string(header->width) + "x" + std::to_string(header->height);
    if (pixels == 0) { image.refused = "declares an empty image"; return std::nullopt; }
    if (pixels > limits.mostPixels) {
        image.refused = "declares " + size + " pixels, past the limit of " + std::to_string(limits.mostPixels) + " pixels an image";
        return std::nullopt;
    }
    if (spent > 0 && spent + 4 * pixels > limits.batchPixelBytes) { image.deferred = true; return std::nullopt; }
    spent += 4 * pixels;
    return Admitted{std::move(*read.bytes), *header};
}

#ifdef SJ_PNG_READER
constexpr unsigned kMostThreads = 4;

// A PNG the reader takes, with its output and scratch allocated; `image` is emptied when unpacking fails.
struct PngJob {
    PngImage png;
    DecodedImage* image;
    uint32_t* pixels;   // the image's own buffer or the target's memory
    std::unique_ptr<uint8_t[]> scratch;
};
#endif

} // namespace

struct ImageDecoder::Batch {
    std::vector<std::string> files;
    uint32_t pixelFormat;
    std::vector<DecodedImage> out;
    std::vector<std::optional<Admitted>> read;   // per file: its bytes, when the batch took it
    std::vector<uint32_t*> into;                 // per file SDL_image decodes: the target's memory, if any
#ifdef SJ_PNG_READER
    std::vector<PngJob> jobs;
    std::atomic<size_t> next{0};   // the next job a thread takes
#endif
};

#ifdef SJ_PNG_READER
struct ImageDecoder::Helpers {
    WorkerPool pool;
    std::vector<Inflater> inflaters;   // one per thread, the calling one first
    explicit Helpers(unsigned threads) : pool(threads - 1), inflaters(threads) {}
};
#else
struct ImageDecoder::Helpers {};
#endif

ImageDecoder::ImageDecoder(ImageLimits limits) : limits_(limits) {}
ImageDecoder::~ImageDecoder() = default;

void PixelsFree::operator()(uint32_t* pixels) const { SDL_free(pixels); }

// The surface keeps its pixels' pointer, but no longer frees them.
std::unique_ptr<uint32_t[], PixelsFree> takePixels(SDL_Surface& s, uint32_t pixelFormat) {
    if (s.format->format != pixelFormat || s.pitch != s.w * 4 || (s.flags & (SDL_PREALLOC | SDL_SIMD_ALIGNED | SDL_RLEACCEL)) != 0) return nullptr;
    s.flags |= SDL_PREALLOC;
    return std::unique_ptr<uint32_t[], PixelsFree>(static_cast<uint32_t*>(s.pixels));
}

uint32_t decodedPixelFormat(uint32_t preferred) {
    return layoutOf(preferred) ? preferred : uint32_t(SDL_PIXELFORMAT_ARGB8888);
}

void ImageDecoder::start(std::vector<std::string> files, uint32_t pixelFormat, const PixelTarget& target) {
    if (batch_) throw std::logic_error("ImageDecoder::start with a batch under way: finish() it first");
    batch_ = std::make_unique<Batch>();
    Batch& b = *batch_;
    b.files = std::move(files);
    b.pixelFormat = pixelFormat;
    b.out.resize(b.files.size());
    b.read.resize(b.files.size());
    b.into.resize(b.files.size());
    uint64_t spent = 0;
    for (size_t i = 0; i < b.files.size(); ++i) b.read[i] = admit(b.files[i], limits_, spent, b.out[i]);
#ifdef SJ_PNG_READER
    startPngJobs(b, target);
#endif
    // The rest goes to SDL_image in finish(), into the target's memory for the size its header declares.
    if (target)
        for (size_t i = 0; i < b.files.size(); ++i)
            if (b.read[i] && !b.out[i]) b.into[i] = target(i, int(b.read[i]->header.width), int(b.read[i]->header.height));
}

#ifdef SJ_PNG_READER
// Every PNG the game's reader takes, unpacked on the helper threads into its own buffer or the target's memory.
void ImageDecoder::startPngJobs(Batch& b, const PixelTarget& target) {
    std::optional<PixelLayout> layout = layoutOf(b.pixelFormat);
    if (!layout) return;
    for (size_t i = 0; i < b.files.size(); ++i) {
        std::optional<PngImage> png = b.read[i] ? readPng(b.read[i]->bytes) : std::nullopt;
        if (!png) continue;
        uint32_t* pixels = target ? target(i, png->width, png->height) : nullptr;
        if (pixels) b.out[i] = {png->width, png->height, nullptr, true};
        else b.out[i] = blankImage(png->width, png->height);
        auto scratch = unzeroed<uint8_t>(png->filteredBytes());
        b.jobs.push_back({std::move(*png), &b.out[i], pixels ? pixels : b.out[i].pixels.get(), std::move(scratch)});
    }
    if (b.jobs.empty()) return;
    if (!helpers_) helpers_ = std::make_unique<Helpers>(std::min(kMostThreads, std::max(1u, std::thread::hardware_concurrency())));
    helpers_->pool.start([&b, layout = *layout, &inflaters = helpers_->inflaters](unsigned thread) {
        for (size_t j = b.next++; j < b.jobs.size(); j = b.next++) {
            PngJob& job = b.jobs[j];
            if (!unpackPng(job.png, layout, job.pixels, job.scratch.get(), inflaters[thread])) *job.image = {};
        }
    });
}
#endif

// One image at a time: each file's bytes go once it is decoded, and `landed` may take its pixels before the
// next is decoded with SDL_image.
std::vector<DecodedImage> ImageDecoder::finish(const Landed& landed) {
    if (!batch_) return {};
#ifdef SJ_PNG_READER
    if (helpers_) helpers_->pool.finish();
#endif
    std::unique_ptr<Batch> b = std::move(batch_);
    for (size_t i = 0; i < b->files.size(); ++i) {
        if (!b->out[i] && b->read[i]) b->out[i] = decodeWithSdlImage(*b->read[i], b->pixelFormat, b->into[i]);
        b->read[i].reset();
        if (landed) landed(i, b->out[i]);
    }
    return std::move(b->out);
}

} // namespace sj
