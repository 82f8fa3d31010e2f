// Turning the window system's events into the engine's pointer input, the back key, full screen, resizes,
// the game going out of sight and back, and quit requests. Shared by the desktop loop and the browser host.
#pragma once
#include "platform/internal/engine_only.h"

union SDL_Event;

namespace sj {

class Engine;

void handleWindowEvent(Engine& engine, const SDL_Event& e);

} // namespace sj
