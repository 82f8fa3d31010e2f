// The test harness: engine options for headless runs and the scripted-player commands as test steps.
#include "support/game.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include "platform/log.h"

namespace sj::test {

// Runs while Game's members are being initialised, so the SDL variables are set before the engine
// exists. The final 0 keeps any value already in the environment. Clearing the log drops lines
// left by earlier games.
EngineOptions Game::engineOptions(const GameOptions& o) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setLogQuiet(true);
    clearLoggedLines();
    EngineOptions e;
    e.headless = true;
    e.width = o.width;
    e.height = o.height;
    e.seed = o.seed;
    e.dataDir = o.assets;
    e.storeFile = o.storeFile;
    e.playerDir = o.playerDir;
    e.render = o.render;
    e.languages = o.languages;
    e.settings = o.settings;
    e.soundLater = o.soundLater;
    return e;
}

Game::Game(GameOptions options) : engine_(engineOptions(options)), player_(engine_, out_) {
    // Preferences go in before the scene loads, so its starting code can already read them.
    for (auto& [k, v] : options.prefs) engine_.prefs().setInt(k, v);
    if (!options.scene.empty() && !engine_.world().loadSceneNow(options.scene)) ADD_FAILURE() << "could not load scene " << options.scene;
}

void Game::wait(double seconds) { run("wait " + std::to_string(seconds)); }

// A failed command marks the test as failed but does not stop it.
void Game::run(const std::string& line) {
    ScriptPlayer::Result r = player_.run(line);
    if (!r.ok) ADD_FAILURE() << "\"" << line << "\": " << r.error;
}

void Game::drag(const std::string& from, const std::string& to, double seconds) {
    run("drag " + from + " " + to + " " + std::to_string(seconds));
}

void Game::hold(const std::string& control, double seconds) { run("hold " + control + " " + std::to_string(seconds)); }

// Throws because there is no object to return a reference to; GoogleTest turns the exception into
// a test failure.
SceneObject& Game::get(const std::string& name) {
    SceneObject* o = engine_.world().findAny(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
}

bool Game::logged(const std::string& text) const { return logContains(text); }

// The 24 bytes hold the signature (8), the first chunk's length and type (4 each), then width at
// 16 and height at 20. A shorter file fails the read and gives {0, 0}.
std::pair<uint32_t, uint32_t> pngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!in || !std::equal(signature, signature + 8, head)) return {0, 0};
    // PNG stores the highest byte first: 00 00 05 00 is 5 * 256 = 1280.
    auto be32 = [&](int at) { return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3]; };
    return {be32(16), be32(20)};
}

std::pair<uint32_t, uint32_t> referenceImageSize(const std::filesystem::path& dataDir, const std::string& name, const ImageSet& set) {
    auto [w, h] = pngSize(imageFile(dataDir, set, name));
    return {uint32_t(referencePixels(int(w), set)), uint32_t(referencePixels(int(h), set))};
}

// The code stays -1 when the command cannot be started or its shell does not exit normally. The
// output is read to its end before pclose, so a full pipe cannot block the game.
GameRun runGameBinary(const std::string& args, const std::string& environment) {
    GameRun r;
    std::string command = environment + " " + SJ_GAME_BINARY + " " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    int status = pclose(p);
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) watchLine(line);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("sj-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

// A test may have made the folder read-only, which would block removal, so the owner's rights are
// restored first. Errors go to `ec`, because a destructor must not throw.
TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

} // namespace sj::test
