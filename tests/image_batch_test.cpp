// A batch of images handed over one by one as each is decoded, by the game's PNG reader or by SDL_image, in the
// renderer's pixel format, straight into a texture's memory where one is given: what the receiver takes is not
// kept by the batch, and a decoder's pixels already in that format are taken over, not copied.
#include <SDL.h>
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "platform/internal/image_decode.h"
#include "support/edited_data.h"
#include "support/png_chunks.h"

namespace {

namespace fs = std::filesystem;
using sj::test::putBig;

struct Colour {
    uint8_t r, g, b, a;
};

// The colour the test images have at (x, y): each pixel differs, so a row read at the wrong pitch shows.
Colour colourAt(int x, int y, bool alpha) { return {uint8_t(40 + 30 * x), uint8_t(200 - 60 * y), uint8_t(90 + 7 * x * y), uint8_t(alpha ? 120 + 40 * x : 255)}; }

// A w x h PNG of `channels` samples a pixel (1 grey, 3 RGB, 4 RGBA) of `depth` 8 or 16 bits; interlaced
// only as 1 x 1, whose one pixel is the whole of Adam7's first pass.
std::string png(int w, int h, int channels, int depth, bool interlaced = false) {
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw += '\0';
        for (int x = 0; x < w; ++x) {
            Colour c = colourAt(x, y, channels == 4);
            const uint8_t grey[] = {c.g}, all[] = {c.r, c.g, c.b, c.a};
            for (int k = 0; k < channels; ++k)
                for (int byte = 0; byte < depth / 8; ++byte) raw += char(channels == 1 ? grey[k] : all[k]);
        }
    }
    libdeflate_compressor* z = libdeflate_alloc_compressor(6);
    std::string deflated(libdeflate_zlib_compress_bound(z, raw.size()), '\0');
    deflated.resize(libdeflate_zlib_compress(z, raw.data(), raw.size(), deflated.data(), deflated.size()));
    libdeflate_free_compressor(z);
    const char colourType = channels == 1 ? 0 : channels == 3 ? 2 : 6;
    std::string head;
    putBig(head, uint32_t(w));
    putBig(head, uint32_t(h));
    head += {char(depth), colourType, 0, 0, char(interlaced ? 1 : 0)};
    return std::string("\x89PNG\r\n\x1a\n", 8) + sj::test::pngChunk("IHDR", head) + sj::test::pngChunk("IDAT", deflated) +
           sj::test::pngChunk("IEND", "");
}

uint32_t packed(uint32_t format, Colour c) {
    SDL_PixelFormat* f = SDL_AllocFormat(format);
    uint32_t v = SDL_MapRGBA(f, c.r, c.g, c.b, c.a);
    SDL_FreeFormat(f);
    return v;
}

