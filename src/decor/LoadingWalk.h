// The loading screen's animal: each time it is shown it walks from where it stands to the right edge,
// x = 14, in 2.5 s at an even pace.
#pragma once
#include "platform/registry.h"

class LoadingWalk : public sj::Component {
public:
    static constexpr float targetX = 14.0f;
    static constexpr float seconds = 2.5f;
    void onEnable() override;
};
