// Turning the window system's events into the engine's pointer input, resizes and quit requests.
// Shared by the desktop window loop and the browser host so both read the pointer the same way.
#pragma once

union SDL_Event;

namespace sj {

class Engine;

void handleWindowEvent(Engine& engine, const SDL_Event& e);

} // namespace sj
