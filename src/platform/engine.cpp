// The engine's object model and frame. One frame, one order, written once:
//   starts -> physics steps (components' steps, simulation, trigger/contact events) -> starts ->
//   controls -> every-frame steps -> routines -> tweens and ads -> destructions -> scene change.
//
// Index: set-up | objects | activation | templates and cloning | scenes | frame | routines | controls | camera
#include "platform/engine.h"
#include <algorithm>
#include <cmath>
#include <fstream>
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/renderer.h"
#include "platform/scene_data.h"
#include "platform/store.h"
#include "platform/tweens.h"

namespace sj {
namespace {
Engine* g_current = nullptr;
using nlohmann::json;
} // namespace

// ---- set-up ----

Random::Random(std::optional<uint32_t> seed) : gen_(seed ? *seed : std::random_device{}()) {}
int Random::range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
float Random::range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen_); }

bool ScreenRect::contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
Vec2 ScreenRect::centre() const { return {x + w / 2, y + h / 2}; }

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), random_(options_.seed), screen_{float(options_.width), float(options_.height)} {
    g_current = this;
    prefs_ = PrefStore::open(options_.storeFile);
    input_ = std::make_unique<Input>();
    physics_ = std::make_unique<Physics>(*this);
    audio_ = std::make_unique<Audio>(options_.dataDir.string());
    tweens_ = std::make_unique<Tweens>(*this);
    bool noFill = std::getenv("SJ_ADS_NO_FILL") || std::filesystem::exists(options_.storeFile.parent_path() / "ads-no-fill");
    ads_ = std::make_unique<TestAds>(*prefs_, noFill);
    if (options_.render) {
        renderer_ = std::make_unique<Renderer>(*this, options_.width, options_.height, options_.headless, options_.renderer);
        if (!renderer_->ok()) renderer_.reset();
    }
}

