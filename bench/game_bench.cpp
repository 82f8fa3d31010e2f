// Game scene timings: one picture change through the browser (retire, template, clone and set-up, preview,
// 128-tile pattern, store write) and one frame of play with ten pieces, one held, and the star shower.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>
#include "pictures/PictureBrowser.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/internal/renderer.h"
#include "platform/store.h"
#include "platform/view.h"
#include "platform/world.h"

namespace {
constexpr double frameTime = 1.0 / 60.0;

// With a display (bench/frame.sh runs these under Xvfb) the drawn benchmarks use a real window, as a player
// sees the game; without one they draw into SDL's offscreen window with the software renderer.
bool realWindow() { return std::getenv("DISPLAY") != nullptr; }

sj::EngineOptions options(const std::filesystem::path& store, bool render, sj::RendererKind kind = sj::RendererKind::Software,
                          int width = 1280, int height = 720) {
    if (!realWindow()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    sj::setLogQuiet(true);
    sj::EngineOptions o;
    o.headless = !realWindow();
    o.width = width;
    o.height = height;
    o.renderer = kind;
    o.dataDir = SJ_DATA_DIR;
    o.storeFile = store;
    o.seed = 7;
    o.render = render;
    return o;
}

std::filesystem::path benchStore() {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "sj-game-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir / "prefs.sqlite";
}

void reportSamples(benchmark::State& state, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["slowest_us"] = us.back();
    state.counters["samples"] = static_cast<double>(us.size());
}

// Each iteration is one change of picture. Without a renderer (range 0) the change alone is timed, and the
// frame after it (which removes the retired board and its tiles) apart, as the end-of-frame cost. With one
// (range 1) the change is timed as a player meets it: the change, the end of its frame and the drawing of
// the new picture, its textures decoded and uploaded.
void PictureChange(benchmark::State& state) {
    bool drawn = state.range(0) == 1;
    sj::Engine engine(options(benchStore(), drawn));
    engine.world().loadSceneNow("gra");
    engine.frame(frameTime);
    if (drawn) engine.draw();
    std::vector<double> change, removal;
    using clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto t0 = clock::now();
        PictureBrowser::current().nextPicture();
        auto t1 = clock::now();
        engine.frame(frameTime);
        if (drawn) engine.draw();
        auto t2 = clock::now();
        change.push_back(std::chrono::duration<double, std::micro>((drawn ? t2 : t1) - t0).count());
        removal.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        state.SetIterationTime(change.back() / 1e6);
    }
    reportSamples(state, change);
    std::sort(removal.begin(), removal.end());
    state.counters["next_frame_median_us"] = removal[removal.size() / 2];
}
BENCHMARK(PictureChange)->Arg(0)->Arg(1)->ArgName("drawn")->UseManualTime()->Iterations(330)->Unit(benchmark::kMicrosecond);

// A picture change with the new picture's textures decoded and uploaded but no frame drawn: what the change
// costs before drawing, in a window of the given pixel height (which picks the density set).
void PictureChangeLoaded(benchmark::State& state) {
    sj::EngineOptions o = options(benchStore(), true);
    o.height = static_cast<int>(state.range(0));
    o.width = o.height * 16 / 9;
    sj::Engine engine(o);
    engine.world().loadSceneNow("gra");
    engine.frame(frameTime);
    engine.draw();   // the buttons and the first picture, as the scene's first frame loads them
    std::vector<double> change;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        PictureBrowser::current().nextPicture();
        for (sj::SceneObject* shown : engine.world().objects())
            if (shown->sprite() && shown->sprite()->enabled && shown->activeInHierarchy()) engine.renderer()->spriteSize(*shown);
        auto t1 = std::chrono::steady_clock::now();
        engine.frame(frameTime);
        change.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    reportSamples(state, change);
}
BENCHMARK(PictureChangeLoaded)->Arg(720)->Arg(1080)->Arg(1600)->ArgName("height")->UseManualTime()->Iterations(330)
    ->Unit(benchmark::kMicrosecond);

// A board at the kid level with one piece held under a moving pointer and the whole star group flying.
struct PlayScene {
    explicit PlayScene(sj::EngineOptions o) : engine(std::move(o)) {
        engine.prefs().setInt("lpPiecesPuzzleNew", 10);
        engine.world().loadSceneNow("gra");
        engine.frame(frameTime);
        engine.world().findAny("starsGroup")->setActive(true);
        start = engine.view().worldToScreen(engine.world().find("piece0")->position().xy());
        engine.input().pressAt(start);
        engine.frame(frameTime);
    }
    void frame(int i) {
        engine.input().moveTo(start + sj::Vec2{float(i % 200), float(i % 120)});
        engine.frame(frameTime);
        // Keep the shower falling through the view: restart it every six seconds of game time.
        if (i % 360 == 359) {
            engine.world().findAny("starsGroup")->setActive(false);
            engine.world().findAny("starsGroup")->setActive(true);
        }
    }
    sj::Engine engine;
    sj::Vec2 start;
};

void PlayFrame(benchmark::State& state) {
    PlayScene scene(options(benchStore(), false));
    std::vector<double> us;
    int i = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        scene.frame(i++);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    reportSamples(state, us);
}
BENCHMARK(PlayFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Drawing and presenting that frame; arguments: the renderer (0 software, 1 accelerated), width, height.
void PlayFrameDrawing(benchmark::State& state) {
    auto kind = state.range(0) == 1 ? sj::RendererKind::Accelerated : sj::RendererKind::Software;
    if (kind == sj::RendererKind::Accelerated && !realWindow()) {
        state.SkipWithError("the accelerated renderer needs a window: run bench/frame.sh");
        return;
    }
    PlayScene scene(options(benchStore(), true, kind, int(state.range(1)), int(state.range(2))));
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.frame(i++);
        state.ResumeTiming();
        scene.engine.draw();
    }
}
// CPU over all the process's threads, so a renderer that draws on helper threads is counted whole.
BENCHMARK(PlayFrameDrawing)
    ->ArgNames({"accelerated", "width", "height"})
    ->ArgsProduct({{0, 1}, {1280}, {720}})
    ->Args({0, 2400, 1080})
    ->Args({1, 2400, 1080})
    ->Iterations(600)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
