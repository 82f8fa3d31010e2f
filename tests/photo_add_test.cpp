// Adding the family's own photos: a JPEG carrying GPS and a PNG carrying text are added and kept as PNG files
// without any of it; files that are not photos, are damaged or too large are refused with one line and exit 2,
// keeping nothing; the 31st photo is refused naming the oldest; removing one leaves no file of it.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include "common/names.h"
#include "pictures/PhotoLibrary.h"
#include "platform/photos.h"
#include "support/game.h"
#include "support/png_chunks.h"

namespace fs = std::filesystem;
using namespace sj::test;

namespace {

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// A photo-like surface: soft gradients with a detailed patch, so the cut has cells of more and less detail.
SDL_Surface* scene(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* p = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* o = p + size_t(y) * size_t(s->pitch) + size_t(x) * 4;
            const bool busy = x > w * 3 / 5 && ((x / 7 + y / 7) % 2 == 0);
            o[0] = uint8_t(busy ? 250 : 60 + 120 * x / w);
            o[1] = uint8_t(busy ? 20 : 90 + 100 * y / h);
            o[2] = uint8_t(busy ? 30 : 200);
            o[3] = 255;
        }
    return s;
}

// The surface saved by SDL_image as a JPEG or a PNG file's bytes (the surface is freed).
std::string saved(SDL_Surface* s, bool jpeg) {
    TempDir dir;
    fs::path file = dir.path() / (jpeg ? "a.jpg" : "a.png");
    if (jpeg) IMG_SaveJPG(s, file.c_str(), 90);
    else IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    return readAll(file);
}

void le16(std::string& o, uint16_t v) { o.push_back(char(v & 0xFF)); o.push_back(char(v >> 8)); }
void le32(std::string& o, uint32_t v) { le16(o, uint16_t(v & 0xFFFF)); le16(o, uint16_t(v >> 16)); }

// An APP1 segment around a little-endian TIFF block, as a camera writes its Exif.
std::string app1Exif(const std::string& tiff) {
    std::string body = std::string("Exif\0\0", 6) + tiff;
    std::string app1 = "\xFF\xE1";
    app1.push_back(char((body.size() + 2) >> 8));
    app1.push_back(char((body.size() + 2) & 0xFF));
    return app1 + body;
}

std::string withSegment(const std::string& jpeg, const std::string& segment) { return jpeg.substr(0, 2) + segment + jpeg.substr(2); }

// An Exif block holding a GPS position (52.2297 N).
std::string exifWithGps() {
    std::string tiff = "II*";
    tiff += '\0';
    le32(tiff, 8);                                     // IFD0 at 8
    le16(tiff, 1);                                     // one entry: the GPS IFD's offset
    le16(tiff, 0x8825); le16(tiff, 4); le32(tiff, 1); le32(tiff, 26);
    le32(tiff, 0);                                     // no next IFD; the GPS IFD follows at 26
    le16(tiff, 2);
    le16(tiff, 1); le16(tiff, 2); le32(tiff, 2); tiff += std::string("N\0\0\0", 4);   // GPSLatitudeRef "N"
    le16(tiff, 2); le16(tiff, 5); le32(tiff, 3); le32(tiff, 26 + 2 + 24 + 4);        // GPSLatitude, 3 rationals
    le32(tiff, 0);
    for (uint32_t v : {52u, 1u, 13u, 1u, 4692u, 100u}) le32(tiff, v);
    return app1Exif(tiff);
}

// An Exif block saying how the camera was turned (tag 0x0112).
std::string exifWithOrientation(uint16_t orientation) {
    std::string tiff = "II*";
    tiff += '\0';
    le32(tiff, 8);
    le16(tiff, 1);
    le16(tiff, 0x0112); le16(tiff, 3); le32(tiff, 1); le16(tiff, orientation); le16(tiff, 0);
    le32(tiff, 0);
    return app1Exif(tiff);
}

std::string jpegWithGps(int w, int h) { return withSegment(saved(scene(w, h), true), exifWithGps()); }

std::string pngWithText(int w, int h) {
    std::string png = saved(scene(w, h), false);
    return png.substr(0, 33) + pngChunk("tEXt", std::string("Comment\0taken at home, 52.2297 N", 33)) + png.substr(33);
}

// Every chunk type of a PNG file, in order; empty when it is no PNG.
std::vector<std::string> chunkTypes(const std::string& png) {
    std::vector<std::string> types;
    if (png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return types;
    for (size_t at = 8; at + 8 <= png.size();) {
        uint32_t length = uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 | uint32_t(uint8_t(png[at + 2])) << 8 | uint8_t(png[at + 3]);
        types.push_back(png.substr(at + 4, 4));
        at += 12 + length;
    }
    return types;
}

std::vector<fs::path> filesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file()) files.push_back(it->path());
    return files;
}