Engine::~Engine() {
    for (auto& r : routines_) if (r.handle) r.handle.destroy();
    routines_.clear();
    order_.clear();
    objects_.clear();
    renderer_.reset();
    audio_.reset();
    physics_.reset();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() { return *g_current; }
Engine* Engine::currentOrNull() { return g_current; }

// ---- objects ----

SceneObject* Engine::object(uint32_t id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second.get();
}

SceneObject* Engine::find(std::string_view name) const {
    for (SceneObject* o : order_) if (o->name() == name && o->activeInHierarchy()) return o;
    return nullptr;
}

SceneObject* Engine::findAny(std::string_view name) const {
    if (SceneObject* o = find(name)) return o;
    for (SceneObject* o : order_) if (o->name() == name) return o;
    return nullptr;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    for (SceneObject* o : order_) if (o->tag() == tag && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<SceneObject*> Engine::findAll(std::string_view name) const {
    std::vector<SceneObject*> out;
    for (SceneObject* o : order_) if (o->name() == name) out.push_back(o);
    return out;
}

int Engine::countActive(std::string_view type) const {
    int n = 0;
    for (SceneObject* o : order_) if (o->activeInHierarchy() && o->component(type)) ++n;
    return n;
}

SceneObject& Engine::newObject(std::string name, SceneObject* parent) {
    uint32_t id = nextId_++;
    auto obj = std::make_unique<SceneObject>(*this, id, std::move(name));
    SceneObject& ref = *obj;
    objects_[id] = std::move(obj);
    order_.push_back(&ref);
    if (parent) ref.setParent(parent, false);
    return ref;
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) { return newObject(std::move(name), parent); }

void Engine::destroy(SceneObject& obj) {
    if (obj.destroyed_) return;
    obj.destroyed_ = true;
    pendingDestroy_.push_back(obj.id());
}

void Engine::markPersistent(SceneObject& obj) {
    SceneObject* root = obj.root();
    if (!isPersistent(*root)) persistent_.push_back(root->id());
}

bool Engine::isPersistent(const SceneObject& obj) const {
    const SceneObject* o = &obj;
    while (o->parent()) o = o->parent();
    return std::find(persistent_.begin(), persistent_.end(), o->id()) != persistent_.end();
}

// ---- activation ----

void Engine::awakenTree(SceneObject& obj) {
    if (!obj.activeInHierarchy()) return;
    uint32_t id = obj.id();
    if (!obj.awoken_) {
        obj.awoken_ = true;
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

void Engine::disableTree(SceneObject& obj) {
    if (!obj.activeSelf()) return;
    for (auto& c : obj.components_) {
        stopRoutines(*c);
        if (c->enabled() && obj.awoken_) guarded(*c, "deactivation", [&] { c->onDisable(); });
    }
    for (SceneObject* k : obj.children()) disableTree(*k);
}

void Engine::setActive(SceneObject& obj, bool active) {
    if (obj.activeSelf_ == active) return;
    bool parentActive = !obj.parent() || obj.parent()->activeInHierarchy();
    if (!active) {
        if (parentActive) disableTree(obj);
        obj.activeSelf_ = false;
        return;
    }
    obj.activeSelf_ = true;
    if (parentActive) awakenTree(obj);
}

// ---- templates and cloning ----

struct Engine::Build {
    std::map<std::string, ObjRef, std::less<>> ids;
    struct Pending { Component* component; const json* fields; };
    std::vector<Pending> components;
    std::vector<std::pair<SceneObject*, const json*>> bindings;
    std::string source;
};

// A list inside an object's data, by reference (the pending fields point into it), or an empty list.
static const json& listOf(const json& d, const char* key) {
    static const json empty = json::array();
    auto it = d.find(key);
    return it != d.end() && it->is_array() ? *it : empty;
}

SceneObject* Engine::buildObject(const json& d, SceneObject* parent, Build& b) {
    SceneObject& obj = createObject(d.value("name", std::string("object")), parent);
    std::string id = d.value("id", obj.name());
    b.ids.emplace(id, ObjRef(&obj));
    readParts(obj, d);
    for (const json& cd : listOf(d, "components")) {
        std::string type = cd.value("type", std::string());
        const ComponentClass* cls = Registry::get().find(type);
        if (!cls) { logLine("Unknown component type \"" + type + "\" on " + obj.name() + " in " + b.source); continue; }
        Component* c = obj.addComponent(cls->create());
        bindClass(*c, *cls);
        if (cd.contains("enabled")) c->setEnabled(cd["enabled"].get<bool>());
        if (cd.contains("fields")) b.components.push_back({c, &cd["fields"]});
    }
    if (d.contains("ui")) b.bindings.emplace_back(&obj, &d);
    for (const json& child : listOf(d, "children")) buildObject(child, &obj, b);
    obj.activeSelf_ = d.value("active", true);
    return &obj;
}

void Engine::bindClass(Component& c, const ComponentClass& cls) { c.class_ = &cls; }

void Engine::resolve(Build& b) {
    FieldContext ctx;
    ctx.readRef = [&](const json& j) -> ObjRef {
        if (j.is_object() && j.contains("global")) return ObjRef(j["global"].get<uint32_t>());
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) return {};
        std::string id = j["ref"].get<std::string>();
        if (id.empty()) return {};
        auto it = b.ids.find(id);
        if (it != b.ids.end()) return it->second;
        logLine("Unresolved reference \"" + id + "\" in " + b.source);
        return {};
    };
    ctx.writeRef = [](ObjRef) { return json(); };
    for (auto& p : b.components) {
        const ComponentClass* cls = Registry::get().find(p.component->typeName());
        for (auto& [name, value] : p.fields->items()) {
            auto f = cls->fields.find(name);
            if (f == cls->fields.end()) { logLine("Unknown field " + p.component->typeName() + "." + name + " in " + b.source); continue; }
            try { f->second.read(*p.component, value, ctx); }
            catch (const std::exception& e) { logLine("Bad value for " + p.component->typeName() + "." + name + " in " + b.source + ": " + e.what()); }
        }
    }
    for (auto& [obj, desc] : b.bindings) readBindings(*obj, *desc, ctx.readRef);
}

// A clone gets its name (template name + "(Clone)") before its components' creation and activation run.
SceneObject* Engine::instantiate(const json& desc, const std::string& source, Vec3* position, float* rotation,
                                 const std::string* name) {
    Build b;
    b.source = source;
    SceneObject* root = nullptr;
    try {
        root = buildObject(desc, nullptr, b);
        resolve(b);
    } catch (const std::exception& e) {
        logLine("Bad object data in " + source + ": " + e.what());
        if (root) { destroy(*root); return nullptr; }
        return nullptr;
    }
    if (position) root->setPosition(*position);
    if (rotation) root->setRotation(*rotation);
    if (name) root->setName(*name);
    awakenTree(*root);
    return root;
}

const json* Engine::templateData(std::string_view name) {
    return templates_.get(std::string(name), [&]() -> std::optional<json> {
        std::filesystem::path file = options_.dataDir / "templates" / (std::string(name) + ".json");
        std::ifstream in(file);
        if (!in) { logLine("Missing template \"" + std::string(name) + "\" (" + file.string() + ")"); return std::nullopt; }
        try { return json::parse(in); }
        catch (const std::exception& e) {
            logLine("Unreadable template \"" + std::string(name) + "\": " + e.what());
            return std::nullopt;
        }
    });
}

std::optional<Vec3> Engine::templatePosition(std::string_view name) {
    const json* desc = templateData(name);
    if (!desc) return std::nullopt;
    return readVec3(desc->value("position", json()), {});
}

SceneObject* Engine::cloneTemplate(std::string_view name, Vec3 position, float rotation) {
    const json* desc = templateData(name);
    if (!desc) return nullptr;
    std::string copyName = cloneName(name);
    SceneObject* root = instantiate(*desc, "template " + std::string(name), &position, &rotation, &copyName);
    if (root) templateClones_.emplace_back(std::string(name), root->id());
    return root;
}

json Engine::describe(SceneObject& obj, std::map<uint32_t, std::string>& ids) const {
    RefWriter refs = [&](ObjRef r) -> json {
        if (!r.id()) return nullptr;
        auto it = ids.find(r.id());
        if (it != ids.end()) return {{"ref", it->second}};
        return {{"global", r.id()}};
    };
    json d = writeParts(obj, refs);
    d["name"] = obj.name();
    d["id"] = ids.at(obj.id());
    FieldContext ctx;
    ctx.writeRef = refs;
    json comps = json::array();
    for (auto& c : obj.components()) {
        json fields = json::object();
        if (c->class_) for (auto& [name, f] : c->class_->fields) fields[name] = f.write(*c, ctx);
        comps.push_back({{"type", c->typeName()}, {"enabled", c->enabled()}, {"fields", fields}});
    }
    d["components"] = comps;
    json kids = json::array();
    for (SceneObject* k : obj.children()) kids.push_back(describe(*k, ids));
    d["children"] = kids;
    return d;
}

SceneObject& Engine::clone(SceneObject& original, Vec3 position, float rotation) {
    std::map<uint32_t, std::string> ids;
    std::vector<SceneObject*> stack{&original};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        ids[o->id()] = "#" + std::to_string(o->id());
        for (SceneObject* k : o->children()) stack.push_back(k);
    }
    json desc = describe(original, ids);
    std::string copyName = cloneName(original.name());
    return *instantiate(desc, "clone of " + original.name(), &position, &rotation, &copyName);
}

// ---- scenes ----

void Engine::loadScene(std::string_view name) { pendingScene_ = std::string(name); }

bool Engine::loadSceneNow(std::string_view name) {
    std::filesystem::path file = options_.dataDir / "scenes" / (std::string(name) + ".json");
    std::ifstream in(file);
    if (!in) { logLine("Missing scene \"" + std::string(name) + "\" (" + file.string() + ")"); return false; }
    json scene;
    try { scene = json::parse(in); }
    catch (const std::exception& e) { logLine("Unreadable scene \"" + std::string(name) + "\": " + e.what()); return false; }
    sceneName_ = std::string(name);
    Build b;
    b.source = "scene " + sceneName_;
    std::vector<SceneObject*> roots;
    // A scene may pull in the objects of scene parts (scenes/parts/NAME.json), so that separate
    // subsystems keep their objects in files of their own; references reach across them.
    std::vector<json> parts;
    for (const json& inc : listOf(scene, "includes")) {
        std::ifstream partIn(options_.dataDir / "scenes" / "parts" / (inc.get<std::string>() + ".json"));
        try { if (partIn) parts.push_back(json::parse(partIn)); else logLine("Missing scene part \"" + inc.get<std::string>() + "\""); }
        catch (const std::exception& e) { logLine("Unreadable scene part \"" + inc.get<std::string>() + "\": " + e.what()); }
    }
    try {
        for (const json& d : listOf(scene, "objects")) roots.push_back(buildObject(d, nullptr, b));
        for (const json& part : parts)
            for (const json& d : listOf(part, "objects")) roots.push_back(buildObject(d, nullptr, b));
        resolve(b);
    } catch (const std::exception& e) {
        logLine("Bad object data in scene " + sceneName_ + ": " + e.what());
    }
    for (SceneObject* r : roots) if (object(r->id())) awakenTree(*r);
    return true;
}

void Engine::replaceScene() {
    std::string name = *std::exchange(pendingScene_, std::nullopt);
    sceneReplaced_ = true;
    for (SceneObject* o : order_) if (!o->parent() && !isPersistent(*o)) destroy(*o);
    flushDestroyed();
    if (pressedControlId_ && !object(pressedControlId_)) pressedControlId_ = 0;
    loadSceneNow(name);
}

void Engine::removeObject(SceneObject& obj) {
    std::vector<SceneObject*> kids = obj.children();
    for (SceneObject* k : kids) removeObject(*k);
    for (auto& c : obj.components_) {
        stopRoutines(*c);
        if (obj.awoken_) guarded(*c, "destruction", [&] { c->onDestroy(); });
    }
    physics_->forget(obj.id());
    tweens_->forget(obj.id());
    audio_->forget(obj);
    if (obj.parent()) std::erase(obj.parent_->children_, &obj);
    obj.parent_ = nullptr;
    std::erase(order_, &obj);
    std::erase(persistent_, obj.id());
    objects_.erase(obj.id());
}

void Engine::flushDestroyed() {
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

// ---- frame ----

std::vector<Component*> Engine::liveComponents() const {
    std::vector<Component*> out;
    for (SceneObject* o : order_)
        if (o->activeInHierarchy()) for (auto& c : o->components_) if (c->enabled()) out.push_back(c.get());
    return out;
}

void Engine::runStarts() {
    for (SceneObject* o : order_) {
        AudioSource* a = o->audio();
        if (a && a->playOnStart && !a->startedOnce && !o->destroyed() && o->activeInHierarchy()) {
            a->startedOnce = true;
            audio_->play(*o);
        }
    }
    for (Component* c : liveComponents()) {
        if (c->started_) continue;
        c->started_ = true;
        guarded(*c, "first frame", [&] { c->start(); });
    }
}

void Engine::dispatchPhysicsEvents() {
    for (const Physics::Event& e : physics_->takeEvents()) {
        for (int side = 0; side < 2; ++side) {
            SceneObject* self = object(side ? e.b : e.a);
            SceneObject* other = object(side ? e.a : e.b);
            if (!self || !other || !other->collider() || !self->activeInHierarchy()) continue;
            std::vector<Component*> comps;
            for (auto& c : self->components_) comps.push_back(c.get());
            for (Component* c : comps) {
                Collider& col = *other->collider();
                if (e.trigger && e.begin) guarded(*c, "trigger enter", [&] { c->onTriggerEnter(col); });
                else if (e.trigger) guarded(*c, "trigger leave", [&] { c->onTriggerExit(col); });
                else if (e.begin) guarded(*c, "collision", [&] { c->onCollisionEnter(col); });
            }
        }
    }
}

void Engine::runPhysicsStep() {
    for (Component* c : liveComponents()) guarded(*c, "physics step", [&] { c->fixedUpdate(); });
    physics_->step(fixedDeltaTime);
    dispatchPhysicsEvents();
}

void Engine::frame(double dt) {
    g_current = this;
    time_ += dt;
    dt_ = dt;
    input_->latch();
    auto& testAds = static_cast<TestAds&>(*ads_);
    testAds.update(time_);
    if (testAds.interstitialShowing()) {
        if (input_->buttonDown()) testAds.pressAt(input_->position(), screen_, canvasScale());
        input_->swallowFrame();
    }
    runStarts();
    accumulator_ += dt;
    while (accumulator_ >= fixedDeltaTime - 1e-9) {
        accumulator_ -= fixedDeltaTime;
        runPhysicsStep();
    }
    runStarts();
    dispatchPointer();
    for (Component* c : liveComponents()) guarded(*c, "every frame", [&] { c->update(); });
    resumeRoutines();
    tweens_->update(static_cast<float>(dt));
    flushDestroyed();
    if (pendingScene_) {
        replaceScene();
        runStarts();   // a new scene's first-frame steps run before it is ever drawn (no one-frame flash)
        flushDestroyed();
    }
    releaseUnusedAssets();
    ++frameCount_;
    if (afterFrame) afterFrame();
}

// ---- routines ----

void Engine::startRoutine(Component& owner, Routine r) {
    Routine::Handle h = r.release();
    if (!h) return;
    if (h.promise().error) {
        try { std::rethrow_exception(h.promise().error); }
        catch (const std::exception& e) { logLine(std::string("Error in routine of ") + owner.typeName() + ": " + e.what()); }
    }
    if (h.done()) { h.destroy(); return; }
    routines_.push_back({&owner, owner.object().id(), h});
}

void Engine::startRoutine(Component& owner, std::string_view name) {
    const ComponentClass* cls = owner.class_;
    auto it = cls ? cls->routines.find(name) : decltype(cls->routines.end()){};
    if (!cls || it == cls->routines.end()) {
        logLine("No routine \"" + std::string(name) + "\" on " + owner.typeName());
        return;
    }
    Routine r;
    guarded(owner, "routine start", [&] { r = it->second(owner); });
    startRoutine(owner, std::move(r));
}

void Engine::stopRoutines(Component& owner) {
    for (auto& r : routines_) if (r.owner == &owner) r.cancelled = true;
    std::erase_if(routines_, [](RoutineEntry& r) {
        if (!r.cancelled || r.running) return false;
        r.handle.destroy();
        return true;
    });
}

size_t Engine::routineCount(const Component& owner) const {
    return std::count_if(routines_.begin(), routines_.end(), [&](const RoutineEntry& r) { return r.owner == &owner && !r.cancelled; });
}

void Engine::resumeRoutines() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].cancelled || routines_[i].handle.promise().wakeAt > time_ + 1e-9) continue;
        routines_[i].running = true;
        Routine::Handle h = routines_[i].handle;
        Component* owner = routines_[i].owner;
        h.resume();
        if (h.promise().error) {
            try { std::rethrow_exception(std::exchange(h.promise().error, nullptr)); }
            catch (const NullReference& e) { logLine(std::string("NullReferenceException: ") + e.what() + " (routine of " + owner->typeName() + ")"); }
            catch (const std::exception& e) { logLine(std::string("Error in routine of ") + owner->typeName() + ": " + e.what()); }
        }
        routines_[i].running = false;
        if (h.done()) routines_[i].cancelled = true;
    }
    std::erase_if(routines_, [](RoutineEntry& r) {
        if (!r.cancelled || r.running) return false;
        r.handle.destroy();
        return true;
    });
}

