// The engine's set-up and its frame. One frame, one order, written once (frame() below):
//   ad layer -> starts -> physics steps (components' steps, simulation, trigger/contact events) -> starts ->
//   controls -> every-frame steps -> routines -> tweens -> destructions -> scene change.
//
// Index: set-up | frame | platform services
#include "platform/engine.h"
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/controls.h"
#include "platform/internal/guarded.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/internal/renderer.h"
#include "platform/internal/routines.h"
#include "platform/store.h"
#include "platform/texts.h"
#include "platform/internal/locale.h"
#include "platform/tweens.h"
#include "platform/view.h"
#include "platform/world.h"

namespace sj {

// ---- set-up ----

// What a press at these pixels meets first: a live control, else a collider in the world (a piece, a star,
// the ball); a control that takes presses but does nothing with them (a panel's backdrop) is nothing.
static Input::Landing landingAt(Engine& engine, Vec2 p) {
    if (SceneObject* hit = engine.controls().topmostAt(p)) {
        const Control& c = *hit->control();
        bool acts = c.kind == ControlKind::Toggle || !c.onClick.empty() || !c.onPress.empty() || !c.onRelease.empty() || !c.onDrag.empty();
        return c.enabled && c.interactable && acts ? Input::Landing::Control : Input::Landing::Nothing;
    }
    return engine.physics().pointQuery(engine.view().screenToWorld(p)) ? Input::Landing::World : Input::Landing::Nothing;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    random_ = std::make_unique<Random>(options_.seed);
    calmMotion_ = options_.settings.calmMotion;
    world_ = std::make_unique<World>(*this);
    view_ = std::make_unique<View>(*this, Vec2{float(options_.width), float(options_.height)});
    controls_ = std::make_unique<Controls>(*this);
    routines_ = std::make_unique<Routines>(time_);
    prefs_ = PrefStore::open(options_.storeFile);
    input_ = std::make_unique<Input>();
    physics_ = std::make_unique<Physics>(*this);
    input_->setLandingAt([this](Vec2 p) { return landingAt(*this, p); });
    audio_ = std::make_unique<Audio>(options_.dataDir.string(), options_.soundLater);
    tweens_ = std::make_unique<Tweens>(*this);
    ads_ = std::make_unique<TestAds>(*prefs_, options_.settings.adsNoFill);
    texts_ = std::make_unique<Texts>(options_.dataDir, options_.languages.empty() ? preferredLanguages() : options_.languages);
    if (options_.render) {
        renderer_ = std::make_unique<Renderer>(*this, options_.width, options_.height, options_.headless, options_.renderer);
        if (renderer_->ok() && options_.fullscreen && !options_.headless) renderer_->setFullscreen(true);
        if (!renderer_->ok()) renderer_.reset();
    }
}

Engine::~Engine() {
    routines_.reset();   // unfinished routines' frames go before the objects they belong to
    world_->clear();
    renderer_.reset();
    audio_.reset();
    physics_.reset();
}

AdPackage& Engine::ads() { return *ads_; }
AdOverlay& Engine::adOverlay() { return *ads_; }

// ---- frame ----

void Engine::frame(double dt) {
    time_ += dt;
    dt_ = dt;
    input_->latch();
    AdOverlay& ads = adOverlay();
    ads.update(time_);
    if (ads.interstitialShowing()) {
        if (input_->buttonDown()) ads.pressAt(input_->position(), view_->screenSize(), view_->canvasScale());
        input_->swallowFrame();
    }
    world_->runStarts();
    accumulator_ += dt;
    while (accumulator_ >= fixedDeltaTime - 1e-9) {
        accumulator_ -= fixedDeltaTime;
        runPhysicsStep();
    }
    world_->runStarts();
    controls_->dispatchPointer();
    for (Component* c : world_->liveComponents()) guarded(*c, "every frame", [&] { c->update(); });
    routines_->resume();
    tweens_->update(static_cast<float>(dt));
    world_->flushDestroyed();
    if (world_->scenePending() && sceneChangeCanGo()) {
        world_->replaceScene();
        controls_->forgetRemovedPress();
        world_->runStarts();   // a new scene's first-frame steps run before it is ever drawn (no one-frame flash)
        world_->flushDestroyed();
    }
    prefs_->retryPending();   // a write the disk refused is saved as soon as it can be
    releaseUnusedAssets();
    ++frameCount_;
    if (afterFrame) afterFrame();
}

void Engine::runPhysicsStep() {
    for (Component* c : world_->liveComponents()) guarded(*c, "physics step", [&] { c->fixedUpdate(); });
    physics_->step(fixedDeltaTime);
    dispatchPhysicsEvents();
}

void Engine::settleContacts() {
    physics_->refreshContacts();
    dispatchPhysicsEvents();
}

void Engine::dispatchPhysicsEvents() {
    for (const Physics::Event& e : physics_->takeEvents()) {
        for (int side = 0; side < 2; ++side) {
            SceneObject* self = world_->object(side ? e.b : e.a);
            SceneObject* other = world_->object(side ? e.a : e.b);
            if (!self || !other || !other->collider() || !self->activeInHierarchy()) continue;
            std::vector<Component*> comps;
            for (auto& c : self->components()) comps.push_back(c.get());
            for (Component* c : comps) {
                Collider& col = *other->collider();
                if (e.trigger && e.begin) guarded(*c, "trigger enter", [&] { c->onTriggerEnter(col); });
                else if (e.trigger) guarded(*c, "trigger leave", [&] { c->onTriggerExit(col); });
                else if (e.begin) guarded(*c, "collision", [&] { c->onCollisionEnter(col, e.speed); });
            }
        }
    }
}

// A scene change waits for the later data; asked no more once it is here or lost.
bool Engine::sceneChangeCanGo() const {
    if (!laterData_) return true;
    LaterData now = laterData_();
    if (now == LaterData::Coming) return false;
    if (now == LaterData::Lost) logLine("the rest of the game's data did not arrive; the next scene opens with what is here");
    laterData_ = nullptr;
    return true;
}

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

void Engine::setOutOfSight(bool out) {
    if (out == outOfSight_) return;
    outOfSight_ = out;
    logLine(out ? "out of sight: sound paused" : "back in sight: sound resumed");
    audio_->pauseAll(out);
}

void Engine::openHeldSound() { audio_->openHeldDevice(world_->object(audio_->heldMusic())); }

bool Engine::screenshot(const std::filesystem::path& file) { return renderer_ && renderer_->screenshot(file); }
void Engine::draw() { if (renderer_) renderer_->draw(); }
void Engine::preloadImages(std::initializer_list<SceneObject*> roots) { if (renderer_) renderer_->preloadImages(roots); }

} // namespace sj
