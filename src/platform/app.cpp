// Command line, start-up and the two desktop hosts: the window loop (events -> the shared host frame, capped
// at 60 frames a second) and the headless scripted run (fixed 1/60 s frames, as fast as the machine allows).
#include "platform/app.h"
#include <SDL.h>
#include <charconv>
#include <filesystem>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>
#include "platform/engine.h"
#include "platform/internal/data_file.h"
#include "platform/internal/host_frame.h"
#include "platform/internal/host_web.h"
#include "platform/log.h"
#include "platform/photos.h"
#include "platform/internal/script_parse.h"
#include "platform/internal/scene_check.h"
#include "platform/internal/script_player.h"
#include "platform/internal/user_folder.h"
#include "platform/store.h"
#include "platform/internal/wake.h"
#include "platform/internal/window_events.h"
#include "platform/world.h"

namespace sj {
namespace {

const auto processStart = std::chrono::steady_clock::now();

struct Args {
    bool headless = false;
    bool fullscreen = false;
    std::string script, dataDir, assets, scene = "intro", dumpPrefs, logFile;
    std::string addPhoto;   // a photo to add to the album, then end
    int width = 1280, height = 720;
    bool calm = false;      // reduced motion asked for on the command line
    bool listStartFiles = false;   // list the files the game opens to start with its first scene, then end
    double quitAfter = 0;   // window mode: end after this many seconds (benchmarks); 0 = run until closed
    RendererKind renderer = RendererKind::Automatic;
    std::optional<uint32_t> seed;
    std::vector<std::pair<std::string, int32_t>> prefs;
};

const char* usage =
    "usage: starry-jigsaw [--headless --script FILE] [--data-dir DIR] [--size WxH] [--scene NAME] [--seed N]\n"
    "                     [--pref KEY=VALUE]... [--dump-prefs FILE] [--log FILE] [--assets DIR] [--quit-after S]\n"
    "                     [--fullscreen] [--renderer software|accelerated] [--calm]\n"
    "       starry-jigsaw --add-photo FILE [--data-dir DIR] [--assets DIR]\n"
    "       starry-jigsaw --list-start-files [--scene NAME] [--assets DIR]\n";

template <class T> bool parseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

std::optional<Args> parse(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        std::string k = argv[i];
        auto value = [&]() -> std::optional<std::string> { if (i + 1 < argc) return std::string(argv[++i]); return std::nullopt; };
        if (k == "--headless") { a.headless = true; continue; }
        if (k == "--fullscreen") { a.fullscreen = true; continue; }
        if (k == "--calm") { a.calm = true; continue; }
        if (k == "--list-start-files") { a.listStartFiles = true; continue; }
        auto v = value();
        if (!v) return std::nullopt;
        if (k == "--script") a.script = *v;
        else if (k == "--data-dir") a.dataDir = *v;
        else if (k == "--assets") a.assets = *v;
        else if (k == "--scene") a.scene = *v;
        else if (k == "--dump-prefs") a.dumpPrefs = *v;
        else if (k == "--log") a.logFile = *v;
        else if (k == "--add-photo") a.addPhoto = *v;
        else if (k == "--quit-after") {
            std::optional<double> s = finiteNumber(*v);
            if (!s || *s < 0 || *s > kMaxScriptSeconds) return std::nullopt;
            a.quitAfter = *s;
        }
        else if (k == "--renderer") { auto kind = parseRendererKind(*v); if (!kind) return std::nullopt; a.renderer = *kind; }
        else if (k == "--seed") { uint32_t s; if (!parseNumber(*v, s)) return std::nullopt; a.seed = s; }
        else if (k == "--size") {
            auto x = v->find('x');
            if (x == std::string::npos || !parseNumber(v->substr(0, x), a.width) || !parseNumber(v->substr(x + 1), a.height) ||
                a.width <= 0 || a.height <= 0 || a.width > kMaxWindowSide || a.height > kMaxWindowSide) return std::nullopt;
        } else if (k == "--pref") {
            auto eq = v->find('=');
            int32_t n;
            if (eq == std::string::npos || eq == 0 || !parseNumber(v->substr(eq + 1), n)) return std::nullopt;
            a.prefs.emplace_back(v->substr(0, eq), n);
        } else return std::nullopt;
    }
    if (a.headless != !a.script.empty() || (!a.addPhoto.empty() && a.headless)) return std::nullopt;
    return a;
}

// The game data: "data" beside the binary in a build folder, or where an install puts it relative to the binary.
std::filesystem::path defaultAssets() {
    char* base = SDL_GetBasePath();
    std::filesystem::path dir = base ? std::filesystem::path(base) : std::filesystem::path(".");
    SDL_free(base);
    std::error_code ec;
    if (std::filesystem::is_directory(dir / "data", ec)) return dir / "data";
#ifdef SJ_DATA_FROM_BINARY
    if (std::filesystem::is_directory(dir / SJ_DATA_FROM_BINARY, ec)) return (dir / SJ_DATA_FROM_BINARY).lexically_normal();
#endif
    return dir / "data";
}

// The browser build keeps its store in the folder SDL names, which the page mirrors in IndexedDB.
std::filesystem::path defaultUserData() {
#ifdef __EMSCRIPTEN__
    char* pref = SDL_GetPrefPath("starry-jigsaw", "starry-jigsaw");
    std::filesystem::path p = pref ? std::filesystem::path(pref) : std::filesystem::path();
    SDL_free(pref);
    return p;
#else
    return playerDataFolder();
#endif
}

// Keys are written as they are; bytes in them that are not UTF-8 become U+FFFD, so the dump stays JSON.
// Written whole or not at all: a failure is reported and leaves no empty file behind.
bool dumpPrefs(PrefStore& store, const std::string& file) {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : store.all()) j[k] = v;
    std::string text = j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.flush();
    if (out) return true;
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return false;
}