// ---- controls ----

float Engine::canvasScale() const { return std::min(screen_.x / 1280.0f, screen_.y / 720.0f); }

ScreenRect Engine::controlRect(SceneObject& obj) const {
    Control* c = obj.control();
    if (!c) return {};
    float s = canvasScale();
    Vec2 centre;
    SceneObject* parent = obj.parent();
    if (parent && parent->control()) centre = controlRect(*parent).centre();
    else centre = {c->anchor.x * screen_.x, (1 - c->anchor.y) * screen_.y};
    Vec3 p = obj.localPosition();
    Vec3 k = obj.localScale();
    centre = {centre.x + p.x * s, centre.y - p.y * s};
    float w = c->size.x * s * std::fabs(k.x), h = c->size.y * s * std::fabs(k.y);
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

SceneObject* Engine::controlAt(Vec2 px) const {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        SceneObject* o = *it;
        Control* c = o->control();
        if (c && c->raycast && o->activeInHierarchy() && controlRect(*o).contains(px)) return o;
    }
    return nullptr;
}

void Engine::invoke(const Binding& b, const PointerEvent* event) {
    if (b.empty()) return;
    SceneObject* target = b.target.get();
    Component* c = target ? target->component(b.component) : nullptr;
    if (!c) { logLine("Binding target missing for " + b.component + "." + b.method); return; }
    auto it = c->class_->handlers.find(b.method);
    if (it == c->class_->handlers.end()) { logLine("No handler " + b.component + "." + b.method); return; }
    const auto& h = it->second;
    guarded(*c, b.method.c_str(), [&] {
        if (event && h.callEvent) h.callEvent(*c, *event);
        else if (b.hasArg && h.callInt) h.callInt(*c, b.arg);
        else if (h.call) h.call(*c);
        else if (h.callInt) h.callInt(*c, b.arg);
    });
}

