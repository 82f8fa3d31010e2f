// The browser host: one frame per animation tick (nothing ever blocks the page), asleep while nothing can change
// the screen, the canvas kept at the window's size, saves that hold the next frame until IndexedDB has them, and
// the page's word on the rest of the game's data (its second package).
#include "platform/internal/host_web.h"
#include "platform/photos.h"
#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/internal/host_frame.h"
#include "platform/object.h"
#include "platform/internal/renderer.h"
#include "platform/internal/script_player.h"
#include "platform/internal/wake.h"
#include "platform/store.h"
#include "platform/texts.h"
#include "platform/view.h"
#include "platform/internal/window_events.h"
#include "platform/world.h"

namespace sj {
namespace {

struct Host {
    Engine* engine = nullptr;
    HostClock clock;
    int width = 0, height = 0;   // the window's size in CSS pixels, as last given to the canvas
    bool waitingForSave = false;
    bool asleep = false;              // no frame runs until input, a resize or the deadline
    std::optional<double> sleptToward;   // the planned sleep, so the frame after it steps the whole of it
    long wakeTimer = 0;
};
Host host;

SDL_Window* window() { return SDL_GetWindowFromID(host.engine->renderer()->windowId()); }

// The canvas fills the page: a changed window (resize, rotation) resizes it, and SDL reports the change.
void followWindowSize() {
    int w = EM_ASM_INT({ return window.innerWidth; }), h = EM_ASM_INT({ return window.innerHeight; });
    if (w <= 0 || h <= 0 || (w == host.width && h == host.height)) return;
    host.width = w;
    host.height = h;
    if (SDL_Window* win = window()) SDL_SetWindowSize(win, w, h);
}

} // namespace

bool browserAsksCalmMotion() {
    return EM_ASM_INT({ return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0; }) != 0;
}

namespace {

// The loop runs while neither a sleep nor a save holds it.
void resumeUnlessHeld() {
    if (!host.asleep && !host.waitingForSave) emscripten_resume_main_loop();
}

void wake() {
    if (!host.asleep) return;
    host.asleep = false;
    if (host.wakeTimer) emscripten_clear_timeout(host.wakeTimer);
    host.wakeTimer = 0;
    resumeUnlessHeld();
}

void wakeAtDeadline(void*) {
    host.wakeTimer = 0;
    wake();
}

// SDL calls this as each browser event arrives, while the loop may be paused.
int wakeOnEvent(void*, SDL_Event*) {
    wake();
    return 0;
}

// An idle screen (nothing drawn) pauses the animation frames until input or the next moment it can change.
void sleepWhenIdle(Engine& engine) {
    std::optional<double> wait = idleWait(engine, std::nullopt);
    if (wait && *wait <= 0) return;
    host.asleep = true;
    host.sleptToward = wait;
    emscripten_pause_main_loop();
    if (wait) host.wakeTimer = emscripten_set_timeout(wakeAtDeadline, *wait * 1000, nullptr);
}

void openSoundAfterFirstFrame(void*) {
    host.engine->openHeldSound();
    wake();
}

void tick() {
    Engine& engine = *host.engine;
    followWindowSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleWindowEvent(engine, e);
    HostTick frame = hostFrame(engine, host.clock, emscripten_get_now() / 1000.0, longestStep(host.sleptToward));
    host.sleptToward.reset();
    if (frame.firstDraw) {
        EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
        emscripten_set_timeout(openSoundAfterFirstFrame, 0, nullptr);   // once the frame is on screen
    }
    if (engine.quitRequested()) emscripten_cancel_main_loop();
    else if (!frame.drew) sleepWhenIdle(engine);
}

// Output pixels of the renderer to CSS pixels of the canvas (they differ on high-DPI screens).
float cssPerPixel() {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    if (SDL_Window* win = window()) SDL_GetWindowSize(win, &ww, &wh);
    host.engine->renderer()->windowSize(ow, oh);
    return ow > 0 ? float(ww) / float(ow) : 1.0f;
}

nlohmann::json describe(SceneObject& o, float css) {
    Vec2 at = o.control() ? host.engine->controls().rect(o).centre() : host.engine->view().worldToScreen(o.position().xy());
    return {{"id", o.id()}, {"name", o.name()}, {"tag", o.tag()},
            {"sprite", o.sprite() ? o.sprite()->image : o.control() ? o.control()->image : std::string()},
            {"collider", o.collider() && o.collider()->enabled}, {"control", o.control() != nullptr},
            {"text", o.control() ? o.control()->text : std::string()},
            {"x", at.x * css}, {"y", at.y * css}};
}

// The loop is paused before the save starts, so a save that reports back at once resumes it correctly.
void saveToBrowserStorage() {
    if (host.engine && !host.waitingForSave) {
        host.waitingForSave = true;
        emscripten_pause_main_loop();
    }
    EM_ASM({
        if (Module.sjSaveFiles) Module.sjSaveFiles();
        else Module._sj_web_saved();
    });
}

// The page's word on its second data package (pre.js): 0 here, 1 coming, anything else lost.
LaterData laterDataFromPage() {
    switch (EM_ASM_INT({ return Module.sjLaterData === undefined ? 0 : Module.sjLaterData; })) {
    case 0: return LaterData::Here;
    case 1: return LaterData::Coming;
    default: return LaterData::Lost;
    }
}

} // namespace

void runWebHost(Engine& engine) {
    host.engine = &engine;
    engine.setLaterData(laterDataFromPage);
    host.clock.lastTick = emscripten_get_now() / 1000.0;
    SDL_AddEventWatch(wakeOnEvent, nullptr);
    // A resize or rotation reaches the canvas through the page, not through SDL's queue.
    EM_ASM({ window.addEventListener('resize', function () { Module._sj_web_wake(); }); });
    // Frame rate 0: the browser's animation frames drive the loop; "true" keeps main's objects alive.
    emscripten_set_main_loop(tick, 0, true);
}

void keepStoreInBrowser(PrefStore& store) {
    store.setAfterSave(saveToBrowserStorage);
    setAfterPhotosChange(saveToBrowserStorage);
}

bool canPickPhotoFiles() { return true; }
void pickPhotoFile() { EM_ASM({ if (Module.sjPickPhoto) Module.sjPickPhoto(); }); }

} // namespace sj

