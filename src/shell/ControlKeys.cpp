// A control is reachable when it is shown, takes presses and no other control covers its centre, so an open
// panel's controls are the only ones reachable while it is open.
#include "shell/ControlKeys.h"
#include <algorithm>
#include <cmath>
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/world.h"

std::vector<sj::SceneObject*> ControlKeys::reachable() const {
    sj::Controls& controls = engine().controls();
    std::vector<sj::SceneObject*> out;
    for (sj::SceneObject* o : engine().world().objects()) {
        sj::Control* c = o->control();
        if (!c || (c->kind != sj::ControlKind::Button && c->kind != sj::ControlKind::Toggle)) continue;
        if (!o->activeInHierarchy() || !c->enabled || !c->interactable || !c->raycast) continue;
        if (controls.topmostAt(controls.rect(*o).centre()) == o) out.push_back(o);
    }
    // Rows whose centres lie within a quarter of the shorter control's height count as one row.
    std::stable_sort(out.begin(), out.end(), [&](sj::SceneObject* a, sj::SceneObject* b) {
        sj::ScreenRect ra = controls.rect(*a), rb = controls.rect(*b);
        float rowSlack = std::min(ra.h, rb.h) / 4;
        if (std::fabs(ra.centre().y - rb.centre().y) > rowSlack) return ra.centre().y < rb.centre().y;
        return ra.centre().x < rb.centre().x;
    });
    return out;
}

void ControlKeys::update() {
    sj::Input& in = engine().input();
    if (in.buttonDown()) inUse_ = false;   // a finger or the mouse takes over; a key brings the ring back
    std::vector<sj::SceneObject*> spots = reachable();
    auto at = std::find(spots.begin(), spots.end(), focused_.get());
    int focus = at == spots.end() ? 0 : static_cast<int>(at - spots.begin());
    int by = focusStep(in);
    bool choose = in.keyPressed(sj::NavKey::Select);
    if ((by || choose) && !inUse_) { inUse_ = true; by = 0; choose = false; }   // the first key only shows the ring
    if (spots.empty()) { ring_.hide(); return; }
    focus = steppedFocus(focus, by, static_cast<int>(spots.size()));
    focused_ = spots[static_cast<size_t>(focus)];
    if (choose) engine().controls().tap(*focused_);
    if (inUse_ && focused_) ring_.show(engine(), object(), engine().controls().rect(*focused_));
    else ring_.hide();
}

SJ_REGISTER(ControlKeys)