// A file the run will write at its end can be written: its folder exists (the file itself is made later).
bool writable(const std::string& file) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(file, ec).parent_path();
    if (ec || !std::filesystem::is_directory(folder, ec)) return false;
    std::filesystem::file_status status = std::filesystem::status(file, ec);
    return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
}

// One host tick: the window's events, one frame, and a draw when the picture changed. An idle screen
// (nothing drawn last tick) sleeps in the event wait until input or the next moment it can change.
[[maybe_unused]] void windowLoop(Engine& engine, double quitAfter) {  // unused where the browser owns the loop
    const double minFrame = 1.0 / 60.0;
    const Uint64 freq = SDL_GetPerformanceFrequency(), begin = SDL_GetPerformanceCounter();
    auto seconds = [&](Uint64 counter) { return double(counter - begin) / freq; };
    HostClock clock;
    bool idle = false;
    while (!engine.quitRequested() && (quitAfter <= 0 || clock.lastTick < quitAfter)) {
        SDL_Event e;
        // Out of sight nothing is drawn or heard: sleep until the window system has something to say. An idle
        // screen sleeps until input or the next moment it can change.
        std::optional<double> deadline;
        if (idle && !engine.outOfSight()) deadline = idleWait(engine, quitAfter > 0 ? std::optional(quitAfter - clock.lastTick) : std::nullopt);
        bool have = engine.outOfSight() ? SDL_WaitEvent(&e) != 0 : idle ? waitForEvent(e, deadline) : SDL_PollEvent(&e) != 0;
        for (; have; have = SDL_PollEvent(&e) != 0) handleWindowEvent(engine, e);
        double now = seconds(SDL_GetPerformanceCounter());
        HostTick tick = hostFrame(engine, clock, now, longestStep(deadline));
        idle = !tick.drew;
        if (tick.firstDraw) {
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - processStart);
            logLine("first frame drawn after " + std::to_string(ms.count()) + " ms");
        }
        double spent = seconds(SDL_GetPerformanceCounter()) - now;
        if (spent < minFrame) SDL_Delay(static_cast<Uint32>((minFrame - spent) * 1000));
    }
}

// A script: a regular file (a FIFO would block, a folder cannot be read) of at most a few megabytes.
std::optional<std::vector<std::string>> readLines(const std::string& file) {
    constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;
    WholeFile read = readWholeFile(file, kMaxScriptBytes);
    if (!read.bytes) return std::nullopt;
    std::istringstream in(*read.bytes);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Everything the command line names is checked before the game starts: a run that cannot finish says why
// with exit code 2 instead of failing at its end.
std::optional<ParsedScript> checkRun(const Args& a) {
    auto refuse = [](const std::string& why) { std::cerr << "starry-jigsaw: " << why << '\n'; return std::nullopt; };
    if (!a.dumpPrefs.empty() && !writable(a.dumpPrefs)) return refuse("cannot write the prefs dump " + a.dumpPrefs);
    if (!a.logFile.empty() && !(writable(a.logFile) && setLogFile(a.logFile))) return refuse("cannot write the log " + a.logFile);
    if (!a.headless) return ParsedScript{};
    std::optional<std::vector<std::string>> lines = readLines(a.script);
    if (!lines) return refuse("cannot read script " + a.script + " (a regular file of at most 16 MB)");
    ParsedScript script = parseScript(*lines, a.width, a.height);
    if (!script.error.empty()) {
        std::cerr << a.script << ":" << script.errorLine << ": " << script.error << '\n';
        return std::nullopt;
    }
    return script;
}

// A window needs a display: X11 or Wayland, or a video driver named outright (SDL_VIDEODRIVER).
bool displayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    auto set = [](const char* name) { const char* v = std::getenv(name); return v && *v; };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
#endif
}

} // namespace

