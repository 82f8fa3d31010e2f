// Keys and a gamepad on the screens around play: a focus ring steps over the buttons and toggles a child
// could tap right now, top row first, each row left to right; Enter, Space or A presses the ringed one.
#pragma once
#include <vector>
#include "platform/registry.h"
#include "common/FocusRing.h"

class ControlKeys : public sj::Component {
public:
    void update() override;
    static void reflect(sj::ClassBuilder<ControlKeys>&) {}

    std::vector<sj::SceneObject*> reachable() const;   // in the ring's stepping order
    sj::ObjRef focused() const { return focused_; }
    const FocusRing& ring() const { return ring_; }

private:
    sj::ObjRef focused_;
    bool inUse_ = false;   // a key moved or chose since the pointer last pressed
    FocusRing ring_;
};
