// A walking animal's move: each time it is shown it walks from where it stands to world x `x` in `seconds`
// at an even pace, after `delay`; y and z stay. Hidden, it stops, so a hidden animal never walks unseen.
#pragma once
#include "platform/registry.h"

class WalkTo : public sj::Component {
public:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    static void reflect(sj::ClassBuilder<WalkTo>& reg);

private:
    float x = 0;         // where the walk ends, world units
    float seconds = 1;   // how long it takes
    float delay = 0;     // the pause before the first step
};
