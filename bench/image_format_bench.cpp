// PNG against QOI for a picture change's images: the baby level's five pieces, shadow and preview from the
// 1080-pixel set, decoded with SDL_image and uploaded to a software renderer's textures, one by one (as the web
// build decodes) and as the game's batch on its threads. The QOI copies are encoded from the PNGs first.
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
#include "platform/image_decode.h"
#include "platform/image_set.h"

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

// Decodes and uploads one picture's images per iteration (the pictures in turn, so no file stays in a cache
// of the decoder); range(0): 0 PNG, 1 QOI; range(1): 0 one by one, 1 as one batch on the game's threads.
void DecodeAndUpload(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    constexpr int kPictures = 20;
    static const Files files = filesOf(kPictures);
    const std::vector<std::string>& all = state.range(0) == 0 ? files.png : files.qoi;
    const size_t perPicture = all.size() / kPictures;
    size_t picture = 0;
    std::vector<double> us;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        std::vector<std::string> batch(all.begin() + long(picture * perPicture), all.begin() + long((picture + 1) * perPicture));
        picture = (picture + 1) % kPictures;
        std::vector<sj::SurfacePtr> surfaces;
        if (state.range(1) == 1) surfaces = sj::decodeImages(batch, SDL_PIXELFORMAT_ARGB8888);
        else
            for (const std::string& file : batch) surfaces.push_back(std::move(sj::decodeImages({file}, SDL_PIXELFORMAT_ARGB8888)[0]));
        for (const sj::SurfacePtr& s : surfaces) SDL_DestroyTexture(SDL_CreateTextureFromSurface(renderer, s.get()));
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["kib_a_picture"] = (state.range(0) == 0 ? files.pngBytes : files.qoiBytes) / kPictures / 1024;
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}
BENCHMARK(DecodeAndUpload)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"qoi", "batch"})->Iterations(400)
    ->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
