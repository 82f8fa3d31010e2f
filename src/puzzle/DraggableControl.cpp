// The drag handler of an interface element: screen movement taken unscaled as local units, doubled.
#include "puzzle/DraggableControl.h"

void DraggableControl::start() {
    if (!object().control()) throw sj::NullReference("DraggableControl needs an interface element on " + object().name());
}

void DraggableControl::onDrag(const sj::PointerEvent& event) {
    sj::Vec3 p = object().localPosition();
    object().setLocalPosition({p.x + event.delta.x * 2, p.y + event.delta.y * 2, p.z});
}

void DraggableControl::reflect(sj::ClassBuilder<DraggableControl>& reg) { reg.handler("onDrag", &DraggableControl::onDrag); }

SJ_REGISTER(DraggableControl)
