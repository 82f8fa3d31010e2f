// The component registry and the Component helpers that forward to the engine.
#include "platform/registry.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/internal/routines.h"
#include "platform/world.h"

namespace sj {

// Built on first call, so the static initialisers that SJ_REGISTER puts in other .cpp files can
// register in whatever order they run.
Registry& Registry::get() { static Registry r; return r; }

// Adding a name again destroys the earlier ComponentClass, so references to it and components
// bound to it must not outlive that call.
ComponentClass& Registry::add(std::string name) {
    auto& slot = classes_[name];
    slot = std::make_unique<ComponentClass>();
    // Moved only now, because the lookup above still needed the name as its key.
    slot->name = std::move(name);
    return *slot;
}

// The map's transparent comparison takes the string_view without building a string; an unknown
// name gives null.
const ComponentClass* Registry::find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second.get();
}

// Keeps only the address, so `cls` must outlive the component.
void Registry::bindClass(Component& c, const ComponentClass& cls) { c.class_ = &cls; }

// Returns a reference, so the fallback for a component with no bound class has to be static.
const std::string& Component::typeName() const {
    static const std::string unnamed = "component";
    return class_ ? class_->name : unnamed;
}

void Component::startRoutine(Routine r) { engine().routines().start(*this, std::move(r)); }
void Component::startRoutine(std::string_view name) { engine().routines().start(*this, name); }
void Component::stopAllRoutines() { engine().routines().stop(*this); }
// The other helpers that reach the engine come through here, so they need object_ set first.
Engine& Component::engine() const { return object_->engine(); }
PrefStore& Component::prefs() const { return engine().prefs(); }
AdPackage& Component::ads() const { return engine().ads(); }
SceneObject* Component::find(std::string_view name) const { return engine().world().find(name); }
SceneObject* Component::findWithTag(std::string_view tag) const { return engine().world().findWithTag(tag); }
void Component::loadScene(std::string_view name) const { engine().world().loadScene(name); }
const std::string& Component::activeSceneName() const { return engine().world().activeSceneName(); }
void Component::destroy(SceneObject& obj) const { engine().world().destroy(obj); }
void Component::log(std::string_view line) { logLine(line); }

} // namespace sj
