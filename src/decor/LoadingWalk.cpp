// The loading screen's walk: one linear move of world x, no delay, no loop; y and z stay as they are.
// The step animation is the WalkSteps component beside it in the scene.
#include "decor/LoadingWalk.h"
#include "platform/engine.h"
#include "platform/tweens.h"

void LoadingWalk::onEnable() {
    engine().tweens().moveX(object(), targetX, seconds, {.ease = sj::Ease::Linear});
}

SJ_REGISTER(LoadingWalk)
