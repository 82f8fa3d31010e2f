// Placing the ring's eight strips: each a plain colour control anchored at the screen's top-left corner, taking
// no presses, so a finger reaches whatever lies under the ring.
#include "common/FocusRing.h"
#include <algorithm>
#include <string>
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "platform/view.h"
#include "platform/world.h"

namespace {

// One strip covering the screen rectangle `r`.
void place(sj::SceneObject& strip, sj::ScreenRect r, float scale) {
    // Screen pixels divided by the canvas scale give canvas units. The strip is placed by its
    // centre, and y is negated because it runs down on the screen but up from the top-left anchor:
    // at scale 2, a rectangle at (100, 50) sized 200 by 10 lands at (100, -27.5) sized 100 by 5.
    strip.setLocalPosition({(r.x + r.w / 2) / scale, -(r.y + r.h / 2) / scale, 0});
    strip.controlOrThrow().size = {r.w / scale, r.h / scale};
    strip.setActive(true);
}

// The four sides of a frame `width` pixels wide lying just outside `r`.
std::array<sj::ScreenRect, 4> frameAround(sj::ScreenRect r, float width) {
    // The top and bottom strips are widened to cover the corners and the side strips keep the
    // height of `r`, so no two strips overlap.
    float x0 = r.x - width, y0 = r.y - width, w = r.w + 2 * width;
    return {sj::ScreenRect{x0, y0, w, width}, sj::ScreenRect{x0, r.y + r.h, w, width},
            sj::ScreenRect{x0, r.y, width, r.h}, sj::ScreenRect{r.x + r.w, r.y, width, r.h}};
}

} // namespace

void FocusRing::show(sj::Engine& engine, sj::SceneObject& owner, sj::ScreenRect rect) {
    rect_ = rect;
    float s = engine.view().canvasScale();
    for (size_t i = 0; i < strips_.size(); ++i) {
        // Strips are kept between calls; only an empty handle gets a new one.
        if (strips_[i]) continue;
        sj::SceneObject& strip = engine.world().createObject("focusRing" + std::to_string(i), &owner);
        sj::Control& c = strip.addControl();
        c.anchor = {0, 1};
        c.raycast = false;
        c.color = i < 4 ? outerColour : innerColour;
        strips_[i] = &strip;
    }
    // At scale 1 the bright frame covers 6 to 11 pixels outside `rect` and the dark one 11 to 21,
    // so they meet without a gap.
    sj::ScreenRect inner{rect.x - margin * s, rect.y - margin * s, rect.w + 2 * margin * s, rect.h + 2 * margin * s};
    sj::ScreenRect outer{inner.x - innerWidth * s, inner.y - innerWidth * s, inner.w + 2 * innerWidth * s, inner.h + 2 * innerWidth * s};
    std::array<sj::ScreenRect, 4> in = frameAround(inner, innerWidth * s), out = frameAround(outer, outerWidth * s);
    for (size_t i = 0; i < 4; ++i) {
        place(*strips_[i], out[i], s);
        place(*strips_[i + 4], in[i], s);
    }
}

void FocusRing::hide() {
    for (sj::ObjRef& strip : strips_) if (strip) strip->setActive(false);
}

bool FocusRing::shown() const { return strips_[0] && strips_[0]->activeSelf(); }

sj::ScreenRect screenRectOf(sj::Engine& engine, sj::Vec2 centre, sj::Vec2 half) {
    // World y runs up and screen y down, so the corners swap on that axis; the minimum and
    // absolute difference restore a proper rectangle.
    sj::Vec2 a = engine.view().worldToScreen(centre - half), b = engine.view().worldToScreen(centre + half);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

int steppedFocus(int focus, int by, int count) {
    // Without spots, the clamp would have no valid range and the remainder would divide by zero.
    if (count <= 0) return 0;
    // A stale focus is first pulled into range. The second remainder lifts negative results: from
    // 0 by -1 among 5 gives -1, then 4.
    return ((std::clamp(focus, 0, count - 1) + by) % count + count) % count;
}

int focusStep(const sj::Input& in) {
    using sj::NavKey;
    int by = 0;
    // Several keys of one direction in a frame count as one step, and opposite directions cancel
    // to 0.
    if (in.keyPressed(NavKey::Next) || in.keyPressed(NavKey::Right) || in.keyPressed(NavKey::Down)) ++by;
    if (in.keyPressed(NavKey::Previous) || in.keyPressed(NavKey::Left) || in.keyPressed(NavKey::Up)) --by;
    return by;
}
