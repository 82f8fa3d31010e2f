// Lets the player drag an interface element: each pointer movement while it is dragged moves the
// element by twice that movement.
#pragma once
#include "platform/registry.h"

class DraggableControl : public sj::Component {
public:
    void start() override;
    void onDrag(const sj::PointerEvent& event);
    static void reflect(sj::ClassBuilder<DraggableControl>& reg);
};
