// The game's PNG reader and decoding batches: every kind of 8-bit PNG and every row filter decodes to the
// pixels it was made from, in either channel order; damaged or other files are refused and go to SDL_image.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <atomic>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>
#include "platform/internal/image_decode.h"
#include "platform/internal/image_set.h"
#include "platform/internal/png_reader.h"
#include "platform/internal/worker_pool.h"
#include "support/png_chunks.h"

namespace {

namespace fs = std::filesystem;
using sj::PixelLayout;

// The defaulted comparison lets whole pixel vectors be compared in one EXPECT_EQ and lets
// std::find look up a colour that is already in a palette.
struct Rgba { uint8_t r, g, b, a; bool operator==(const Rgba&) const = default; };

// ---- a small PNG writer: the fixtures are made here, each row with the filter asked for ----

using sj::test::putBig;
const auto chunk = sj::test::pngChunk;

// The buffer is first sized to libdeflate's worst-case bound, so the compressor cannot run out of
// room, and is then cut to the length really written. The result ends with the Adler-32 of the raw
// bytes, which a later test damages on purpose.
std::string zlib(const std::string& raw) {
    libdeflate_compressor* c = libdeflate_alloc_compressor(6);
    std::string out(libdeflate_zlib_compress_bound(c, raw.size()), '\0');
    out.resize(libdeflate_zlib_compress(c, raw.data(), raw.size(), out.data(), out.size()));
    libdeflate_free_compressor(c);
    return out;
}

// Picks whichever of left (a), up (b) and upper left (c) lies nearest to a + b - c. The order of
// the tests settles ties: a before b before c. With a = 12, b = 6, c = 10, p is 8 and the
// distances are 4, 2 and 2, so b wins with 6. Another tie order would encode rows that a PNG
// decoder restores wrongly.
uint8_t paethOf(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Rows of samples (`step` bytes a pixel), each filtered with filters[row % size] as a PNG encoder would.
std::string filtered(const std::vector<std::string>& rows, size_t step, const std::vector<uint8_t>& filters) {
    std::string out;
    for (size_t y = 0; y < rows.size(); ++y) {
        const std::string& row = rows[y];
        uint8_t f = filters[y % filters.size()];
        // The filter number leads its row, so a filtered row is one byte longer than its samples.
        out.push_back(char(f));
        for (size_t i = 0; i < row.size(); ++i) {
            // Neighbours come from the unfiltered rows, because a decoder predicts from bytes it
            // has already restored. A neighbour left of the first pixel or above the first row
            // counts as 0, and `step` makes "left" the same channel of the previous pixel.
            int x = uint8_t(row[i]), left = i >= step ? uint8_t(row[i - step]) : 0, up = y > 0 ? uint8_t(rows[y - 1][i]) : 0;
            int upLeft = y > 0 && i >= step ? uint8_t(rows[y - 1][i - step]) : 0;
            // The sum for filter 3 is taken in int, so 200 and 100 average to 150 instead of
            // wrapping at 256 before the division.
            int predicted = f == 1 ? left : f == 2 ? up : f == 3 ? (left + up) / 2 : f == 4 ? paethOf(left, up, upLeft) : 0;
            // The difference is stored modulo 256: sample 5 with prediction 10 gives 251, and the
            // decoder's 251 + 10 = 261 wraps back to 5.
            out.push_back(char(uint8_t(x - predicted)));
        }
    }
    return out;
}

// Builds the 13 bytes of IHDR: two big-endian sizes, then depth, colour type, compression method,
// filter method and interlace. The two method bytes stay 0, the one value PNG defines for each.
// Nothing is checked here, so tests can ask for headers that must be refused.
std::string header(int w, int h, int depth, int colourType, int interlace = 0) {
    std::string d;
    putBig(d, uint32_t(w));
    putBig(d, uint32_t(h));
    d += {char(depth), char(colourType), 0, 0, char(interlace)};
    return d;
}

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

// A test image of w x h: a ramp, two patterns of few values (so the filters' predictions tie often) and a
// clear corner and a half-clear band.
Rgba sourcePixel(int x, int y, int w, int h) {
    // The clear corner is tested first. With h = 9 the half-clear band is row 4.
    uint8_t a = x + y == 0 ? 0 : y == h / 2 ? 128 : 255;
    uint32_t scatter = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u);
    // Red stays below 255 because x is less than w: for w = 23 the last column gives 255 * 22 / 23
    // = 243. Green takes 0, 50, 100 or 150, and blue 0, 100 or 200.
    return {uint8_t(255 * x / w), uint8_t(scatter % 4 * 50), uint8_t(scatter / 4 % 3 * 100), a};
}

// `expected` holds the pixels row by row from the top, the order in which decode() returns them.
struct Fixture {
    std::string file;
    std::vector<Rgba> expected;
};

// The test image as a PNG of `colourType` (0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA), rows in `filters`.
Fixture fixture(int colourType, const std::vector<uint8_t>& filters, int w = 23, int h = 9) {
    Fixture f;
    std::vector<std::string> rows;
    std::string palette, alphas;
    std::vector<Rgba> entries;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            Rgba p = sourcePixel(x, y, w, h);
            // The red ramp serves as the grey level, so column 11 of 23 becomes 255 * 11 / 23 =
            // 121.
            uint8_t grey = p.r;
            // Each case reduces p to what its colour type can store before p goes into `expected`.
            // Types without alpha expect 255, and grey types expect three equal channels, so an
            // exact comparison is fair.
            switch (colourType) {
            case 0: row += char(grey); p = {grey, grey, grey, 255}; break;
            case 2: row += {char(p.r), char(p.g), char(p.b)}; p.a = 255; break;
            case 4: row += {char(grey), char(p.a)}; p = {grey, grey, grey, p.a}; break;
            case 6: row += {char(p.r), char(p.g), char(p.b), char(p.a)}; break;
            case 3: {
                // Keeping the top two bits leaves at most four reds, three greens and three blues.
                // With alphas 255 and 128 and the single clear corner, that is at most 73 entries,
                // so an index fits in one byte.
                p = {uint8_t(p.r & 0xC0), uint8_t(p.g & 0xC0), uint8_t(p.b & 0xC0), p.a};   // few colours
                // For a new colour the search gives entries.size(), which is also the index the
                // colour gets when it is appended, so i is right in both cases.
                size_t i = std::find(entries.begin(), entries.end(), p) - entries.begin();
                if (i == entries.size()) entries.push_back(p);
                row += char(i);
                break;
            }
            }
            f.expected.push_back(p);
        }
        rows.push_back(row);
    }
    // One alpha is written per colour, so tRNS is as long as the palette. For the other colour
    // types `entries` is empty and neither string is used.
    for (const Rgba& e : entries) { palette += {char(e.r), char(e.g), char(e.b)}; alphas += char(e.a); }
    // Bytes per pixel, indexed by colour type. PNG defines no types 1 and 5, so their zeros are
    // placeholders. A palette pixel is one index byte, whatever its colour.
    static const size_t stepOf[] = {1, 0, 3, 1, 2, 0, 4};
    f.file = kSignature + chunk("IHDR", header(w, h, 8, colourType));
    // PNG requires PLTE before tRNS, and both before the image data.
    if (colourType == 3) f.file += chunk("PLTE", palette) + chunk("tRNS", alphas);
    // The explicit length of 24 keeps the zero byte that separates keyword from text: 7 + 1 + 16.
    // Without it the string would end at "Comment".
    f.file += chunk("tEXt", std::string("Comment\0made by the test", 24));   // an ancillary chunk is passed over
    f.file += chunk("IDAT", zlib(filtered(rows, stepOf[colourType], filters))) + chunk("IEND", "");
    return f;
}

