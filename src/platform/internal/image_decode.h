// Decoding image files into 32-bit pixels of a texture's format, several at once on a few kept threads (one by
// one on the web build, which has none), so a new picture's images take about as long as the largest.
#pragma once
#include "platform/internal/engine_only.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/internal/image_header.h"

struct SDL_Surface;

namespace sj {

// Decoded pixels are SDL's memory, so an image SDL_image decoded in the wanted layout is taken as it is.
struct PixelsFree {
    void operator()(uint32_t* pixels) const;
};

struct DecodedImage {
    int width = 0, height = 0;
    std::unique_ptr<uint32_t[], PixelsFree> pixels;   // rows packed, in the batch's pixel format, when the decoder kept them
    bool inTarget = false;                // decoded straight into the memory the batch's target gave
    bool deferred = false;                // past what the batch could take: to be decoded in a later batch
    std::string refused;                  // why the file was not decoded, when it was found but refused
    explicit operator bool() const { return pixels || inTarget; }   // false: the file could not be read
};

// A surface's own pixels when they are rows packed in `pixelFormat` in memory of SDL_malloc (as SDL_image's
// stb reader leaves them): the surface gives them up. Otherwise nothing.
std::unique_ptr<uint32_t[], PixelsFree> takePixels(SDL_Surface& surface, uint32_t pixelFormat);

// Memory an image of the batch can be decoded straight into (a locked texture's, rows packed), asked for on
// the calling thread once the file's size is known; null: the decoder keeps that image in a buffer of its own.
using PixelTarget = std::function<uint32_t*(size_t file, int width, int height)>;
// Hears of each image of a batch as soon as it is complete, on the calling thread, in the order of the files;
// it may take the pixels (upload them, then let them go), so a batch need not hold all its images at once.
using Landed = std::function<void(size_t file, DecodedImage& image)>;

// The format images are decoded into for a renderer whose favourite is `preferred` (an SDL_PIXELFORMAT_
// value): that one when it is 32 bits of four 8-bit channels, else ARGB8888, which every renderer takes.
uint32_t decodedPixelFormat(uint32_t preferred);

class ImageDecoder {
public:
    explicit ImageDecoder(ImageLimits limits = {});
    ~ImageDecoder();
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // Begins decoding each file into `pixelFormat` (a format decodedPixelFormat gives takes the fast path):
    // the files are read and checked here, the helper threads begin at once and the caller goes on with its own
    // work. finish() joins in and returns the batch, in the order of `files`; one batch at a time. Only
    // regular files of bounded length are read, and only images whose declared size is within the limits
    // are decoded; the first image of a batch always fits the batch, those past it come back deferred.
    void start(std::vector<std::string> files, uint32_t pixelFormat, const PixelTarget& target = {});
    // Nothing when no batch was started. With `landed`, each image is handed to it first; what it leaves of the
    // image is returned.
    std::vector<DecodedImage> finish(const Landed& landed = {});
    std::vector<DecodedImage> decode(std::vector<std::string> files, uint32_t pixelFormat) {
        start(std::move(files), pixelFormat);
        return finish();
    }

private:
    ImageLimits limits_;
    struct Batch;
    struct Helpers;
    void startPngJobs(Batch& b, const PixelTarget& target);   // only where the game's PNG reader is built
    std::unique_ptr<Batch> batch_;
    std::unique_ptr<Helpers> helpers_;   // the threads and their decompressors, made for the first batch; after
                                         // batch_, so a batch still running ends before its buffers go
};

} // namespace sj
