// Resident memory over many picture changes in a real window: the game scene's next picture COUNT times, each
// drawn for a few frames (textures decoded and uploaded), peak and current resident memory at checkpoints.
// Usage: picture_memory LEVEL WIDTHxHEIGHT COUNT   (needs a display; bench/memory.sh runs it under Xvfb)
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include "pictures/PictureBrowser.h"
#include "platform/engine.h"
#include "platform/world.h"
#include "platform/log.h"
#include "platform/store.h"

namespace {

// Each picture stays for a few drawn frames, long enough for the renderer's still layer to be made.
constexpr int framesPerPicture = 4;

// A line of /proc/self/status in MiB: VmHWM is the peak, VmRSS the current resident size.
double statusMiB(const std::string& field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) / 1024;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) { std::cerr << "usage: picture_memory LEVEL WIDTHxHEIGHT COUNT\n"; return 2; }
    int level = std::atoi(argv[1]), count = std::atoi(argv[3]);
    std::string size = argv[2];
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    sj::setLogQuiet(true);
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "sj-picture-memory";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    sj::EngineOptions o;
    o.width = std::stoi(size.substr(0, size.find('x')));
    o.height = std::stoi(size.substr(size.find('x') + 1));
    o.dataDir = SJ_DATA_DIR;
    o.storeFile = dir / "prefs.sqlite";
    o.seed = 7;
    sj::Engine engine(o);
    if (!engine.renderer()) { std::cerr << "picture_memory: no window\n"; return 1; }
    engine.prefs().setInt("lpPiecesPuzzleNew", level);
    engine.world().loadSceneNow("gra");
    engine.frame(1.0 / 60);
    engine.draw();
    const std::set<int> checkpoints{1, 10, 110, 1000, count};
    for (int i = 1; i <= count; ++i) {
        PictureBrowser::current().nextPicture();
        for (int frame = 0; frame < framesPerPicture; ++frame) {
            engine.frame(1.0 / 60);
            engine.draw();
        }
        if (checkpoints.contains(i))
            std::cout << "level " << level << " " << size << " after " << i << " picture changes: peak " << statusMiB("VmHWM")
                      << " MiB, now " << statusMiB("VmRSS") << " MiB\n";
    }
    return 0;
}
