// The next moment something can change on screen without input, and the event wait that sleeps until it.
#include "platform/internal/wake.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/internal/routines.h"
#include "platform/world.h"
#include "platform/tweens.h"

namespace sj {
namespace {

// The earlier of two waits, where none means "no limit"; a moment already past waits nothing.
std::optional<double> soonerOf(std::optional<double> a, std::optional<double> b) {
    if (!a || !b) return a ? std::max(0.0, *a) : b ? std::optional(std::max(0.0, *b)) : std::nullopt;
    return std::max(0.0, std::min(*a, *b));
}

} // namespace

std::optional<double> Engine::secondsToNextChange() const {
    if ((world_->scenePending() && sceneChangeCanGo()) || input_->buttonHeld() || physics_->anyBodyMoving()) return 0.0;
    std::optional<double> soonest;
    if (auto wake = routines_->nextWake()) soonest = soonerOf(soonest, *wake - time_);
    if (auto t = tweens_->secondsToNextChange()) soonest = soonerOf(soonest, double(*t));
    return soonerOf(soonest, ads_->secondsToReady());
}

std::optional<double> idleWait(Engine& engine, std::optional<double> runLeft) {
    engine.audio().suspendWhenSilent();
    return soonerOf(soonerOf(engine.secondsToNextChange(), runLeft), engine.audio().secondsToSuspend());
}

bool waitForEvent(SDL_Event& event, std::optional<double> seconds) {
    if (!seconds) return SDL_WaitEvent(&event) != 0;
    int ms = static_cast<int>(std::ceil(*seconds * 1000));
    return ms <= 0 ? SDL_PollEvent(&event) != 0 : SDL_WaitEventTimeout(&event, ms) != 0;
}

double longestStep(std::optional<double> sleptToward) {
    constexpr double normal = 0.1, slack = 0.05;
    return sleptToward ? std::max(normal, *sleptToward + slack) : normal;
}

} // namespace sj
