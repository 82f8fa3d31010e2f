// Turning the window system's events into the engine's pointer input, resizes and quit requests.
// Event positions are in window units; the engine works in the renderer's output pixels (they differ on high-DPI screens).
#include "platform/window_events.h"
#include <SDL.h>
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/renderer.h"
#include "platform/view.h"

namespace sj {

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
    if (e.type == SDL_WINDOWEVENT) engine.renderer()->invalidate();
}

} // namespace sj
