// The slow walk: one linear move of world x at each activation; the step animation is WalkSteps beside it.
#include "decor/WalkOff.h"
#include "platform/engine.h"
#include "platform/tweens.h"

void WalkOff::onEnable() {
    engine().tweens().moveX(object(), targetX, seconds, {.delay = pause, .ease = sj::Ease::Linear});
}

void WalkOff::onDisable() { engine().tweens().forget(object().id()); }

SJ_REGISTER(WalkOff)