// The cast to uint8_t drops the higher channels after each shift. With red at 16, green at 8, blue
// at 0 and alpha at 24, 0x80102030 becomes {16, 32, 48, 128}.
std::vector<Rgba> unpacked(const std::vector<uint32_t>& pixels, const PixelLayout& l) {
    std::vector<Rgba> out;
    for (uint32_t p : pixels) out.push_back({uint8_t(p >> l.red), uint8_t(p >> l.green), uint8_t(p >> l.blue), uint8_t(p >> l.alpha)});
    return out;
}

// Runs both stages: readPng checks the file and finds its parts, then unpackPng inflates and
// unfilters into buffers that the caller supplies. An empty result may come from either stage, so
// a test that cares which one failed calls readPng itself first.
std::optional<std::vector<Rgba>> decode(const std::string& file, const PixelLayout& layout = {}) {
    std::optional<sj::PngImage> png = sj::readPng(file);
    if (!png) return std::nullopt;
    // Both sides are widened before multiplying, so the product is not computed in int.
    std::vector<uint32_t> pixels(size_t(png->width) * size_t(png->height));
    std::vector<uint8_t> scratch(png->filteredBytes());
    sj::Inflater inflater;
    if (!sj::unpackPng(*png, layout, pixels.data(), scratch.data(), inflater)) return std::nullopt;
    return unpacked(pixels, layout);
}

