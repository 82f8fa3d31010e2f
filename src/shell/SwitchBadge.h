// The mark on an options switch that says on or off without colour: a tick while its toggle is on, a
// cross while it is off, following the toggle every frame whatever changed it.
#pragma once
#include "platform/registry.h"

class SwitchBadge : public sj::Component {
public:
    void update() override;
    static void reflect(sj::ClassBuilder<SwitchBadge>& reg);

    sj::ObjRef onMark, offMark;   // children of the toggle this component sits on
};