void Engine::setToggle(SceneObject& obj, bool on) {
    Control* c = obj.control();
    if (!c || c->isOn == on) return;
    c->isOn = on;
    if (on && !c->group.empty())
        for (SceneObject* o : order_)
            if (o != &obj && o->control() && o->control()->group == c->group && o->control()->isOn) setToggle(*o, false);
    const Binding& b = c->onValueChanged;
    if (b.when == Binding::When::Any || (b.when == Binding::When::On) == on) invoke(b);
}

void Engine::dispatchPointer() {
    Vec2 at = input_->position();
    if (input_->buttonDown()) {
        SceneObject* hit = controlAt(at);
        pressedControlId_ = hit ? hit->id() : 0;
        Control* c = hit ? hit->control() : nullptr;
        if (c && c->enabled && c->interactable) invoke(c->onPress);
    }
    SceneObject* pressed = object(pressedControlId_);
    // Drag events start after the press frame: a touch landing far from the last pointer spot is no movement.
    if (pressed && input_->buttonHeld() && !input_->buttonDown() && (input_->frameDelta().x != 0 || input_->frameDelta().y != 0)) {
        PointerEvent ev{at, input_->frameDelta()};
        if (pressed->control()->enabled && pressed->activeInHierarchy()) invoke(pressed->control()->onDrag, &ev);
    }
    if (input_->buttonUp() && pressed) {
        pressedControlId_ = 0;
        Control* c = pressed->control();
        bool live = c->enabled && c->interactable && pressed->activeInHierarchy();
        if (live) invoke(c->onRelease);
        if (live && object(pressed->id()) && controlRect(*pressed).contains(at)) {
            if (c->kind == ControlKind::Toggle) setToggle(*pressed, c->group.empty() ? !c->isOn : true);
            else invoke(c->onClick);
        }
    }
}