// ---- what the reader reads ----

TEST(PngReader, EveryColourTypeAndRowFilterGivesTheImageItWasMadeFrom) {
    // The single-filter sets also put filters 2, 3 and 4 on the first row, which has no row above.
    // The mixed sets make each row follow one with a different filter, and nine rows go through
    // the five filters almost twice.
    const std::vector<std::vector<uint8_t>> filterSets = {{0}, {1}, {2}, {3}, {4}, {0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}};
    for (int type : {0, 2, 3, 4, 6})
        for (const auto& filters : filterSets) {
            Fixture f = fixture(type, filters);
            std::optional<std::vector<Rgba>> got = decode(f.file);
            ASSERT_TRUE(got) << "colour type " << type << ", first filter " << int(filters[0]);
            EXPECT_EQ(*got, f.expected) << "colour type " << type << ", first filter " << int(filters[0]);
        }
}

TEST(PngReader, PacksIntoTheChannelOrderOfTheTexture) {
    Fixture f = fixture(6, {0, 4});
    // The pixels are unpacked with the same layout they were packed with, so one expected image
    // serves all three orders, and a reader that ignored the layout would return swapped channels.
    for (PixelLayout layout : {PixelLayout{16, 8, 0, 24}, PixelLayout{0, 8, 16, 24}, PixelLayout{24, 16, 8, 0}}) {
        std::optional<std::vector<Rgba>> got = decode(f.file, layout);
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, f.expected) << "red at bit " << layout.red;
    }
}

TEST(PngReader, ATransparentColourClearsOnlyThatColour) {
    // A 3x1 RGB image whose middle pixel is the tRNS colour, and the same as grey.
    std::string rgbRow = {0, char(10), char(20), char(30), char(40), char(50), char(60), char(70), char(80), char(90)};
    // tRNS holds 16-bit big-endian samples even for 8-bit images, so 0, 40, 0, 50, 0, 60 means the
    // colour (40, 50, 60). The matching pixel keeps its colour and loses only its alpha.
    std::string rgb = kSignature + chunk("IHDR", header(3, 1, 8, 2)) + chunk("tRNS", std::string{0, 40, 0, 50, 0, 60}) +
                      chunk("IDAT", zlib(rgbRow)) + chunk("IEND", "");
    EXPECT_EQ(decode(rgb), (std::vector<Rgba>{{10, 20, 30, 255}, {40, 50, 60, 0}, {70, 80, 90, 255}}));
    std::string greyRow = {0, char(5), char(6), char(7)};
    std::string grey = kSignature + chunk("IHDR", header(3, 1, 8, 0)) + chunk("tRNS", std::string{0, 6}) +
                       chunk("IDAT", zlib(greyRow)) + chunk("IEND", "");
    EXPECT_EQ(decode(grey), (std::vector<Rgba>{{5, 5, 5, 255}, {6, 6, 6, 0}, {7, 7, 7, 255}}));
}

TEST(PngReader, AnIndexPastThePaletteIsClearNotARead) {
    std::string row = {0, 0, char(200)};   // index 200 of a one-colour palette
    std::string file = kSignature + chunk("IHDR", header(2, 1, 8, 3)) + chunk("PLTE", std::string{char(255), 0, 0}) +
                       chunk("IDAT", zlib(row)) + chunk("IEND", "");
    // Index 0 is opaque because the file has no tRNS chunk, while the index outside the palette
    // must give zero in all four channels.
    EXPECT_EQ(decode(file), (std::vector<Rgba>{{255, 0, 0, 255}, {0, 0, 0, 0}}));
}

// ---- what it refuses ----

