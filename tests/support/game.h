// Test harness: a headless engine on the baked data (or the test data), with a fixed 1/60 s clock and the
// scripted player's commands, so a test reads like a child playing: tap, drag, click, hold, wait.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/internal/image_set.h"
#include "platform/object.h"
#include "platform/internal/routines.h"
#include "platform/internal/script_player.h"
#include "platform/store.h"
#include "platform/view.h"
#include "platform/world.h"
#include "support/log_watch.h"

namespace sj::test {

struct GameOptions {
    std::string scene;
    std::vector<std::pair<std::string, int32_t>> prefs;
    int width = 1280, height = 720;
    std::optional<uint32_t> seed = 1;
    std::filesystem::path storeFile;          // empty: an in-memory store
    std::filesystem::path playerDir;          // the player's folder, where photos are kept; empty: none
    bool render = false;                      // true: a hidden window, for screenshots
    std::filesystem::path assets = SJ_DATA_DIR;
    std::vector<std::string> languages = {"en"};   // the player's languages; tests read English unless they ask
    RunSettings settings;                     // what the app's command line and environment would set
    bool soundLater = false;                  // the sound device waits for Engine::openHeldSound
};

class Game {
public:
    explicit Game(GameOptions options);
    static std::filesystem::path testData() { return SJ_TEST_DATA; }

    Engine& engine() { return engine_; }
    PrefStore& prefs() { return engine_.prefs(); }

    void frames(int n) { player_.frames(n); }
    void wait(double seconds);
    void run(const std::string& line);        // a scripted-player command; a failure fails the test
    void tap(const std::string& target) { run("tap " + target); }
    void drag(const std::string& from, const std::string& to, double seconds = 0.5);
    void click(const std::string& control) { run("click " + control); }
    void hold(const std::string& control, double seconds);

    SceneObject* find(const std::string& name) { return engine_.world().find(name); }
    SceneObject& get(const std::string& name);   // active or not; a missing object fails the test
    bool logged(const std::string& text) const;
    std::string output() const { return out_.str(); }

private:
    static EngineOptions engineOptions(const GameOptions& o);
    std::ostringstream out_;
    Engine engine_;
    ScriptPlayer player_;
};

// Runs the game binary with `args` (stderr folded into the output) and waits for it to end; `environment` is
// a command put in front of it, such as `env -u DISPLAY`. Its output is held to the log
// watch's rule like the test's own log.
struct GameRun {
    int code = -1;
    std::string out;
};
GameRun runGameBinary(const std::string& args, const std::string& environment = "");

// The width and height of a PNG file from its header; {0, 0} when it is not a readable PNG.
std::pair<uint32_t, uint32_t> pngSize(const std::filesystem::path& path);
// A baked image's size in the pixels its ppu counts (a density set's pixels scaled back), read from `set`.
std::pair<uint32_t, uint32_t> referenceImageSize(const std::filesystem::path& dataDir, const std::string& name,
                                                 const ImageSet& set = imageSets.front());

// A fresh, empty folder under the system's temporary folder, removed when the value goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace sj::test
