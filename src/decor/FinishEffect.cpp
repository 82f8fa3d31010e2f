// The finish effect's frames: a showing restarts the burst on the next frame (its particles are made
// there, never while the engine walks the tree it is showing), then every frame moves it on.
#include "decor/FinishEffect.h"
#include "platform/engine.h"

void FinishEffect::update() {
    if (restartPending_) {
        restartPending_ = false;
        burst_.restart(object(), emitters);
    }
    burst_.step(engine().deltaTime());
}

void FinishEffect::reflect(sj::ClassBuilder<FinishEffect>& reg) { reg.field("emitters", &FinishEffect::emitters); }

SJ_REGISTER(FinishEffect)
