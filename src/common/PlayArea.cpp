// The play area from the screen: the banner strip across the top, and the buttons anchored at the left and
// right edges (the game scene's two columns) cut off the sides; the rest is turned into world units.
#include "common/PlayArea.h"
#include <algorithm>
#include <cmath>
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/controls.h"
#include "platform/view.h"
#include "platform/world.h"

namespace {
bool inColumn(const sj::Control& c, float edge) {
    return c.kind == sj::ControlKind::Button && c.raycast && c.anchor.x == edge;
}

float keepAxis(float v, float lo, float hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi); }
} // namespace

WorldBox playArea(sj::Engine& engine) {
    sj::Vec2 screen = engine.view().screenSize();
    sj::AdArea banner = engine.adOverlay().bannerArea(screen, engine.view().canvasScale());
    float left = 0, right = screen.x, top = banner.y + banner.h, bottom = screen.y;
    for (sj::SceneObject* o : engine.world().objects()) {
        sj::Control* c = o->control();
        if (!c || !o->activeInHierarchy()) continue;
        sj::ScreenRect r = engine.controls().rect(*o);
        if (inColumn(*c, 0)) left = std::max(left, r.x + r.w);
        if (inColumn(*c, 1)) right = std::min(right, r.x);
    }
    sj::Vec2 a = engine.view().screenToWorld({left, bottom}), b = engine.view().screenToWorld({right, top});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

sj::Vec2 keepInside(const WorldBox& area, sj::Vec2 centre, sj::Vec2 half) {
    return {keepAxis(centre.x, area.min.x + half.x, area.max.x - half.x),
            keepAxis(centre.y, area.min.y + half.y, area.max.y - half.y)};
}

sj::Vec2 halfBoxOf(sj::SceneObject& piece) {
    sj::Collider* c = piece.collider();
    if (!c || c->shape != sj::ColliderShape::Box) return {};
    sj::Vec3 s = piece.lossyScale();
    return {c->size.x * std::fabs(s.x) / 2, c->size.y * std::fabs(s.y) / 2};
}