TEST(PngReader, RefusesFilesItCannotTakeOrThatAreDamaged) {
    const std::string good = fixture(3, {0}).file;
    const std::string ihdr = chunk("IHDR", header(4, 2, 8, 6));
    // A row of four RGBA pixels is 1 + 4 * 4 = 17 bytes, so two rows of zeros are clear pixels
    // under filter 0. Signature, `ihdr`, `data` and `end` together make a well-formed file, from
    // which most cases below depart in one respect.
    const std::string data = chunk("IDAT", zlib(std::string(2 * 17, '\0'))), end = chunk("IEND", "");
    std::string badCrc = good;
    // A chunk starts with a 4-byte length and a 4-byte type, so offset 11 is the last byte of the
    // big-endian width. The width turns from 23 to 22 while the stored checksum still belongs to
    // 23.
    badCrc[kSignature.size() + 11] ^= 1;   // the lowest bit of IHDR's width
    struct Case { const char* what; std::string file; };
    // Cutting 20 bytes removes the 12-byte IEND and the last 8 bytes of IDAT. The 8192 x 8192
    // header stands for 8192 * (1 + 4 * 8192) = 268,443,648 filtered bytes.
    const std::vector<Case> cases = {
        {"no signature", good.substr(8)},
        {"a truncated file", good.substr(0, good.size() - 20)},
        {"a header whose checksum does not match", badCrc},
        {"no IEND", kSignature + ihdr + data},
        {"no image data", kSignature + ihdr + end},
        {"a chunk before the header", kSignature + chunk("tEXt", "a") + ihdr + data + end},
        {"two headers", kSignature + ihdr + ihdr + data + end},
        {"16-bit samples", kSignature + chunk("IHDR", header(4, 2, 16, 6)) + data + end},
        {"4-bit palette", kSignature + chunk("IHDR", header(4, 2, 4, 3)) + chunk("PLTE", "abc") + data + end},
        {"interlaced rows", kSignature + chunk("IHDR", header(4, 2, 8, 6, 1)) + data + end},
        {"an unknown colour type", kSignature + chunk("IHDR", header(4, 2, 8, 5)) + data + end},
        {"a palette image without a palette", kSignature + chunk("IHDR", header(4, 2, 8, 3)) + data + end},
        {"more tRNS entries than colours", kSignature + chunk("IHDR", header(4, 2, 8, 3)) + chunk("PLTE", "abc") +
                                               chunk("tRNS", "xy") + data + end},
        {"tRNS on an image with alpha", kSignature + ihdr + chunk("tRNS", std::string(8, '\0')) + data + end},
        {"image data split by another chunk", kSignature + ihdr + data + chunk("tEXt", "a") + data + end},
        {"an unknown critical chunk", kSignature + ihdr + chunk("ZZZZ", "") + data + end},
        {"no width", kSignature + chunk("IHDR", header(0, 2, 8, 6)) + data + end},
        {"a side past the largest", kSignature + chunk("IHDR", header(sj::kMaxPngSide + 1, 1, 8, 6)) + data + end},
        // A header claiming 8192 x 8192 with a few bytes of data cannot be real: nothing is allocated for it.
        {"data far too short for its size", kSignature + chunk("IHDR", header(8192, 8192, 8, 6)) + data + end},
    };
    for (const Case& c : cases) EXPECT_FALSE(sj::readPng(c.file)) << c.what;
}

TEST(PngReader, ADamagedStreamOrRowFailsToUnpack) {
    // Wraps the stream in correct chunks with matching checksums, so a failure has to come from
    // the stream or its rows.
    auto file = [](const std::string& compressed) {
        return kSignature + chunk("IHDR", header(4, 2, 8, 6)) + chunk("IDAT", compressed) + chunk("IEND", "");
    };
    std::string rows(2 * 17, '\0');
    std::string badFilter = rows;
    // Byte 17 is the filter number of the second row, and PNG defines only 0 to 4. The first row
    // stays valid, so the check has to be made on later rows too.
    badFilter[17] = 5;
    std::string badChecksum = zlib(rows);
    badChecksum.back() ^= 1;   // the stream's Adler-32
    struct Case { const char* what; std::string file; };
    // The header calls for 34 bytes, and the first two streams inflate to 17 and 51. The run of
    // 'x' fails the zlib header check: 0x7878 is 30840, which leaves 26 when divided by 31 instead
    // of 0.
    const std::vector<Case> cases = {
        {"one row short", file(zlib(rows.substr(17)))},
        {"a row too many", file(zlib(rows + rows.substr(17)))},
        {"filter type 5", file(zlib(badFilter))},
        {"a stream checksum that does not match", file(badChecksum)},
        {"not a zlib stream", file(std::string(40, 'x'))},
    };
    for (const Case& c : cases) {
        // Without this check, a file refused in the first stage would also make decode() empty,
        // and the case would pass without reaching unpackPng.
        ASSERT_TRUE(sj::readPng(c.file)) << c.what;   // the chunks are fine
        EXPECT_FALSE(decode(c.file)) << c.what;
    }
}

