// Calm motion for the scene it sits in: on when the player chose it, or when the system asks for reduced
// motion and the player did not choose full motion; the engine then keeps its bursts and tweens still.
#pragma once
#include "platform/registry.h"

namespace sj { class Engine; }

class CalmMotion : public sj::Component {
public:
    void awake() override;
    static bool wanted(sj::Engine& engine);
};
