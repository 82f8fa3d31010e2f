// Script components: the game's behaviours, attached to scene objects. The engine calls their moments
// (creation, activation, first frame, every frame, physics step, triggers, collisions) in one fixed order.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "platform/object.h"
#include "platform/routine.h"

namespace sj {

class Engine;
class PrefStore;
class AdPackage;
struct ComponentClass;

class Component {
public:
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    const std::string& typeName() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }

    // Moments, called by the engine.
    virtual void awake() {}                          // creation
    virtual void onEnable() {}                       // each activation
    virtual void onDisable() {}                      // each deactivation
    virtual void start() {}                          // once, before the first every-frame step
    virtual void update() {}                         // every frame
    virtual void fixedUpdate() {}                    // every physics step, before the simulation
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(Collider&, float /*impactSpeed*/) {}   // units per second
    virtual void onDestroy() {}

    // Registration hook for classes without fields, handlers or routines of their own.
    template <class Builder> static void reflect(Builder&) {}

protected:
    // Routines: started directly or by their registered name; all of this component's stopped at once.
    void startRoutine(Routine r);
    void startRoutine(std::string_view name);
    void stopAllRoutines();
    static WaitSeconds waitSeconds(double s) { return WaitSeconds{s}; }

    Engine& engine() const;
    PrefStore& prefs() const;
    AdPackage& ads() const;
    SceneObject* find(std::string_view name) const;    // active objects only
    SceneObject* findWithTag(std::string_view tag) const;
    void loadScene(std::string_view name) const;
    const std::string& activeSceneName() const;
    void destroy(SceneObject& obj) const;
    static void log(std::string_view line);

private:
    // The platform parts that set a component up and run its moments, routines and handlers.
    friend class Controls;
    friend class Registry;
    friend class Routines;
    friend class SceneLoader;
    friend class SceneObject;
    friend class World;
    SceneObject* object_ = nullptr;
    const ComponentClass* class_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
};

} // namespace sj