// Called by the page: the save to IndexedDB finished, frames go on.
extern "C" EMSCRIPTEN_KEEPALIVE void sj_web_saved() {
    if (!sj::host.waitingForSave) return;
    sj::host.waitingForSave = false;
    sj::resumeUnlessHeld();
}

// Called by the page: the photo the parent chose in the file picker, copied into the page's memory at `path`;
// it reaches the game as a file dropped on the window.
extern "C" EMSCRIPTEN_KEEPALIVE void sj_web_photo_picked(const char* path) {
    if (!sj::host.engine || !path) return;
    sj::host.engine->input().dropFile(path);
    sj::wake();
}

// Called by the page: something outside SDL's events may change the screen (a resize), so frames run again.
extern "C" EMSCRIPTEN_KEEPALIVE void sj_web_wake() { sj::wake(); }

// Called by the page: the installed app's back (the system's back gesture), one step back in the game.
extern "C" EMSCRIPTEN_KEEPALIVE void sj_web_back() {
    if (sj::host.engine) sj::host.engine->input().pressBack();
}

// Called by the page: the text under `key` in the player's language (the page's own lines for the parent).
extern "C" EMSCRIPTEN_KEEPALIVE const char* sj_web_text(const char* key) {
    static std::string text;
    text = sj::host.engine ? sj::host.engine->texts().get(key ? key : "") : std::string();
    return text.c_str();
}

// Called by the page and its tests: the active scene, the screen's size, every active object with its place and,
// while a test ad page is up, its close control; places in CSS pixels of the canvas.

extern "C" EMSCRIPTEN_KEEPALIVE const char* sj_web_state() {
    static std::string text;
    nlohmann::json objects = nlohmann::json::array();
    if (!sj::host.engine) return "{}";
    float css = sj::cssPerPixel();
    for (sj::SceneObject* o : sj::host.engine->world().objects())
        if (o && o->activeInHierarchy()) objects.push_back(sj::describe(*o, css));
    sj::Vec2 screen = sj::host.engine->view().screenSize() * css;
    nlohmann::json state = {{"scene", sj::host.engine->world().activeSceneName()}, {"screen", {screen.x, screen.y}}, {"objects", objects}};
    std::ostringstream unused;
    if (auto close = sj::ScriptPlayer(*sj::host.engine, unused).pointOf(sj::ScriptPlayer::adCloseName))
        state["adClose"] = {{"x", close->x * css}, {"y", close->y * css}};
    text = state.dump();
    return text.c_str();
}
#endif
