// The engine: owns the world of scene objects and every subsystem, and runs the frame in one fixed order.
// Game code reaches its parts here: world(), controls(), view(), routines(), and the subsystems below.
//
// Index: options | parts | frame | subsystems | run state | platform services
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>
#include "platform/render_choice.h"

namespace sj {

class AdOverlay;
class AdPackage;
class Audio;
class Controls;
class Input;
class Physics;
class PrefStore;
class Random;
class Renderer;
class Routines;
class SceneObject;
class TestAds;
class Texts;
class Tweens;
class View;
class World;

// Data that reaches the game after its start (the browser's second package): coming, here, or lost on the way.
enum class LaterData { Here, Coming, Lost };

// ---- options ----
// The switches a run of the app is started with beyond its window: app.cpp fills them from the command line,
// the environment and the player's data folder; tests set them outright.
struct RunSettings {
    bool adsNoFill = false;      // the test ad package never has an interstitial ready
    std::string developerUrl;    // the maker's page; empty: the game's own address
    std::string storeUrl;        // the app's store page; empty: the game's own address
    bool calmMotion = false;     // the system or the command line asks for reduced motion
};

struct EngineOptions {
    bool headless = false;
    int width = 1280, height = 720;
    std::filesystem::path dataDir;        // scenes, templates, art, sounds
    std::filesystem::path storeFile;      // empty: an in-memory store
    std::filesystem::path playerDir;      // the player's own folder, where photos are kept; empty: none
    std::optional<uint32_t> seed;         // unset: the shared generator is seeded from the system
    bool render = true;                   // false: no window or renderer at all (pure logic tests)
    bool fullscreen = false;              // a window that starts full screen
    std::vector<std::string> languages;   // the player's, most preferred first; empty: the system's
    RendererKind renderer = RendererKind::Automatic;   // the window's renderer (hidden windows draw in software)
    RunSettings settings;                 // what the app's command line and environment set for the game
    bool soundLater = false;              // the sound device opens at openHeldSound (the browser, after the first frame)
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ---- parts ----
    World& world() { return *world_; }                 // scene objects, lookups, lifecycle, scenes (world.h)
    Controls& controls() { return *controls_; }        // interface controls and pointer dispatch (controls.h)
    View& view() { return *view_; }                    // screen, camera and canvas (view.h)
    Routines& routines() { return *routines_; }        // components' running routines (routines.h)

    // ---- frame ----
    void frame(double dt);
    double time() const { return time_; }
    float deltaTime() const { return static_cast<float>(dt_); }
    static constexpr float fixedDeltaTime = 0.02f;
    // The physics world's overlaps brought up to the objects where they are now, in the middle of a frame: the
    // trigger and collision events they make are handed out at once, as after a physics step; nothing moves.
    void settleContacts();
    uint64_t frameCount() const { return frameCount_; }
    bool headless() const { return options_.headless; }
    const std::filesystem::path& dataDir() const { return options_.dataDir; }
    const std::filesystem::path& playerDir() const { return options_.playerDir; }
    const RunSettings& settings() const { return options_.settings; }
    // Game seconds until the screen can next change without input: 0 while something moves, none when
    // nothing is pending at all (no routine waiting, no tween, no moving body, no ad loading).
    std::optional<double> secondsToNextChange() const;
    // Called after every frame; tests and the random player check invariants there.
    std::function<void()> afterFrame;

    // ---- subsystems ----
    PrefStore& prefs() { return *prefs_; }
    Input& input() { return *input_; }
    Physics& physics() { return *physics_; }
    Audio& audio() { return *audio_; }
    Tweens& tweens() { return *tweens_; }
    Random& random() { return *random_; }
    AdPackage& ads();                                  // what the game calls
    AdOverlay& adOverlay();                            // what the frame, the renderer and the player use
    TestAds& testAds() { return *ads_; }               // the package itself, for tests of its counters
    const Texts& texts() const { return *texts_; }     // the words the game shows, in the player's language
    Renderer* renderer() { return renderer_.get(); }   // null without a window

    // ---- run state ----
    // One T per engine, made on first use and kept until the engine goes: what game code remembers for the
    // whole run and never stores (whether the ad package was initialised). A second engine starts afresh.
    template <class T> T& runState();

    // ---- platform services ----
    void setScreenNeverSleep();
    bool screenNeverSleeps() const { return neverSleep_; }
    void openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    // Hidden, minimised or in the background: sound pauses, and the window loop sleeps until it is back.
    void setOutOfSight(bool out);
    bool outOfSight() const { return outOfSight_; }
    // Calm motion: no particle bursts, and no tween longer than a glance. The game decides it from the
    // player's option and what the system asks for (settings().calmMotion).
    static constexpr float calmLongestTween = 0.15f;
    void setCalmMotion(bool calm) { calmMotion_ = calm; }
    bool calmMotion() const { return calmMotion_; }
    // While the later data is coming, a scene change waits and the current scene goes on (the intro plays);
    // once it is here, or lost (one log line), the change goes ahead. Unset: everything is here from the start.
    void setLaterData(std::function<LaterData()> arrival) { laterData_ = std::move(arrival); }
    // A sound device held back at the start (EngineOptions::soundLater) opens, with the music asked for meanwhile.
    void openHeldSound();
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool screenshot(const std::filesystem::path& file);
    void draw();                                       // draws one frame to the window
    // The images of the roots (null ones skipped) and their shown descendants begin to decode now, in one
    // batch beside the rest of the frame's work, instead of at their first draw (nothing without a window).
    void preloadImages(std::initializer_list<SceneObject*> roots);

private:
    void runPhysicsStep();
    void dispatchPhysicsEvents();
    void releaseUnusedAssets();
    bool sceneChangeCanGo() const;

    EngineOptions options_;
    double time_ = 0, dt_ = 0, accumulator_ = 0;
    uint64_t frameCount_ = 0;
    bool neverSleep_ = false;
    bool quitRequested_ = false;
    bool calmMotion_ = false;
    bool outOfSight_ = false;
    std::vector<std::string> openedUrls_;
    mutable std::function<LaterData()> laterData_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<World> world_;
    std::unique_ptr<View> view_;
    std::unique_ptr<Controls> controls_;
    std::unique_ptr<Routines> routines_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<TestAds> ads_;
    std::unique_ptr<Texts> texts_;
    std::unique_ptr<Renderer> renderer_;
    std::map<std::type_index, std::shared_ptr<void>> runState_;
};

template <class T> T& Engine::runState() {
    std::shared_ptr<void>& slot = runState_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
}

} // namespace sj
