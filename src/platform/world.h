// The world: every scene object and its lifecycle. Creation, lookups, activation and deactivation moments,
// destruction queued to the frame's end, persistence across scene changes, and scenes and templates loaded.
//
// Index: lookups | objects | scenes and templates | the frame's object steps (the engine's)
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/math.h"

namespace sj {

class Component;
class Engine;
class SceneLoader;
class SceneObject;

class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- lookups ----
    SceneObject* object(uint32_t id) const;                 // live or waiting for the frame's end; else null
    // What handles to this world's objects hold: it expires with the world, so a handle that outlives it (a
    // class-wide one, from an engine that has gone) answers null rather than reaching into freed memory.
    std::weak_ptr<const World> handleAnchor() const { return anchor_; }
    SceneObject* find(std::string_view name) const;          // active objects only
    SceneObject* findAny(std::string_view name) const;       // prefers an active one, else an inactive one
    SceneObject* findWithTag(std::string_view tag) const;    // active objects only
    std::vector<SceneObject*> findAll(std::string_view name) const;
    int countActive(std::string_view componentType) const;   // across loaded scenes, persistent ones included
    const std::vector<SceneObject*>& objects() const { return order_; }   // in creation order

    // ---- objects ----
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    SceneObject* cloneTemplate(std::string_view templateName, Vec3 position, float rotation);
    SceneObject& clone(SceneObject& original, Vec3 position, float rotation);
    void destroy(SceneObject& obj);                           // takes effect at the end of the frame
    void markPersistent(SceneObject& obj);                    // its root survives scene changes
    bool isPersistent(const SceneObject& obj) const;
    void setActive(SceneObject& obj, bool active);            // runs the activation or deactivation moments

    // ---- scenes and templates ----
    void loadScene(std::string_view name);                    // replaces the current scene at frame end
    bool loadSceneNow(std::string_view name);                 // at start-up
    const std::string& activeSceneName() const;
    std::optional<Vec3> templatePosition(std::string_view name);   // where a template puts its root; none: no template
    std::vector<std::string> loadedTemplates() const;         // the parsed templates kept now

private:
    friend class Engine;
    friend class SceneLoader;
    // ---- the frame's object steps ----
    void runStarts();                                         // first-frame moments and play-on-start sounds
    std::vector<Component*> liveComponents() const;           // enabled components of active objects
    void flushDestroyed();                                    // deactivation, then destruction moments
    bool scenePending() const { return pendingScene_.has_value(); }
    void replaceScene();
    // At the end of a frame: true when a template's copy went or the scene was replaced, after freeing the
    // templates nothing alive came from; the engine then frees textures and clips nothing alive uses.
    bool releaseRetiredTemplates();
    void clear();                                             // the engine's end: objects go without moments

    void awakenTree(SceneObject& obj);
    void disableTree(SceneObject& obj);
    void removeObject(SceneObject& obj);

    const std::shared_ptr<const World> anchor_{this, [](const World*) {}};   // owns nothing; goes last
    Engine& engine_;
    std::unique_ptr<SceneLoader> loader_;
    std::map<uint32_t, std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> order_;
    std::vector<uint32_t> pendingDestroy_;
    std::vector<uint32_t> persistent_;
    std::optional<std::string> pendingScene_;
    bool sceneReplaced_ = false;
    uint32_t nextId_ = 1;
};

} // namespace sj
