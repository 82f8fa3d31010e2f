// The engine: owns every scene object, runs the frame in one fixed order, loads scenes and templates,
// and gives components the lookups, time, random numbers, store, input, physics, sound, tweens and ads.
//
// Index: options | objects and lookups | scenes and templates | frame | subsystems | camera and controls |
//        routines | platform services
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>
#include "platform/asset_cache.h"
#include "platform/component.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/render_choice.h"

namespace sj {

class PrefStore;
class Physics;
class Input;
class Audio;
class Tweens;
class Renderer;
class AdPackage;
struct ComponentClass;

// ---- options ----
struct EngineOptions {
    bool headless = false;
    int width = 1280, height = 720;
    std::filesystem::path dataDir;        // scenes, templates, art, sounds
    std::filesystem::path storeFile;      // empty: an in-memory store
    std::optional<uint32_t> seed;         // unset: the shared generator is seeded from the system
    bool render = true;                   // false: no window or renderer at all (pure logic tests)
    RendererKind renderer = RendererKind::Automatic;   // the window's renderer (hidden windows draw in software)
};

// The shared random generator. Ranges include both ends.
class Random {
public:
    explicit Random(std::optional<uint32_t> seed);
    int range(int lo, int hi);
    float range(float lo, float hi);

private:
    std::mt19937 gen_;
};

struct ScreenRect { float x = 0, y = 0, w = 0, h = 0; bool contains(Vec2 p) const; Vec2 centre() const; };

// What the main camera shows: world units to screen pixels and back, worked out once for a whole frame.
struct CameraView {
    Vec2 screen, centre;
    float unit = 1;                                            // screen pixels per world unit
    Vec2 toScreen(Vec2 world) const;
    Vec2 toWorld(Vec2 pixels) const;
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    static Engine& current();
    static Engine* currentOrNull();

    // ---- objects and lookups ----
    SceneObject* object(uint32_t id) const;
    SceneObject* find(std::string_view name) const;          // active objects only
    SceneObject* findAny(std::string_view name) const;       // prefers an active one, else an inactive one
    SceneObject* findWithTag(std::string_view tag) const;    // active objects only
    std::vector<SceneObject*> findAll(std::string_view name) const;
    int countActive(std::string_view componentType) const;   // across loaded scenes, persistent ones included
    const std::vector<SceneObject*>& objects() const { return order_; }
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    SceneObject* cloneTemplate(std::string_view templateName, Vec3 position, float rotation);
    SceneObject& clone(SceneObject& original, Vec3 position, float rotation);
    void destroy(SceneObject& obj);                            // takes effect at the end of the frame
    void markPersistent(SceneObject& obj);
    bool isPersistent(const SceneObject& obj) const;
    void setActive(SceneObject& obj, bool active);

    // ---- scenes and templates ----
    void loadScene(std::string_view name);                     // replaces the current scene at frame end
    bool loadSceneNow(std::string_view name);                  // at start-up
    const std::string& activeSceneName() const { return sceneName_; }
    const std::filesystem::path& dataDir() const { return options_.dataDir; }
    const nlohmann::json* templateData(std::string_view name);
    std::optional<Vec3> templatePosition(std::string_view name);   // where a template puts its root; none: no template
    std::vector<std::string> loadedTemplates() const { return templates_.keys(); }

    // ---- frame ----
    void frame(double dt);
    double time() const { return time_; }
    float deltaTime() const { return static_cast<float>(dt_); }
    static constexpr float fixedDeltaTime = 0.02f;
    uint64_t frameCount() const { return frameCount_; }
    bool headless() const { return options_.headless; }
    // Game seconds until the screen can next change without input: 0 while something moves, none when
    // nothing is pending at all (no routine waiting, no tween, no moving body, no ad loading).
    std::optional<double> secondsToNextChange() const;
    // Called after every physics step and every frame; tests and the random player check invariants there.
    std::function<void()> afterFrame;

