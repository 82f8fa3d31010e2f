// Lets the player drag an interface element: each pointer movement while it is dragged moves the
// element by twice that movement.
#pragma once
#include "platform/registry.h"

class drag : public sj::Component {
public:
    void start() override;
    void OnDrag(const sj::PointerEvent& event);
    static void reflect(sj::ClassBuilder<drag>& reg);

    sj::ObjRef pieceGO;
    sj::ObjRef pieceBtn;

private:
    sj::ObjRef rect;
};
