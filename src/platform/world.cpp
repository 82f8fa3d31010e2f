// The world's objects: lookups in creation order, activation moments run through the tree, destruction
// queued and flushed at the frame's end (deactivation first, children before parents), scene changes.
//
// Index: set-up | lookups | objects | activation | scenes | the frame's object steps
#include "platform/world.h"
#include <algorithm>
#include <utility>
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/internal/guarded.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/internal/routines.h"
#include "platform/internal/scene_loader.h"
#include "platform/tweens.h"

namespace sj {

// ---- set-up ----

World::World(Engine& engine) : engine_(engine), loader_(std::make_unique<SceneLoader>(*this, engine.dataDir(), engine.playerDir())) {}
World::~World() { clear(); }

void World::clear() {
    // order_ holds bare pointers to the objects that objects_ owns, so it is emptied first and
    // holds no dangling entry while they are freed.
    order_.clear();
    objects_.clear();
}

// ---- lookups ----

SceneObject* World::object(uint32_t id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second.get();
}

// The scan follows creation order, so when several active objects share the name the oldest one is
// returned.
SceneObject* World::find(std::string_view name) const {
    for (SceneObject* o : order_) if (o->name() == name && o->activeInHierarchy()) return o;
    return nullptr;
}

SceneObject* World::findAny(std::string_view name) const {
    if (SceneObject* o = find(name)) return o;
    for (SceneObject* o : order_) if (o->name() == name) return o;
    return nullptr;
}

SceneObject* World::findWithTag(std::string_view tag) const {
    for (SceneObject* o : order_) if (o->tag() == tag && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<SceneObject*> World::findAll(std::string_view name) const {
    std::vector<SceneObject*> out;
    for (SceneObject* o : order_) if (o->name() == name) out.push_back(o);
    return out;
}

// Counts objects rather than components: one object carrying two components of the type adds 1.
int World::countActive(std::string_view type) const {
    int n = 0;
    for (SceneObject* o : order_) if (o->activeInHierarchy() && o->component(type)) ++n;
    return n;
}

// ---- objects ----

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    // Ids count up from 1 and are not handed out again when an object goes, so an id kept from a
    // removed object finds null in object() instead of a newcomer.
    uint32_t id = nextId_++;
    auto obj = std::make_unique<SceneObject>(engine_, id, std::move(name));
    SceneObject& ref = *obj;
    objects_[id] = std::move(obj);
    order_.push_back(&ref);
    if (parent) ref.setParent(parent, false);
    return ref;
}

SceneObject* World::cloneTemplate(std::string_view name, Vec3 position, float rotation) {
    return loader_->cloneTemplate(name, position, rotation);
}

SceneObject& World::clone(SceneObject& original, Vec3 position, float rotation) {
    return loader_->clone(original, position, rotation);
}

void World::destroy(SceneObject& obj) {
    if (obj.destroyed_) return;
    obj.destroyed_ = true;
    // The id is queued, not the pointer: when a parent and its child are both queued, removing the
    // parent frees the child too, and flushDestroyed() then finds null for the child's id and
    // skips it.
    pendingDestroy_.push_back(obj.id());
}

void World::markPersistent(SceneObject& obj) {
    SceneObject* root = obj.root();
    if (!isPersistent(*root)) persistent_.push_back(root->id());
}

bool World::isPersistent(const SceneObject& obj) const {
    // Persistence is kept under root ids alone, so an object answers for the tree it is in now;
    // moved under another root, it takes that root's answer.
    const SceneObject* o = &obj;
    while (o->parent()) o = o->parent();
    return std::find(persistent_.begin(), persistent_.end(), o->id()) != persistent_.end();
}

// ---- activation ----

void World::awakenTree(SceneObject& obj) {
    if (!obj.activeInHierarchy()) return;
    uint32_t id = obj.id();
    if (!obj.awoken_) {
        // Set before the callbacks, so an awake() that leads back into this function does not run
        // the creation moments twice. Disabled components get awake() as well; onEnable() below is
        // for enabled ones and comes at each activation.
        obj.awoken_ = true;
        // Indexing with the size read afresh lets an awake() add components: they get their turn
        // in this same loop, where an iterator could be left invalid by the vector growing.
        for (size_t i = 0; i < obj.components_.size(); ++i) {
            Component& c = *obj.components_[i];
            guarded(c, "creation", [&] { c.awake(); });
        }
    }
    for (size_t i = 0; object(id) && i < obj.components_.size() && obj.activeInHierarchy(); ++i) {
        Component& c = *obj.components_[i];
        if (c.enabled()) guarded(c, "activation", [&] { c.onEnable(); });
    }
    if (!obj.activeInHierarchy()) return;
    std::vector<SceneObject*> kids = obj.children();
    for (SceneObject* k : kids) awakenTree(*k);
}

void World::disableTree(SceneObject& obj) {
    // A child that is itself switched off ends the descent, since its subtree was already
    // inactive. With parent on, child off and grandchild on, switching the parent off runs nothing
    // for the grandchild.
    if (!obj.activeSelf()) return;
    for (auto& c : obj.components_) {
        engine_.routines().stop(*c);
        if (c->enabled() && obj.awoken_) guarded(*c, "deactivation", [&] { c->onDisable(); });
    }
    for (SceneObject* k : obj.children()) disableTree(*k);
}

void World::setActive(SceneObject& obj, bool active) {
    if (obj.activeSelf_ == active) return;
    // Under an inactive parent just the flag changes, and the moments wait until the parent is
    // activated. Otherwise order matters: disableTree() returns at once if activeSelf_ is already
    // false, so the flag is cleared after it, while awakenTree() needs the flag set first.
    bool parentActive = !obj.parent() || obj.parent()->activeInHierarchy();
    if (!active) {
        if (parentActive) disableTree(obj);
        obj.activeSelf_ = false;
        return;
    }
    obj.activeSelf_ = true;
    if (parentActive) awakenTree(obj);
}

// ---- scenes ----

void World::loadScene(std::string_view name) { pendingScene_ = std::string(name); }
bool World::loadSceneNow(std::string_view name) { return loader_->loadSceneNow(name); }
const std::string& World::activeSceneName() const { return loader_->activeSceneName(); }
std::optional<Vec3> World::templatePosition(std::string_view name) { return loader_->templatePosition(name); }

bool World::releaseRetiredTemplates() { return loader_->releaseRetired(std::exchange(sceneReplaced_, false)); }
std::vector<std::string> World::loadedTemplates() const { return loader_->loadedTemplates(); }

void World::replaceScene() {
    // Needs a pending scene. The request is taken out before any callback runs, so a loadScene()
    // made from a destruction moment stays pending as a new request.
    std::string name = *std::exchange(pendingScene_, std::nullopt);
    sceneReplaced_ = true;
    // Queuing the roots is enough, as removeObject() takes their children along. destroy() leaves
    // order_ alone, so this loop is not disturbed.
    for (SceneObject* o : order_) if (!o->parent() && !isPersistent(*o)) destroy(*o);
    flushDestroyed();
    loadSceneNow(name);
}

// ---- the frame's object steps ----

void World::removeObject(SceneObject& obj) {
    // A copy, because each child removed erases itself from this object's children_ during the
    // loop.
    std::vector<SceneObject*> kids = obj.children();
    for (SceneObject* k : kids) removeObject(*k);
    for (auto& c : obj.components_) {
        engine_.routines().stop(*c);
        if (obj.awoken_) guarded(*c, "destruction", [&] { c->onDestroy(); });
    }
    engine_.physics().forget(obj.id());
    engine_.tweens().forget(obj.id());
    engine_.audio().forget(obj);
    if (obj.parent()) std::erase(obj.parent_->children_, &obj);
    obj.parent_ = nullptr;
    std::erase(order_, &obj);
    std::erase(persistent_, obj.id());
    // This frees obj, so it comes last, after the other systems and lists have dropped it; obj
    // must not be touched afterwards, here or by the caller.
    objects_.erase(obj.id());
}

void World::flushDestroyed() {
    // Callbacks may destroy further objects. Those land in the fresh pendingDestroy_, leave the
    // batch being walked unchanged, and go in another pass of the same call.
    while (!pendingDestroy_.empty()) {
        std::vector<uint32_t> batch = std::exchange(pendingDestroy_, {});
        for (uint32_t id : batch) {
            SceneObject* obj = object(id);
            if (!obj) continue;
            if (obj->activeInHierarchy()) disableTree(*obj);
            removeObject(*obj);
        }
    }
}

std::vector<Component*> World::liveComponents() const {
    std::vector<Component*> out;
    for (SceneObject* o : order_)
        if (o->activeInHierarchy()) for (auto& c : o->components_) if (c->enabled()) out.push_back(c.get());
    return out;
}

void World::runStarts() {
    for (SceneObject* o : order_) {
        AudioSource* a = o->audio();
        if (a && a->playOnStart && !a->startedOnce && !o->destroyed() && o->activeInHierarchy()) {
            // A source that is inactive now keeps startedOnce false and plays at the first call
            // that finds it active; later reactivations do not play it again.
            a->startedOnce = true;
            engine_.audio().play(*o);
        }
    }
    // The list is built before the first start() runs, so components that a start() creates wait
    // for the next call.
    for (Component* c : liveComponents()) {
        if (c->started_) continue;
        c->started_ = true;
        guarded(*c, "first frame", [&] { c->start(); });
    }
}

} // namespace sj
