// The play area: the part of the view where a loose piece can be seen and taken again by a small finger,
// that is the view less the ad banner strip and the screen's button columns, at every screen shape.
#pragma once
#include "platform/math.h"

namespace sj { class Engine; class SceneObject; }

struct WorldBox {
    sj::Vec2 min, max;   // world units, y up
    bool contains(sj::Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Worked out afresh at each call, so a resized window or a turned phone counts at once.
WorldBox playArea(sj::Engine& engine);

// The nearest place to `centre` where a box of half size `half` lies wholly inside `area`; where the box is
// larger than the area on an axis, the middle of the area on that axis.
sj::Vec2 keepInside(const WorldBox& area, sj::Vec2 centre, sj::Vec2 half);

// Half the size a piece's box collider covers at its present scale (zero without a box collider).
sj::Vec2 halfBoxOf(sj::SceneObject& piece);