// ---- decoding batches, with SDL_image behind the reader ----

struct SdlImage {
    // SDL_Init(0) starts no subsystem, so no window or display is needed. Tests create this before
    // decoding, so that SDL_image has its PNG support loaded.
    SdlImage() { SDL_Init(0); IMG_Init(IMG_INIT_PNG); }
};

// The reference decoder for the comparison. A file that SDL_image cannot load gives an empty
// vector, which cannot equal the pixels of a decoded image, so the failure shows up in the test.
std::vector<Rgba> sdlImagePixels(const std::string& path) {
    SDL_Surface* read = IMG_Load(path.c_str());
    SDL_Surface* rgba = read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    std::vector<Rgba> out;
    for (int y = 0; rgba && y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            // The pitch is in bytes and may include padding, so the row start is y * pitch / 4 in
            // 32-bit pixels rather than y * w.
            uint32_t p = static_cast<const uint32_t*>(rgba->pixels)[y * rgba->pitch / 4 + x];
            out.push_back({uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
        }
    // SDL_FreeSurface ignores null, so a failed load or conversion needs no separate path.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(read);
    return out;
}

// Unpacks with the default layout, so it suits images decoded as ARGB8888. An image in another
// order has to be unpacked with its own layout.
std::vector<Rgba> pixelsOf(const sj::DecodedImage& image) {
    return unpacked({image.pixels.get(), image.pixels.get() + size_t(image.width) * size_t(image.height)}, {});
}

fs::path writeFile(const std::string& name, const std::string& bytes) {
    fs::path dir = fs::temp_directory_path() / "sj-png-test";
    fs::create_directories(dir);
    // Binary mode keeps newline bytes in the PNG from being translated. The temporary stream
    // closes at the end of the statement, so the file is complete before its path is returned.
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
}

TEST(ImageDecoding, TheBakedImagesDecodeAsSdlImageDecodesThem) {
    SdlImage sdl;
    std::vector<std::string> files;
    for (const sj::ImageSet& set : sj::imageSets)
        for (std::string name : {"pictures/0/piece0", "pictures/0/cien", "pictures/57/all", "pictures/109/preview",
                                 "ui/play", "starpuzzle/cell0"})
            files.push_back(sj::imageFile(SJ_DATA_DIR, set, name).string());
    sj::ImageDecoder decoder;
    // Results come back in the order of the paths, which is what allows images[i] to be matched
    // with files[i].
    std::vector<sj::DecodedImage> images = decoder.decode(files, SDL_PIXELFORMAT_ARGB8888);
    for (size_t i = 0; i < files.size(); ++i) {
        ASSERT_TRUE(images[i]) << files[i];
        EXPECT_EQ(pixelsOf(images[i]), sdlImagePixels(files[i])) << files[i];
    }
}

TEST(ImageDecoding, FilesTheReaderRefusesGoToSdlImageAndMissingOnesComeBackEmpty) {
    SdlImage sdl;
    // 16-bit RGBA: SDL_image reads it (keeping each sample's high byte), the game's reader does not.
    std::string row16 = {0, char(200), 1, char(100), 2, char(50), 3, char(255), char(255)};
    fs::path deep = writeFile("deep.png", kSignature + chunk("IHDR", header(1, 1, 16, 6)) + chunk("IDAT", zlib(row16)) + chunk("IEND", ""));
    std::string damaged = fixture(6, {0}).file;
    // Half the file has lost the end of its chunks, so neither the reader nor SDL_image may
    // produce an image from it.
    damaged.resize(damaged.size() / 2);
    fs::path cut = writeFile("cut.png", damaged);
    fs::path good = writeFile("good.png", fixture(2, {1, 2}).file);
    sj::ImageDecoder decoder;
    // The intact file comes last to show that the failures before it neither stop the batch nor
    // shift its results.
    std::vector<sj::DecodedImage> images =
        decoder.decode({deep.string(), cut.string(), "/nonexistent/image.png", fs::temp_directory_path().string(), good.string()},
                       SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(images[0]);
    EXPECT_EQ(pixelsOf(images[0]), (std::vector<Rgba>{{200, 100, 50, 255}}));
    EXPECT_FALSE(images[1]) << "half a file";
    EXPECT_FALSE(images[2]) << "no file";
    EXPECT_FALSE(images[3]) << "a folder";
    ASSERT_TRUE(images[4]);
    EXPECT_EQ(pixelsOf(images[4]), fixture(2, {1, 2}).expected);
}

TEST(ImageDecoding, DecodesIntoTheRenderersFavouriteFormatWhereItCan) {
    EXPECT_EQ(sj::decodedPixelFormat(SDL_PIXELFORMAT_ARGB8888), uint32_t(SDL_PIXELFORMAT_ARGB8888));
    EXPECT_EQ(sj::decodedPixelFormat(SDL_PIXELFORMAT_ABGR8888), uint32_t(SDL_PIXELFORMAT_ABGR8888));
    // None of these holds four 8-bit channels in a 32-bit pixel, so each falls back to ARGB8888.
    for (uint32_t odd : {SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_ARGB2101010, SDL_PIXELFORMAT_INDEX8, SDL_PIXELFORMAT_RGB24})
        EXPECT_EQ(sj::decodedPixelFormat(odd), uint32_t(SDL_PIXELFORMAT_ARGB8888)) << SDL_GetPixelFormatName(odd);
    // An image decoded into ABGR8888 holds the same colours in the other order.
    SdlImage sdl;
    fs::path file = writeFile("order.png", fixture(6, {3}).file);
    sj::ImageDecoder decoder;
    // The vector that decode() returns is a temporary, so the image is moved out of it before it
    // is destroyed at the end of the statement.
    sj::DecodedImage image = std::move(decoder.decode({file.string()}, SDL_PIXELFORMAT_ABGR8888)[0]);
    ASSERT_TRUE(image);
    EXPECT_EQ(unpacked({image.pixels.get(), image.pixels.get() + size_t(image.width) * size_t(image.height)}, {0, 8, 16, 24}),
              fixture(6, {3}).expected);
}

// ---- the kept threads ----

// Each batch's items are done once, and all of them by the time finish() returns, whichever threads joined in;
// the helpers begin at start(), while the caller is busy elsewhere.
TEST(WorkerPool, EveryItemOfEveryBatchIsDoneOnceByTheTimeItFinishes) {
    sj::WorkerPool pool(3);
    ASSERT_EQ(pool.helpers(), 3u);
    std::atomic<unsigned> threadsSeen{0};
    for (int batch = 0; batch < 200; ++batch) {
        // Batches alternate between one item, where most threads find nothing to do, and 40 items
        // that they share. The counters and `next` live for one pass of the loop and are captured
        // by reference, so finish() must not return while a helper is still in the job.
        std::vector<std::atomic<int>> done(batch % 2 == 0 ? 1 : 40);
        std::atomic<size_t> next{0};
        pool.start([&](unsigned thread) {
            threadsSeen |= 1u << thread;
            // Each next++ hands out an index once, which keeps two threads off the same item. A
            // thread stops at its first index past the end, so `next` ends above the item count.
            for (size_t i = next++; i < done.size(); i = next++) {
                std::this_thread::sleep_for(std::chrono::microseconds(20));   // an item takes a while, as an image does
                ++done[i];
            }
        });
        pool.finish();
        for (size_t i = 0; i < done.size(); ++i) ASSERT_EQ(done[i].load(), 1) << "batch " << batch << ", item " << i;
    }
    // Each thread sets the bit of its number. Bit 0 alone gives 1, so a larger value needs a
    // helper, and numbers 0 to 3 together give 15.
    EXPECT_GT(threadsSeen.load(), 1u) << "the helpers never took part";
    EXPECT_LT(threadsSeen.load(), 16u);
}

TEST(WorkerPool, HelpersWorkWhileTheCallerDoesSomethingElse) {
    sj::WorkerPool pool(1);
    std::atomic<bool> helped{false};
    // The test on the number keeps a run of the job as thread 0 from counting as help.
    pool.start([&](unsigned thread) { if (thread == 1) helped = true; });
    // The caller's own work: here, waiting (at most five seconds) until the helper has run its share.
    for (int i = 0; i < 5000 && !helped; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(helped) << "the helper did not begin before finish()";
    // `helped` is declared after the pool and so is destroyed before it. The job must be over by
    // then, because it holds a reference to the flag.
    pool.finish();
}

} // namespace