TEST(ImageBatch, EachImageIsHandedOverAsItLandsInTheRenderersFormatAndWhatIsTakenIsNotKept) {
    sj::test::TempDir dir;
    struct Case {
        std::string name;
        std::string bytes;   // none: the file is missing
        int width, height, channels;
        bool refused = false;
    };
    // 8-bit images go to the game's reader; 16-bit and interlaced ones to SDL_image, grey ones through a palette.
    const std::vector<Case> cases = {
        {"rgba8.png", png(3, 2, 4, 8), 3, 2, 4},
        {"rgba16.png", png(3, 2, 4, 16), 3, 2, 4},
        {"grey16.png", png(3, 2, 1, 16), 3, 2, 1},
        {"missing.png", "", 0, 0, 0},
        {"odd.gif", "GIF89a", 0, 0, 0, true},
        {"rgb8-interlaced.png", png(1, 1, 3, 8, true), 1, 1, 3},
        {"rgb16.png", png(3, 2, 3, 16), 3, 2, 3},
        {"past-the-batch.png", png(3, 2, 4, 8), 0, 0, 0},
    };
    std::vector<std::string> files;
    for (const Case& c : cases) {
        files.push_back((dir.path() / c.name).string());
        if (!c.bytes.empty()) std::ofstream(files.back(), std::ios::binary) << c.bytes;
    }
    for (auto [format, withTarget] : {std::pair{uint32_t(SDL_PIXELFORMAT_ARGB8888), false}, std::pair{uint32_t(SDL_PIXELFORMAT_ABGR8888), false},
                                      std::pair{uint32_t(SDL_PIXELFORMAT_ARGB8888), true}}) {
        SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + (withTarget ? " into the target's memory" : ""));
        // Room for the 25 pixels of the images before the last, not for its 6 more.
        sj::ImageDecoder decoder({.mostPixels = 100, .batchPixelBytes = 4 * 25});
        std::vector<std::vector<uint32_t>> targets(cases.size());
        sj::PixelTarget target = [&](size_t i, int w, int h) {
            targets[i].assign(size_t(w * h), 0);
            return targets[i].data();
        };
        decoder.start(files, format, withTarget ? target : sj::PixelTarget{});
        std::vector<size_t> order;
        std::vector<sj::DecodedImage> taken;
        std::vector<sj::DecodedImage> left = decoder.finish([&](size_t i, sj::DecodedImage& image) {
            order.push_back(i);
            taken.push_back(std::move(image));
        });
        ASSERT_EQ(order, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7})) << "each file once, in order";
        ASSERT_EQ(left.size(), cases.size());
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].name);
            const Case& c = cases[i];
            EXPECT_EQ(left[i].pixels, nullptr) << "the receiver took them";
            EXPECT_EQ(taken[i].deferred, c.name == "past-the-batch.png");
            EXPECT_EQ(!taken[i].refused.empty(), c.refused);
            ASSERT_EQ(bool(taken[i]), c.width > 0);
            ASSERT_EQ(taken[i].width, c.width);
            ASSERT_EQ(taken[i].height, c.height);
            EXPECT_EQ(taken[i].inTarget, withTarget && c.width > 0);
            const uint32_t* pixels = taken[i].inTarget ? targets[i].data() : taken[i].pixels.get();
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    Colour want = colourAt(x, y, c.channels == 4);
                    if (c.channels == 1) want = {want.g, want.g, want.g, 255};
                    EXPECT_EQ(pixels[y * c.width + x], packed(format, want)) << "at " << x << "," << y;
                }
        }
    }
}

TEST(ImageBatch, PixelsAlreadyInTheWantedLayoutAreTakenFromTheSurfaceNotCopied) {
    struct Case {
        const char* what;
        uint32_t surfaceFormat, wanted;
        int padding;           // bytes past each row
        bool callersMemory;    // the surface only points at memory it does not free
        bool simd;             // SDL's own aligned memory, which only SDL frees
        bool taken;
    };
    const Case cases[] = {
        {"a decoder's RGBA rows", SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA32, 0, false, false, true},
        {"another layout", SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, 0, false, false, false},
        {"padded rows", SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA32, 4, false, false, false},
        {"the caller's memory", SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA32, 0, true, false, false},
        {"aligned memory", SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA32, 0, false, true, false},
    };
    const int w = 3, h = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int pitch = w * 4 + c.padding;
        std::vector<uint32_t> own(size_t(pitch / 4 + 1) * h);
        SDL_Surface* s = c.simd ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, c.surfaceFormat)
                                : SDL_CreateRGBSurfaceWithFormatFrom(c.callersMemory ? own.data() : SDL_malloc(size_t(pitch) * h), w, h, 32, pitch,
                                                                      c.surfaceFormat);
        ASSERT_NE(s, nullptr);
        if (!c.callersMemory && !c.simd) s->flags &= ~Uint32(SDL_PREALLOC);   // the surface owns them, as a decoder's does
        for (int i = 0; i < w * h; ++i) static_cast<uint32_t*>(s->pixels)[i] = 0x01020304u * uint32_t(i + 1);
        void* before = s->pixels;
        auto pixels = sj::takePixels(*s, c.wanted);
        SDL_FreeSurface(s);
        ASSERT_EQ(pixels != nullptr, c.taken);
        if (!pixels) continue;
        EXPECT_EQ(static_cast<void*>(pixels.get()), before);
        for (int i = 0; i < w * h; ++i) EXPECT_EQ(pixels[size_t(i)], 0x01020304u * uint32_t(i + 1)) << "still there after the surface went";
    }
}

} // namespace
