// Decoders for a picture change's images: the baby level's five pieces, shadow and preview from the 1080-pixel
// set, decoded and uploaded to a software renderer's textures. The game's PNG reader one by one and as the
// game's batch on its threads, against SDL_image on the same PNGs (the web build's path) and on QOI copies
// encoded from them.
#define QOI_IMPLEMENTATION
#include <qoi.h>
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "platform/internal/image_decode.h"
#include "platform/internal/image_set.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> pictureImages(int picture) {
    std::vector<std::string> names = {"cien", "preview"};
    for (int k = 0; k < 5; ++k) names.push_back("piece" + std::to_string(k));
    for (std::string& n : names) n = "pictures/" + std::to_string(picture) + "/" + n;
    return names;
}

// The QOI file beside a temporary copy: the PNG decoded to RGBA and encoded losslessly.
std::string qoiCopy(const fs::path& png, const fs::path& dir, const std::string& name) {
    fs::path out = dir / (name + ".qoi");
    fs::create_directories(out.parent_path());
    SDL_Surface* read = IMG_Load(png.string().c_str());
    SDL_Surface* rgba = read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rgba) {
        qoi_desc desc{static_cast<unsigned>(rgba->w), static_cast<unsigned>(rgba->h), 4, QOI_SRGB};
        int bytes = 0;
        void* encoded = qoi_encode(rgba->pixels, &desc, &bytes);
        std::ofstream(out, std::ios::binary).write(static_cast<const char*>(encoded), bytes);
        std::free(encoded);
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(read);
    return out.string();
}

struct Files {
    std::vector<std::string> png, qoi;
    double pngBytes = 0, qoiBytes = 0;
};

Files filesOf(int pictures) {
    Files f;
    const sj::ImageSet& set = sj::imageSets.front();
    fs::path dir = fs::temp_directory_path() / "sj-format-bench";
    for (int p = 0; p < pictures; ++p)
        for (const std::string& name : pictureImages(p)) {
            f.png.push_back(sj::imageFile(SJ_DATA_DIR, set, name).string());
            f.qoi.push_back(qoiCopy(f.png.back(), dir, name));
            f.pngBytes += double(fs::file_size(f.png.back()));
            f.qoiBytes += double(fs::file_size(f.qoi.back()));
        }
    return f;
}

struct Screen {
    SDL_Window* window;
    SDL_Renderer* renderer;
    Screen() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_Init(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    ~Screen() {
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
};

constexpr int kPictures = 20;
const Files& benchFiles() {
    static const Files files = filesOf(kPictures);
    return files;
}

// Runs `decodeAndUpload(batch)` once per iteration on one picture's files (the pictures in turn, so no file
// stays in a cache of the decoder) and reports the median.
template <class Work> void timePictures(benchmark::State& state, const std::vector<std::string>& all, double bytes, Work&& decodeAndUpload) {
    const size_t perPicture = all.size() / kPictures;
    size_t picture = 0;
    std::vector<double> us;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        std::vector<std::string> batch(all.begin() + long(picture * perPicture), all.begin() + long((picture + 1) * perPicture));
        picture = (picture + 1) % kPictures;
        decodeAndUpload(batch);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["kib_a_picture"] = bytes / kPictures / 1024;
}

// The game's decoding: range(0) 0 one file at a time, 1 the picture's files as one batch on its threads.
void GameDecoder(benchmark::State& state) {
    Screen screen;
    sj::ImageDecoder decoder;
    const Files& files = benchFiles();
    timePictures(state, files.png, files.pngBytes, [&](const std::vector<std::string>& batch) {
        std::vector<sj::DecodedImage> images;
        if (state.range(0) == 1) images = decoder.decode(batch, SDL_PIXELFORMAT_ARGB8888);
        else
            for (const std::string& file : batch) images.push_back(std::move(decoder.decode({file}, SDL_PIXELFORMAT_ARGB8888)[0]));
        for (const sj::DecodedImage& image : images) {
            SDL_Texture* t = SDL_CreateTexture(screen.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
            SDL_UpdateTexture(t, nullptr, image.pixels.get(), image.width * 4);
            SDL_DestroyTexture(t);
        }
    });
}
BENCHMARK(GameDecoder)->Arg(0)->Arg(1)->ArgName("batch")->Iterations(400)->Unit(benchmark::kMicrosecond)->UseRealTime();

// SDL_image, one file at a time: range(0) 0 the PNGs, 1 their QOI copies.
void SdlImage(benchmark::State& state) {
    Screen screen;
    const Files& files = benchFiles();
    bool qoi = state.range(0) == 1;
    timePictures(state, qoi ? files.qoi : files.png, qoi ? files.qoiBytes : files.pngBytes, [&](const std::vector<std::string>& batch) {
        for (const std::string& file : batch) {
            SDL_Surface* read = IMG_Load(file.c_str());
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_DestroyTexture(SDL_CreateTextureFromSurface(screen.renderer, converted));
            SDL_FreeSurface(converted);
            SDL_FreeSurface(read);
        }
    });
}
BENCHMARK(SdlImage)->Arg(0)->Arg(1)->ArgName("qoi")->Iterations(400)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
