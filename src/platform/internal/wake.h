// Sleeping in the window loop: the loop waits in the event queue until input arrives or the next moment
// the engine says the screen can change, so a screen where nothing moves costs no wake-ups.
#pragma once
#include "platform/internal/engine_only.h"
#include <optional>

union SDL_Event;

namespace sj {

class Engine;

// How long an idle window may sleep: until the engine's next change, or the end of a timed run when sooner.
// A quiet sound device is closed first, so its thread sleeps too.
std::optional<double> idleWait(Engine& engine, std::optional<double> runLeft);

// Waits for the next event (true, in `event`) up to `seconds`; without a limit it waits for input alone.
bool waitForEvent(SDL_Event& event, std::optional<double> seconds);

// The longest frame step after a wait: normally a tenth of a second (a stalled machine does not make the
// game jump), but a planned sleep up to a deadline steps the whole of it, so a routine's wait comes true.
double longestStep(std::optional<double> sleptToward);

} // namespace sj
