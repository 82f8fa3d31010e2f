// One host tick: the elapsed time clamped to [0, maxFrameTime], one engine frame, a draw only when what the
// screen shows changed, and the first drawn frame reported once.
#include "platform/internal/host_frame.h"
#include <algorithm>
#include "platform/engine.h"
#include "platform/internal/renderer.h"

namespace sj {

HostTick hostFrame(Engine& engine, HostClock& clock, double now, double longestStep) {
    double dt = std::clamp(now - clock.lastTick, 0.0, longestStep);
    clock.lastTick = now;
    engine.frame(dt);
    HostTick tick;
    tick.drew = engine.renderer()->drawIfChanged();
    tick.firstDraw = tick.drew && !clock.firstDrawn;
    if (tick.firstDraw) clock.firstDrawn = true;
    return tick;
}

} // namespace sj
