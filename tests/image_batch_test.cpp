// A batch of images handed over one by one as each is decoded, by the game's PNG reader or by SDL_image, in the
// renderer's pixel format: what the receiver takes is not kept by the batch.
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
    for (uint32_t format : {uint32_t(SDL_PIXELFORMAT_ARGB8888), uint32_t(SDL_PIXELFORMAT_ABGR8888)}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        // Room for the 25 pixels of the images before the last, not for its 6 more.
        sj::ImageDecoder decoder({.mostPixels = 100, .batchPixelBytes = 4 * 25});
        decoder.start(files, format);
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
            EXPECT_FALSE(left[i]) << "the receiver took it";
            EXPECT_EQ(taken[i].deferred, c.name == "past-the-batch.png");
            EXPECT_EQ(!taken[i].refused.empty(), c.refused);
            ASSERT_EQ(bool(taken[i]), c.width > 0);
            ASSERT_EQ(taken[i].width, c.width);
            ASSERT_EQ(taken[i].height, c.height);
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    Colour want = colourAt(x, y, c.channels == 4);
                    if (c.channels == 1) want = {want.g, want.g, want.g, 255};
                    EXPECT_EQ(taken[i].pixels[size_t(y * c.width + x)], packed(format, want)) << "at " << x << "," << y;
                }
        }
    }
}

} // namespace
