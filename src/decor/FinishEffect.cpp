// The finish effect's frames: a showing restarts the burst on the next frame (its particles are made
// there, never while the engine walks the tree it is showing), then every frame moves it on; with calm
// motion the same showing lights the still glow instead, for as long as the burst would have lasted.
#include "decor/FinishEffect.h"
#include <algorithm>
#include "platform/engine.h"

void FinishEffect::update() {
    if (restartPending_) {
        restartPending_ = false;
        burst_.restart(object(), emitters);
        if (engine().calmMotion() && glow) {
            glow->setActive(true);
            glowing_ = true;
            glowLeft_ = seconds();
        }
    }
    burst_.step(engine().deltaTime());
    if (glowing_ && (glowLeft_ -= engine().deltaTime()) <= 0) hideGlow();
}

// A particle that stays (life 0) has settled once it has popped in.
float FinishEffect::seconds() const {
    float longest = 0;
    for (const sj::ParticleEmitter& e : emitters)
        longest = std::max(longest, e.delay + e.emitSeconds + (e.lifeMax > 0 ? e.lifeMax : e.popSeconds));
    return longest;
}

// Only a glow this effect lit is put out: the three effects share one glow.
void FinishEffect::hideGlow() {
    if (!glowing_) return;
    glowing_ = false;
    glowLeft_ = 0;
    if (glow) glow->setActive(false);
}

void FinishEffect::reflect(sj::ClassBuilder<FinishEffect>& reg) {
    reg.field("emitters", &FinishEffect::emitters).field("glow", &FinishEffect::glow);
}

SJ_REGISTER(FinishEffect)
