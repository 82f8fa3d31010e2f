// The reachable controls in reading order: rows whose centres lie within a quarter of the shorter control's
// height count as one row.
#include "common/ReachableControls.h"
#include <algorithm>
#include <cmath>
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/world.h"

std::vector<sj::SceneObject*> reachableControls(sj::Engine& engine) {
    sj::Controls& controls = engine.controls();
    std::vector<sj::SceneObject*> out;
    for (sj::SceneObject* o : engine.world().objects()) {
        sj::Control* c = o->control();
        if (!c || (c->kind != sj::ControlKind::Button && c->kind != sj::ControlKind::Toggle)) continue;
        // Each of these conditions alone drops a control, so a disabled button gets no place in
        // the focus order.
        if (!o->activeInHierarchy() || !c->enabled || !c->interactable || !c->raycast) continue;
        // The hit test at the control's own centre must return the control itself; a partly
        // covered one stays in as long as its centre is free.
        if (controls.topmostAt(controls.rect(*o).centre()) == o) out.push_back(o);
    }
    std::stable_sort(out.begin(), out.end(), [&](sj::SceneObject* a, sj::SceneObject* b) {
        sj::ScreenRect ra = controls.rect(*a), rb = controls.rect(*b);
        // With heights of 80 and 40 the slack is 10: centres 8 apart vertically are ordered by x,
        // centres 12 apart by y.
        float rowSlack = std::min(ra.h, rb.h) / 4;
        if (std::fabs(ra.centre().y - rb.centre().y) > rowSlack) return ra.centre().y < rb.centre().y;
        return ra.centre().x < rb.centre().x;
    });
    return out;
}
