// Fuzzing the scene loader: each input is the text of a scene file, loaded through the real loader into a
// headless engine (no window, no sound device) with every game component registered, then two frames played;
// the data check reads it too.
#include <sys/types.h>
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_check.h"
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
} // namespace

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
