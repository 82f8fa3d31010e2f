// The drag handler of an interface element: screen movement taken unscaled as local units, doubled.
#include "puzzle/drag.h"

void drag::start() {
    if (!object().control()) throw sj::NullReference("drag needs an interface element on " + object().name());
    rect = &object();
}

void drag::OnDrag(const sj::PointerEvent& event) {
    sj::Vec3 p = rect->localPosition();
    rect->setLocalPosition({p.x + event.delta.x * 2, p.y + event.delta.y * 2, p.z});
}

void drag::reflect(sj::ClassBuilder<drag>& reg) {
    reg.field("pieceGO", &drag::pieceGO).field("pieceBtn", &drag::pieceBtn);
    reg.handler("OnDrag", &drag::OnDrag);
}

SJ_REGISTER(drag)
