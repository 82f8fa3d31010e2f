// Turning the window system's events into the engine's pointer input, resizes and quit requests.
// Event positions are in window units; the engine works in the renderer's output pixels (they differ on high-DPI screens).
#include "platform/internal/window_events.h"
#include <SDL.h>
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/internal/renderer.h"
#include "platform/view.h"

namespace sj {
namespace {

// Escape and a phone's back key go one step back; F11 and Alt+Enter switch full screen.
void handleKey(Engine& engine, const SDL_Keysym& key) {
    bool altEnter = key.sym == SDLK_RETURN && (key.mod & KMOD_ALT);
    if (key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK) engine.input().pressBack();
    else if (key.sym == SDLK_F11 || altEnter) engine.renderer()->setFullscreen(!engine.renderer()->fullscreen());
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

} // namespace

void handleWindowEvent(Engine& engine, const SDL_Event& e) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    if (SDL_Window* w = SDL_GetWindowFromID(engine.renderer()->windowId())) SDL_GetWindowSize(w, &ww, &wh);
    engine.renderer()->windowSize(ow, oh);
    auto px = [&](int x, int y) { return Vec2{float(x) * ow / ww, float(y) * oh / wh}; };
    if (e.type == SDL_QUIT) engine.quit();
    else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) engine.input().pressAt(px(e.button.x, e.button.y));
    else if (e.type == SDL_MOUSEMOTION) engine.input().moveTo(px(e.motion.x, e.motion.y));
    else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) engine.input().release();
    else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) engine.view().resize(ow, oh);
    else if (e.type == SDL_KEYDOWN && !e.key.repeat) handleKey(engine, e.key.keysym);
    else if (e.type == SDL_WINDOWEVENT || e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERFOREGROUND)
        followSight(engine, e);
    if (e.type == SDL_WINDOWEVENT) engine.renderer()->invalidate();
}

} // namespace sj
