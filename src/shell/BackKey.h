// The back key (Escape, a phone's back, the installed web app's back): one step back, the way a tap would
// take it. The scene lists the controls in order; back clicks the first one a child could tap right now,
// so an open panel's close control comes before the screen's own way back.
#pragma once
#include <vector>
#include "platform/registry.h"

class BackKey : public sj::Component {
public:
    void update() override;
    static void reflect(sj::ClassBuilder<BackKey>& reg) { reg.field("steps", &BackKey::steps); }

    std::vector<sj::ObjRef> steps;
};
