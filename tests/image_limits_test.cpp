// Images that would take more memory than a picture may, or that cannot be read at all: each is refused
// before anything is allocated for it, with one line, and the game goes on without it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "platform/internal/image_decode.h"
#include "platform/internal/image_header.h"
#include "platform/internal/image_set.h"
#include "support/edited_data.h"
#include "support/game.h"
#include "support/log_watch.h"
#include "support/png_chunks.h"

namespace {

namespace fs = std::filesystem;
using sj::test::TempDir;

using sj::test::putBig;
const auto chunk = sj::test::pngChunk;

// A whole, valid PNG of w x h whose every sample is zero: rows of `channels` samples of `depth` bits, so a
// file of a few MB declares an image of up to gigabytes that a decoder would really write.
std::string zeroPng(uint32_t w, uint32_t h, int depth, int colourType, int channels) {
    const size_t raw = size_t(h) * (1 + size_t(w) * size_t(channels) * size_t(depth) / 8);
    // calloc's pages stay the kernel's shared zero page until written: the test does not hold the image either.
    std::unique_ptr<char, decltype(&std::free)> zeros(static_cast<char*>(std::calloc(raw, 1)), &std::free);
    libdeflate_compressor* c = libdeflate_alloc_compressor(1);
    std::string deflated(libdeflate_zlib_compress_bound(c, raw), '\0');
    deflated.resize(libdeflate_zlib_compress(c, zeros.get(), raw, deflated.data(), deflated.size()));
    libdeflate_free_compressor(c);
    std::string head;
    putBig(head, w);
    putBig(head, h);
    head += {char(depth), char(colourType), 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", head) + chunk("IDAT", deflated) + chunk("IEND", "");
}

std::string jpegHead(uint32_t w, uint32_t h) {
    // Start of image, an APP0 segment to pass over, then a baseline frame header: precision, height, width.
    std::string app0 = {char(0xFF), char(0xE0), 0, 6, 'J', 'F', 'I', 'F'};
    std::string frame = {char(0xFF), char(0xC0), 0, 11, 8, char(h >> 8), char(h), char(w >> 8), char(w), 1, 1, 0x11, 0};
    return std::string{char(0xFF), char(0xD8)} + app0 + frame;
}

fs::path writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

// ---- what a header declares ----

TEST(ImageHeader, ReadsThePngAndJpegSizeAndNothingElse) {
    std::optional<sj::ImageHeader> png = sj::readImageHeader(zeroPng(300, 20, 8, 6, 4));
    ASSERT_TRUE(png);
    EXPECT_STREQ(png->format, "PNG");
    EXPECT_EQ(png->width, 300u);
    EXPECT_EQ(png->height, 20u);
    std::optional<sj::ImageHeader> jpeg = sj::readImageHeader(jpegHead(40000, 513));
    ASSERT_TRUE(jpeg);
    EXPECT_STREQ(jpeg->format, "JPG");
    EXPECT_EQ(jpeg->width, 40000u);
    EXPECT_EQ(jpeg->height, 513u);
    std::string cutFrame = jpegHead(10, 10).substr(0, 16);
    for (const std::string& other : {std::string("GIF89a\x10\x00\x10\x00", 10), std::string("BM"), cutFrame,
                                     zeroPng(5, 5, 8, 0, 1).substr(0, 20), std::string()})
        EXPECT_FALSE(sj::readImageHeader(other)) << other.size() << " bytes";
}

// ---- a batch under limits ----

TEST(ImageLimits, APictureTooLargeIsRefusedAndOnePastTheBatchWaitsForALaterOne) {
    TempDir dir;
    // Limits of 100 pixels an image and 1600 bytes (400 pixels) a batch.
    sj::ImageDecoder decoder({.mostPixels = 100, .batchPixelBytes = 1600});
    fs::path fifo = dir.path() / "pipe.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        fs::path file;
        bool decoded, deferred;
        std::string refused;
    };
    const std::vector<Case> cases = {
        {writeFile(dir.path() / "10x10.png", zeroPng(10, 10, 8, 6, 4)), true, false, ""},
        {writeFile(dir.path() / "11x10.png", zeroPng(11, 10, 8, 2, 3)), false, false, "declares 11x10 pixels, past the limit of 100 pixels an image"},
        {writeFile(dir.path() / "deep.png", zeroPng(16000, 16000, 16, 0, 1)), false, false, "declares 16000x16000 pixels"},
        {writeFile(dir.path() / "photo.jpg", jpegHead(8192, 8192)), false, false, "declares 8192x8192 pixels"},
        {fifo, false, false, "not a regular file"},
        {writeFile(dir.path() / "odd.gif", "GIF89a"), false, false, "not a PNG or JPEG image"},
        {writeFile(dir.path() / "empty.png", zeroPng(0, 5, 8, 6, 4)), false, false, "declares an empty image"},
        {writeFile(dir.path() / "a.png", zeroPng(10, 10, 8, 0, 1)), true, false, ""},
        {writeFile(dir.path() / "b.png", zeroPng(10, 10, 8, 4, 2)), true, false, ""},
        {writeFile(dir.path() / "c.png", zeroPng(10, 10, 8, 6, 4)), true, false, ""},
        {writeFile(dir.path() / "d.png", zeroPng(10, 10, 8, 6, 4)), false, true, ""},   // the batch is full
        {writeFile(dir.path() / "e.png", zeroPng(1, 1, 8, 6, 4)), false, true, ""},
    };
    std::vector<std::string> files;
    for (const Case& c : cases) files.push_back(c.file.string());
    std::vector<sj::DecodedImage> images = decoder.decode(files, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(images.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].file.filename().string());
        EXPECT_EQ(bool(images[i]), cases[i].decoded);
        EXPECT_EQ(images[i].deferred, cases[i].deferred);
        if (cases[i].refused.empty()) {
            EXPECT_EQ(images[i].refused, "");
        } else {
            EXPECT_EQ(images[i].refused.substr(0, cases[i].refused.size()), cases[i].refused);
        }
    }
    // A later batch takes what waited; alone in a batch, an image as large as the whole batch still fits.
    std::vector<sj::DecodedImage> later = decoder.decode({cases[10].file.string(), cases[11].file.string()}, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_TRUE(later[0] && later[1]);
    sj::ImageDecoder oneFills({.mostPixels = 100, .batchPixelBytes = 10});
    EXPECT_TRUE(oneFills.decode({cases[0].file.string()}, SDL_PIXELFORMAT_ARGB8888)[0]);
}

// ---- the game with such an image in place of a piece ----

struct GameResult {
    std::string out;
    long peakKb = 0;
    bool exited = false;
};

// Runs the game binary in a hidden window and gives its output and peak resident memory.
GameResult runMeasured(const std::string& args, const fs::path& outFile) {
    GameResult r;
    pid_t pid = fork();
    if (pid == 0) {
        std::string command = "exec env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(SJ_GAME_BINARY) +
                              " " + args + " >" + outFile.string() + " 2>&1";
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    r.peakKb = usage.ru_maxrss;
    std::ifstream in(outFile);
    std::stringstream text;
    text << in.rdbuf();
    r.out = text.str();
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) sj::test::watchLine(line);
    return r;
}

struct Hostile {
    const char* name;
    std::function<void(const fs::path&)> put;   // puts the hostile file at the path
};

class HostilePiece : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostilePiece, TheGameSceneDrawsSoonWithoutItInLittleMemoryAndSaysSoOnce) {
    const Hostile& h = GetParam();
    using Folders = std::map<std::string, sj::test::EditedData::Edit>;
    sj::test::EditedData data(Folders{{"images-1080/pictures/0/", nullptr}, {"images-1600/pictures/0/", nullptr}});
    for (const sj::ImageSet& set : sj::imageSets) {
        fs::path piece = sj::imageFile(data.path(), set, "pictures/0/piece0");
        fs::remove(piece);
        h.put(piece);
    }
    sj::test::expectLog("Missing image \"pictures/0/piece0\"");
    TempDir user;
    GameResult r = runMeasured("--assets " + data.path().string() + " --data-dir " + user.path().string() +
                               " --scene gra --quit-after 0.5 --renderer software --size 1280x720",
                               user.path() / "out.txt");
    ASSERT_TRUE(r.exited) << r.out;
    const std::string firstFrame = "first frame drawn after ";
    size_t at = r.out.find(firstFrame);
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_LT(std::stol(r.out.substr(at + firstFrame.size())), 2000) << r.out;
    std::istringstream out(r.out);
    size_t lines = 0;
    for (std::string line; std::getline(out, line);) lines += line.find("pictures/0/piece0") != std::string::npos;
    EXPECT_EQ(lines, 1u) << r.out;
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(r.peakKb, 200 * 1024) << "peak resident memory in kB";
    std::printf("peak resident memory %ld kB\n", r.peakKb);
#endif
}

INSTANTIATE_TEST_SUITE_P(Images, HostilePiece, ::testing::Values(
    Hostile{"deep16000", [](const fs::path& p) { writeFile(p, zeroPng(16000, 16000, 16, 0, 1)); }},
    Hostile{"rgba8192", [](const fs::path& p) { writeFile(p, zeroPng(8192, 8192, 8, 6, 4)); }},
    Hostile{"fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }}),
    [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

} // namespace
