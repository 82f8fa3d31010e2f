// The on/off mark of a toggle: the toggle's own state decides which of the two marks shows.
#include "shell/SwitchBadge.h"

void SwitchBadge::update() {
    bool on = object().controlOrThrow().isOn;
    onMark->setActive(on);
    offMark->setActive(!on);
}

void SwitchBadge::reflect(sj::ClassBuilder<SwitchBadge>& reg) {
    reg.field("onMark", &SwitchBadge::onMark).field("offMark", &SwitchBadge::offMark);
}

SJ_REGISTER(SwitchBadge)