    // ---- subsystems ----
    PrefStore& prefs() { return *prefs_; }
    Input& input() { return *input_; }
    Physics& physics() { return *physics_; }
    Audio& audio() { return *audio_; }
    Tweens& tweens() { return *tweens_; }
    AdPackage& ads() { return *ads_; }
    Random& random() { return random_; }
    Renderer* renderer() { return renderer_.get(); }

    // ---- camera and controls ----
    SceneObject* mainCamera() const;
    Vec2 screenSize() const;
    float aspect() const;
    void resize(int width, int height);
    Vec2 screenToWorld(Vec2 pixels) const;
    Vec2 worldToScreen(Vec2 world) const;
    CameraView cameraView() const;
    float canvasScale() const;
    ScreenRect controlRect(SceneObject& obj) const;            // screen pixels, y down
    SceneObject* controlAt(Vec2 pixels) const;                 // topmost control taking presses, or null
    void setToggle(SceneObject& obj, bool on);                 // fires the value-changed binding on a change
    void invoke(const Binding& b, const PointerEvent* event = nullptr);

    // ---- routines ----
    void startRoutine(Component& owner, Routine r);
    void startRoutine(Component& owner, std::string_view name);
    void stopRoutines(Component& owner);
    size_t routineCount(const Component& owner) const;

    // ---- platform services ----
    void setScreenNeverSleep();
    bool screenNeverSleeps() const { return neverSleep_; }
    void openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool screenshot(const std::filesystem::path& file);
    void draw();                                               // draws one frame to the window

    // Runs one moment of a component, logging a null reference or other error instead of unwinding.
    template <class F> void guarded(Component& c, const char* moment, F&& f);
    static void bindClass(Component& c, const ComponentClass& cls);

private:
    struct RoutineEntry {
        Component* owner;
        uint32_t objectId;
        Routine::Handle handle;
        bool cancelled = false;
        bool running = false;
    };
    SceneObject& newObject(std::string name, SceneObject* parent);
    struct Build;
    SceneObject* buildObject(const nlohmann::json& desc, SceneObject* parent, Build& b);
    void resolve(Build& b);
    SceneObject* instantiate(const nlohmann::json& desc, const std::string& source, Vec3* position, float* rotation,
                             const std::string* name = nullptr);
    nlohmann::json describe(SceneObject& obj, std::map<uint32_t, std::string>& ids) const;
    void awakenTree(SceneObject& obj);
    void disableTree(SceneObject& obj);
    void runStarts();
    void runPhysicsStep();
    void dispatchPhysicsEvents();
    void dispatchPointer();
    void resumeRoutines();
    void flushDestroyed();
    void removeObject(SceneObject& obj);
    void replaceScene();
    void releaseUnusedAssets();
    std::vector<Component*> liveComponents() const;

    EngineOptions options_;
    std::map<uint32_t, std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> order_;
    std::vector<uint32_t> pendingDestroy_;
    std::vector<uint32_t> persistent_;
    std::optional<std::string> pendingScene_;
    std::string sceneName_;
    uint32_t nextId_ = 1;
    double time_ = 0, dt_ = 0, accumulator_ = 0;
    uint64_t frameCount_ = 0;
    std::vector<RoutineEntry> routines_;
    AssetCache<std::string, nlohmann::json> templates_;
    std::vector<std::pair<std::string, uint32_t>> templateClones_;   // template name, root of a live copy
    bool sceneReplaced_ = false;                                      // its assets are released at frame end
    uint32_t pressedControlId_ = 0;
    bool neverSleep_ = false;
    bool quitRequested_ = false;
    std::vector<std::string> openedUrls_;
    Random random_;
    Vec2 screen_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<AdPackage> ads_;
    std::unique_ptr<Renderer> renderer_;
};

template <class F> void Engine::guarded(Component& c, const char* moment, F&& f) {
    try {
        f();
    } catch (const NullReference& e) {
        logLine(std::string("NullReferenceException: ") + e.what() + " (" + c.typeName() + "." + moment + " on " +
                c.object().name() + ")");
    } catch (const std::exception& e) {
        logLine(std::string("Error: ") + e.what() + " (" + c.typeName() + "." + moment + " on " + c.object().name() + ")");
    }
}

} // namespace sj
