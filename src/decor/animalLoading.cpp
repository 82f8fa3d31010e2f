// The loading screen's walk: one linear move of world x, no delay, no loop; y and z stay as they are.
// The step animation is the walkSteps component beside it in the scene.
#include "decor/animalLoading.h"
#include "platform/engine.h"
#include "platform/tweens.h"

void animalLoading::onEnable() {
    engine().tweens().moveX(object(), targetX, seconds, {.ease = sj::Ease::Linear});
}

SJ_REGISTER(animalLoading)
