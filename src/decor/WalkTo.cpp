// The walk: one linear move of world x at each activation, forgotten at each deactivation. The step
// animation is the WalkSteps component beside it in the scene.
#include "decor/WalkTo.h"
#include <sstream>
#include <string>
#include "platform/engine.h"
#include "platform/tweens.h"

// A negative time in the data walks at once rather than backwards in time.
void WalkTo::awake() {
    for (auto [field, value] : {std::pair{"seconds", &seconds}, std::pair{"delay", &delay}}) {
        if (*value >= 0) continue;
        std::ostringstream line;
        line << "WalkTo on " << object().name() << ": " << field << " " << *value << " is below 0; using 0";
        log(line.str());
        *value = 0;
    }
}

void WalkTo::onEnable() {
    engine().tweens().moveX(object(), x, seconds, {.delay = delay, .ease = sj::Ease::Linear});
}

void WalkTo::onDisable() { engine().tweens().forget(object().id()); }

void WalkTo::reflect(sj::ClassBuilder<WalkTo>& reg) {
    reg.field("x", &WalkTo::x).field("seconds", &WalkTo::seconds).field("delay", &WalkTo::delay);
}

SJ_REGISTER(WalkTo)