RunSettings runSettingsFromEnvironment(const std::filesystem::path& playerData) {
    auto variable = [](const char* name) { const char* v = std::getenv(name); return std::string(v ? v : ""); };
    std::error_code ec;
    RunSettings s;
    s.adsNoFill = std::getenv("SJ_ADS_NO_FILL") || (!playerData.empty() && std::filesystem::exists(playerData / "ads-no-fill", ec));
    s.developerUrl = variable("SJ_DEVELOPER_URL");
    s.storeUrl = variable("SJ_STORE_URL");
#ifdef __EMSCRIPTEN__
    s.calmMotion = browserAsksCalmMotion();
#endif
    return s;
}

// Adds one photo to the album without a window: exit 0 and one line when it is added, else 2 and one line why.
int addPhotoAndEnd(const Args& args, const std::filesystem::path& user) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    EngineOptions opt;
    opt.headless = true;
    opt.render = false;
    opt.dataDir = args.assets.empty() ? defaultAssets() : std::filesystem::path(args.assets);
    opt.playerDir = user;   // the store is left alone: adding a photo writes no mark
    setLogQuiet(true);      // the one line below is all a parent reads
    Engine engine(opt);
    PhotoAdded added = addPhoto(engine, args.addPhoto);
    (added.added() ? std::cout : std::cerr) << added.line << '\n';
    return added.added() ? 0 : 2;
}

// The data files the game opens to start with its first scene, one a line (the web build's first package);
// exit 2 when that scene is not in the data.
int listStartFilesAndEnd(const Args& args) {
    std::filesystem::path data = args.assets.empty() ? defaultAssets() : std::filesystem::path(args.assets);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(data / "scenes" / (args.scene + ".json"), ec)) {
        std::cerr << "starry-jigsaw: no scene " << args.scene << " in " << data.string() << '\n';
        return 2;
    }
    for (const std::string& file : startFiles(data, args.scene)) std::cout << file << '\n';
    return 0;
}

int runApp(int argc, char** argv) {
    std::optional<Args> args = parse(argc, argv);
    if (!args) { std::cerr << usage; return 2; }
    if (args->listStartFiles) return listStartFilesAndEnd(*args);
    if (!args->addPhoto.empty()) return addPhotoAndEnd(*args, args->dataDir.empty() ? defaultUserData() : std::filesystem::path(args->dataDir));
    std::optional<ParsedScript> script = checkRun(*args);
    if (!script) return 2;
    if (!args->headless && !displayAvailable()) {
        std::cerr << "starry-jigsaw: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); without one,"
                     " start a virtual one: Xvfb :77 -screen 0 1280x800x24 & DISPLAY=:77 ./run\n";
        return 1;
    }
    if (args->headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
    }
    EngineOptions opt;
    opt.headless = args->headless;
    opt.width = args->width;
    opt.height = args->height;
    opt.seed = args->seed;
    opt.fullscreen = args->fullscreen;
    opt.renderer = args->renderer;
    opt.dataDir = args->assets.empty() ? defaultAssets() : std::filesystem::path(args->assets);
    std::filesystem::path user = args->dataDir.empty() ? defaultUserData() : std::filesystem::path(args->dataDir);
    opt.storeFile = user.empty() ? std::filesystem::path() : user / "prefs.sqlite";   // none: in memory
    opt.playerDir = user;
    opt.settings = runSettingsFromEnvironment(user);
    opt.settings.calmMotion = opt.settings.calmMotion || args->calm;
#ifdef __EMSCRIPTEN__
    opt.soundLater = true;   // the browser's audio takes long to start: it opens after the first frame
#endif
    Engine engine(opt);
#ifdef __EMSCRIPTEN__
    keepStoreInBrowser(engine.prefs());
#endif
    if (!args->headless && !engine.renderer()) { std::cerr << "starry-jigsaw: cannot open a window\n"; return 1; }
    for (auto& [k, v] : args->prefs) engine.prefs().setInt(k, v);
    int code = 0;
    if (!engine.world().loadSceneNow(args->scene)) code = 1;
    else if (args->headless) {
        ScriptPlayer player(engine, std::cout);
        ScriptPlayer::Result r = player.play(script->commands);
        if (!r.ok) { std::cerr << args->script << ":" << r.line << ": " << r.error << '\n'; code = 2; }
    } else {
#ifdef __EMSCRIPTEN__
        runWebHost(engine);
#else
        windowLoop(engine, args->quitAfter);
#endif
    }
    if (!args->dumpPrefs.empty() && !dumpPrefs(engine.prefs(), args->dumpPrefs)) {
        std::cerr << "starry-jigsaw: could not write the prefs dump " << args->dumpPrefs << '\n';
        code = code ? code : 1;
    }
    return code;
}

} // namespace sj
