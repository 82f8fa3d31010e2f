// The watcher on a piece trigger: tells the board which piece trigger entered a target area last, and
// whether the held piece lies on the target area of its own number. Its number is set in the template.
#pragma once
#include "platform/registry.h"

class PieceTrigger : public sj::Component {
public:
    void start() override;
    void onTriggerEnter(sj::Collider& other) override;
    void onTriggerExit(sj::Collider& other) override;
    static void reflect(sj::ClassBuilder<PieceTrigger>& reg);

    int piece = -1;   // 0 to 4; anything else matches no target

private:
    bool isOwnTarget(const sj::SceneObject& other) const;
    bool numbered() const { return piece >= 0; }
};
