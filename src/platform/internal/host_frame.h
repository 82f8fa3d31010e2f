// One host tick's engine work, shared by the desktop window loop and the browser's animation callback:
// the time since the last tick (clamped), one frame, a draw when the picture changed, the first drawn frame.
#pragma once
#include "platform/internal/engine_only.h"

namespace sj {

class Engine;

struct HostClock {
    double lastTick = 0;         // seconds on the host's clock at the previous tick
    bool firstDrawn = false;
};

struct HostTick {
    bool drew = false;           // something changed and was drawn; false: the screen is idle
    bool firstDraw = false;      // this was the first tick that drew (each host tells its own audience)
};

inline constexpr double maxFrameTime = 0.1;   // a longer pause (a stall, a hidden tab) counts as this much

// Runs one frame for `now` (seconds on the host's clock); needs the engine's renderer. After a planned sleep
// the step may be longer than maxFrameTime (`longestStep`), so the wait the sleep was for comes true.
HostTick hostFrame(Engine& engine, HostClock& clock, double now, double longestStep = maxFrameTime);

} // namespace sj
