// A reward or menu animal's walk: after a short pause it walks slowly to the left edge, x = -12. The walk
// starts at each showing and stops when the animal is hidden, so a hidden animal never walks unseen.
#pragma once
#include "platform/registry.h"

class WalkOff : public sj::Component {
public:
    static constexpr float targetX = -12.0f;
    static constexpr float seconds = 8.0f;
    static constexpr float pause = 0.1f;
    void onEnable() override;
    void onDisable() override;
};
