// The ring follows the controls a child could tap now; the first key after the pointer only shows it.
#include "shell/ControlKeys.h"
#include <algorithm>
#include "common/ReachableControls.h"
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/object.h"

std::vector<sj::SceneObject*> ControlKeys::reachable() const { return reachableControls(engine()); }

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
