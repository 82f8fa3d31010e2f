// The trigger watcher on a piece trigger: raises the board's match flag while the trigger lies in the
// target area of its own number, and records which piece trigger entered a target area last.
#pragma once
#include "platform/registry.h"

class kolizja : public sj::Component {
public:
    void start() override;
    void onTriggerEnter(sj::Collider& other) override;
    void onTriggerExit(sj::Collider& other) override;

private:
    bool isOwnTarget(const sj::SceneObject& other) const;
    int nrObrazka = 0;
};