// The game binary adding `file` to the player's folder `player`.
GameRun addWithBinary(const fs::path& player, const fs::path& file) {
    return runGameBinary("--add-photo '" + file.string() + "' --data-dir '" + player.string() + "' --assets '" SJ_DATA_DIR "'");
}

long largestChildKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

size_t lineCount(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }

} // namespace

TEST(PhotoAdd, AJpegWithGpsAndAPngWithTextAreKeptAsPlainPngsInThePlayersFolder) {
    TempDir player, source;
    struct Case { const char* file; std::string bytes; };
    const Case cases[] = {{"family.jpg", jpegWithGps(1600, 1200)}, {"pet.png", pngWithText(900, 900)}};
    for (const Case& c : cases) writeAll(source.path() / c.file, c.bytes);
    ASSERT_NE(cases[0].bytes.find("Exif"), std::string::npos);
    int expectedId = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GameRun run = addWithBinary(player.path(), source.path() / c.file);
        EXPECT_EQ(run.code, 0) << run.out;
        EXPECT_EQ(lineCount(run.out), 1u) << run.out;
        EXPECT_NE(run.out.find("photo " + std::to_string(expectedId)), std::string::npos) << run.out;
        const fs::path kept = player.path() / "photos" / std::to_string(expectedId);
        ASSERT_TRUE(fs::is_regular_file(kept / "board.json"));
        for (const char* set : {"images-1080", "images-1600"})
            for (std::string leaf : {"piece0", "piece9", "all", "cien", "preview", "album"})
                EXPECT_GT(pngSize(kept / set / (leaf + ".png")).first, 0u) << set << "/" << leaf;
        ++expectedId;
    }
    std::vector<fs::path> files = filesUnder(player.path() / "photos");
    EXPECT_GT(files.size(), 50u);
    for (const fs::path& file : files) {
        const std::string bytes = readAll(file);
        EXPECT_EQ(bytes.find("Exif"), std::string::npos) << file;
        EXPECT_EQ(bytes.find("52.2297"), std::string::npos) << file;
        EXPECT_EQ(bytes.find(".jpg"), std::string::npos) << file;   // nothing of the offered file's name
        if (file.extension() != ".png") continue;
        EXPECT_EQ(chunkTypes(bytes), (std::vector<std::string>{"IHDR", "IDAT", "IEND"})) << file;
    }
    sj::test::Game game({.scene = "", .playerDir = player.path()});
    EXPECT_EQ(photos::kept(game.engine()), (std::vector<int>{1, 2}));   // found again from the folder
}

TEST(PhotoAdd, ATwelveMegapixelJpegIsReadyWithinTwoSeconds) {
    TempDir player, source;
    writeAll(source.path() / "big.jpg", jpegWithGps(4000, 3000));
    auto began = std::chrono::steady_clock::now();
    GameRun run = addWithBinary(player.path(), source.path() / "big.jpg");
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_EQ(run.code, 0) << run.out;
#if !defined(__SANITIZE_ADDRESS__)   // the time is the optimised build's; a sanitizer's is several times as long
    EXPECT_LT(seconds, 2.0);
#endif
    std::printf("a 12-megapixel JPEG added in %.2f s\n", seconds);
}

TEST(PhotoAdd, WhatIsNoPhotoOrTooLargeIsRefusedWithOneLineAndNothingKept) {
    TempDir player, source;
    const std::string jpeg = saved(scene(640, 480), true);
    std::string hugeJpeg = jpeg, hugePng = saved(scene(64, 64), false);
    // The frame header's size: 10000 x 10000, 100 megapixels; the PNG's IHDR: 20000 x 20000.
    size_t sof = hugeJpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    hugeJpeg.replace(sof + 5, 4, "\x27\x10\x27\x10");
    hugePng.replace(16, 8, std::string("\x00\x00\x4E\x20\x00\x00\x4E\x20", 8));
    struct Case { const char* file; std::string bytes; const char* why; };
    const Case cases[] = {
        {"empty.jpg", "", "is empty"},
        {"notes.jpg", "Shopping: milk, bread\n", "not a JPEG, PNG or WebP"},
        {"cut.jpg", jpeg.substr(0, jpeg.size() / 2), "damaged"},
        {"scrambled.png", saved(scene(64, 64), false).replace(60, 40, std::string(40, 'x')), "damaged"},
        {"huge.jpg", hugeJpeg, "10000x10000"},
        {"huge.png", hugePng, "20000x20000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeAll(source.path() / c.file, c.bytes);
        auto began = std::chrono::steady_clock::now();
        GameRun run = addWithBinary(player.path(), source.path() / c.file);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(), 2.0);
        EXPECT_EQ(run.code, 2) << run.out;
        EXPECT_EQ(lineCount(run.out), 1u) << run.out;
        EXPECT_NE(run.out.find(c.why), std::string::npos) << run.out;
        EXPECT_TRUE(filesUnder(player.path() / "photos").empty());
    }
    EXPECT_LT(largestChildKilobytes(), 200 * 1024);
}

