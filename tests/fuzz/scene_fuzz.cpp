// Fuzzing the scene loader: each input is the text of a scene file, mostly a real one with one value made odd,
// loaded through the real loader into a headless engine (no window, no sound device) with every game component
// registered, then two frames played; the data check reads it too.
#include <sys/types.h>
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/internal/scene_check.h"
#include "platform/world.h"

namespace {
namespace fs = std::filesystem;

// A data folder of its own: the real game data linked in (art, sounds, texts, templates, scene parts) and a
// scenes folder where each input is written as scenes/fuzz.json.
const fs::path& dataDir() {
    static const fs::path dir = [] {
        const fs::path real = SJ_DATA_DIR;
        fs::path d = fs::temp_directory_path() / ("sj-fuzz-" + std::to_string(getpid()));
        fs::remove_all(d);
        fs::create_directories(d / "scenes");
        for (const fs::directory_entry& e : fs::directory_iterator(real))
            if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), d / e.path().filename());
        fs::create_directory_symlink(real / "scenes" / "parts", d / "scenes" / "parts");
        std::atexit([] { std::error_code ec; fs::remove_all(dataDir(), ec); });
        return d;
    }();
    return dir;
}
// Every value in a JSON tree, the tree itself included.
void collect(nlohmann::json& j, std::vector<nlohmann::json*>& all) {
    all.push_back(&j);
    if (j.is_structured()) for (nlohmann::json& e : j) collect(e, all);
}

// A value of another kind or at an edge, in place of `v`: what a typo, a bad edit or a damaged file writes.
nlohmann::json oddValue(std::minstd_rand& rng, const nlohmann::json& v) {
    const nlohmann::json odd[] = {0, -1, 1, 2147483647, -2147483647 - 1, 4294967296.0, 1e9, -1e9, 1e300, -1e300, 0.5,
                                  true, false, nullptr, "", "{i}", "@none", nlohmann::json::array(), nlohmann::json::object()};
    switch (rng() % 4) {
    case 0: return nlohmann::json::array({v, v});
    case 1: return v.is_number() ? nlohmann::json(v.get<double>() * 1000) : v.is_string() ? nlohmann::json(v.get<std::string>() + "x") : v;
    default: return odd[rng() % std::size(odd)];
    }
}
} // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// Mostly the scene stays JSON and one of its values turns odd, so the loader and the components behind it meet
// wrong types and edge numbers in otherwise real scenes; now and then, or when it is no JSON, bytes mutate.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    std::minstd_rand rng(seed);
    nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
    if (j.is_discarded() || rng() % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    std::vector<nlohmann::json*> all;
    collect(j, all);
    nlohmann::json& target = *all[rng() % all.size()];
    target = oddValue(rng, target);
    std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, text.data(), text.size());
    return text.size();
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // No sound device at all: opening and closing even SDL's dummy one waits on its thread, longer than a load.
    setenv("SDL_AUDIODRIVER", "none", 1);
    sj::setLogQuiet(true);
    dataDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(dataDir() / "scenes" / "fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    sj::EngineOptions options;
    options.headless = true;
    options.render = false;
    options.dataDir = dataDir();
    options.seed = 1;
    options.languages = {"en"};
    {
        sj::Engine engine(options);   // a fresh engine for each input, so a finding replays alone
        sj::checkScene(dataDir(), "fuzz");   // the data check reads the same file its own way
        if (engine.world().loadSceneNow("fuzz"))
            for (int i = 0; i < 2; ++i) engine.frame(1.0 / 60);
    }
    sj::clearLoggedLines();
    return 0;
}