// ---- camera ----

SceneObject* Engine::mainCamera() const {
    for (SceneObject* o : order_) if (o->camera() && o->activeInHierarchy()) return o;
    return nullptr;
}

Vec2 Engine::screenSize() const { return screen_; }
float Engine::aspect() const { return screen_.x / screen_.y; }
void Engine::resize(int w, int h) { screen_ = {float(w), float(h)}; }

CameraView Engine::cameraView() const {
    SceneObject* cam = mainCamera();
    float size = cam ? cam->camera()->size : 5.0f;
    return {screen_, cam ? cam->position().xy() : Vec2{}, screen_.y / (2 * size)};
}

Vec2 CameraView::toWorld(Vec2 px) const { return {centre.x + (px.x - screen.x / 2) / unit, centre.y - (px.y - screen.y / 2) / unit}; }
Vec2 CameraView::toScreen(Vec2 w) const { return {screen.x / 2 + (w.x - centre.x) * unit, screen.y / 2 - (w.y - centre.y) * unit}; }
Vec2 Engine::screenToWorld(Vec2 px) const { return cameraView().toWorld(px); }
Vec2 Engine::worldToScreen(Vec2 w) const { return cameraView().toScreen(w); }

// ---- platform services ----

void Engine::setScreenNeverSleep() {
    neverSleep_ = true;
    if (renderer_) renderer_->keepAwake();
}

void Engine::openUrl(const std::string& url) {
    logLine("open " + url);
    openedUrls_.push_back(url);
    if (renderer_ && !options_.headless) renderer_->openUrl(url);
}

bool Engine::screenshot(const std::filesystem::path& file) { return renderer_ && renderer_->screenshot(file); }
void Engine::draw() { if (renderer_) renderer_->draw(); }

} // namespace sj