TEST(PhotoAdd, TheThirtyFirstPhotoIsRefusedNamingTheOldest) {
    TempDir player, source;
    writeAll(source.path() / "a.jpg", jpegWithGps(320, 240));
    {
        sj::test::Game game({.scene = "", .playerDir = player.path()});
        ASSERT_TRUE(sj::addPhoto(game.engine(), source.path() / "a.jpg").added());
        for (int id = 2; id <= counts::mostPhotos; ++id)   // the others as the folder would hold them after a while
            fs::copy(player.path() / "photos/1", player.path() / "photos" / std::to_string(id), fs::copy_options::recursive);
        photos::remove(game.engine(), 1);
        ASSERT_TRUE(sj::addPhoto(game.engine(), source.path() / "a.jpg").added());   // 31, in the room photo 1 left
    }
    const size_t before = filesUnder(player.path()).size();
    GameRun run = addWithBinary(player.path(), source.path() / "a.jpg");
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_EQ(lineCount(run.out), 1u) << run.out;
    EXPECT_NE(run.out.find("the oldest is photo 2,"), std::string::npos) << run.out;
    EXPECT_EQ(filesUnder(player.path()).size(), before);
}

TEST(PhotoAdd, RemovingAPhotoDeletesEveryFileMadeFromItAndItsMark) {
    TempDir player, source;
    writeAll(source.path() / "a.png", pngWithText(400, 300));
    sj::test::Game game({.scene = "", .playerDir = player.path()});
    sj::PhotoAdded first = sj::addPhoto(game.engine(), source.path() / "a.png");
    sj::PhotoAdded second = sj::addPhoto(game.engine(), source.path() / "a.png");
    ASSERT_TRUE(first.added() && second.added());
    game.prefs().setInt(keys::finishedPhoto(first.id), 1);
    game.prefs().setInt(keys::finishedPhoto(second.id), 1);
    photos::remove(game.engine(), first.id);
    EXPECT_FALSE(fs::exists(player.path() / "photos" / std::to_string(first.id)));
    for (const fs::path& file : filesUnder(player.path() / "photos"))
        EXPECT_EQ(file.lexically_relative(player.path() / "photos").begin()->string(), std::to_string(second.id)) << file;
    EXPECT_FALSE(game.prefs().has(keys::finishedPhoto(first.id)));
    EXPECT_TRUE(game.prefs().has(keys::finishedPhoto(second.id)));
    EXPECT_EQ(photos::kept(game.engine()), std::vector<int>{second.id});
}

// A photo taken with the camera turned a quarter clockwise stands upright: its busy right part is at the bottom.
TEST(PhotoAdd, ACameraTurnedPhotoIsReadAsItWasTaken) {
    const std::string stored = saved(scene(300, 200), true);   // the busy checks fill the right two fifths
    struct Case { uint16_t orientation; int width, height; int busyX, busyY, calmX, calmY; };
    for (Case c : {Case{1, 300, 200, 280, 100, 20, 100}, Case{6, 200, 300, 100, 280, 100, 20}, Case{8, 200, 300, 100, 20, 100, 280},
                   Case{3, 300, 200, 20, 100, 280, 100}}) {
        SCOPED_TRACE(c.orientation);
        sj::PhotoRead read = sj::decodePhoto(withSegment(stored, exifWithOrientation(c.orientation)));
        ASSERT_TRUE(read.image) << read.refused;
        EXPECT_EQ(read.image->width, c.width);
        EXPECT_EQ(read.image->height, c.height);
        auto spread = [&](int cx, int cy) {   // how far red and green lie apart around a point: large on the checks
            int most = 0;
            for (int d = -8; d <= 8; ++d) {
                const uint8_t* p = read.image->at(cx + d, cy);
                most = std::max(most, std::abs(int(p[0]) - int(p[1])));
            }
            return most;
        };
        EXPECT_GT(spread(c.busyX, c.busyY), 150);
        EXPECT_LT(spread(c.calmX, c.calmY), 100);
    }
}
