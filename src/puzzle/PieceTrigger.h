// The watcher on a piece trigger: tells the board which piece trigger entered a target area last, and
// whether the held piece lies on the target area of its own number.
#pragma once
#include "platform/registry.h"

class PieceTrigger : public sj::Component {
public:
    void start() override;
    void onTriggerEnter(sj::Collider& other) override;
    void onTriggerExit(sj::Collider& other) override;

private:
    bool isOwnTarget(const sj::SceneObject& other) const;
    int piece = 0;
};
