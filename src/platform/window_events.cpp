// Turning the window system's events into the engine's pointer input, resizes, dropped files and quit requests.
// Event positions are in window units; the engine works in the renderer's output pixels (they differ on high-DPI screens).
#include "platform/internal/window_events.h"
#include <SDL.h>
#include <string_view>
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/internal/renderer.h"
#include "platform/view.h"

namespace sj {
namespace {

NavKey navKeyOf(const SDL_Keysym& key) {
    switch (key.sym) {
    case SDLK_TAB: return (key.mod & KMOD_SHIFT) ? NavKey::Previous : NavKey::Next;
    case SDLK_LEFT: return NavKey::Left;
    case SDLK_RIGHT: return NavKey::Right;
    case SDLK_UP: return NavKey::Up;
    case SDLK_DOWN: return NavKey::Down;
    case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_SPACE: return NavKey::Select;
    default: return NavKey::Other;
    }
}

// Escape and a phone's back key go one step back; F11 and Alt+Enter switch full screen; every other key
// moves or selects a focus.
void handleKey(Engine& engine, const SDL_Keysym& key) {
    bool altEnter = key.sym == SDLK_RETURN && (key.mod & KMOD_ALT);
    if (key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK) engine.input().pressBack();
    else if (key.sym == SDLK_F11 || altEnter) engine.renderer()->setFullscreen(!engine.renderer()->fullscreen());
    else engine.input().pressKey(navKeyOf(key));
}

// A game controller is opened when it is plugged in, those already there at start included (SDL reports
// them as added too); its buttons feed the same input as the keys.
void handleController(Engine& engine, const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        if (!SDL_GameControllerOpen(e.cdevice.which)) logLine(std::string("A game controller would not open: ") + SDL_GetError());
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(pad);
    } else if (e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
        engine.input().pressPad(static_cast<PadButton>(e.cbutton.button));
    }
}

// Hidden, minimised or sent to the background: sound pauses until the window shows again. A drag that was
// going on ends as a release would, since its release may never reach the window.
void followSight(Engine& engine, const SDL_Event& e) {
    bool hidden = e.type == SDL_APP_WILLENTERBACKGROUND ||
                  (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED));
    bool shown = e.type == SDL_APP_DIDENTERFOREGROUND ||
                 (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                                                e.window.event == SDL_WINDOWEVENT_EXPOSED));
    bool focusLost = e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    if ((hidden || focusLost) && engine.input().buttonHeld()) engine.input().release();
    if (hidden) engine.setOutOfSight(true);
    else if (shown) engine.setOutOfSight(false);
}

// Where the pointer is at a press, in window units. X11's button event carries the position of the last
// motion SDL saw, which is stale when the pointer reached its spot without one (moved there while the window
// was mapping, or warped): there the pointer is asked where it is.
Vec2 pressPoint(const SDL_MouseButtonEvent& b) {
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_Window* w = SDL_GetWindowFromID(b.windowID);
    if (!w || !driver || std::string_view(driver) != "x11") return {float(b.x), float(b.y)};
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(w, &wx, &wy);
    return {float(gx - wx), float(gy - wy)};
}

// Fingers go to the input by their own ids; SDL's mouse copies of a finger (SDL_TOUCH_MOUSEID) are dropped
// where the mouse events are read, and its finger copies of the mouse (SDL_MOUSE_TOUCHID) here.
void handleFinger(Engine& engine, const SDL_TouchFingerEvent& f, Vec2 windowPixels) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    Vec2 at{f.x * windowPixels.x, f.y * windowPixels.y};
    if (f.type == SDL_FINGERDOWN) engine.input().fingerDown(f.fingerId, at);
    else if (f.type == SDL_FINGERMOTION) engine.input().fingerMove(f.fingerId, at);
    else engine.input().fingerUp(f.fingerId);
}

} // namespace

void handleWindowEvent(Engine& engine, const SDL_Event& e) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    if (SDL_Window* w = SDL_GetWindowFromID(engine.renderer()->windowId())) SDL_GetWindowSize(w, &ww, &wh);
    engine.renderer()->windowSize(ow, oh);
    auto px = [&](float x, float y) { return Vec2{x * ow / ww, y * oh / wh}; };
    auto fromMouse = [&] { return e.type == SDL_MOUSEMOTION ? e.motion.which != SDL_TOUCH_MOUSEID : e.button.which != SDL_TOUCH_MOUSEID; };
    if (e.type == SDL_QUIT) engine.quit();
    else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && fromMouse()) {
        Vec2 p = pressPoint(e.button);
        engine.input().pressAt(px(p.x, p.y));
    } else if (e.type == SDL_MOUSEMOTION && fromMouse()) engine.input().moveTo(px(float(e.motion.x), float(e.motion.y)));
    else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && fromMouse()) engine.input().release();
    else if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP)
        handleFinger(engine, e.tfinger, {float(ow), float(oh)});
    else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) engine.view().resize(ow, oh);
    else if (e.type == SDL_KEYDOWN && !e.key.repeat) handleKey(engine, e.key.keysym);
    else if (e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_CONTROLLERDEVICEREMOVED || e.type == SDL_CONTROLLERBUTTONDOWN)
        handleController(engine, e);
    else if (e.type == SDL_DROPFILE && e.drop.file) {
        engine.input().dropFile(e.drop.file);
        SDL_free(e.drop.file);
    } else if (e.type == SDL_WINDOWEVENT || e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERFOREGROUND)
        followSight(engine, e);
    if (e.type == SDL_WINDOWEVENT) engine.renderer()->invalidate();
}

} // namespace sj
