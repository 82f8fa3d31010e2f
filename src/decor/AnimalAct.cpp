// The animal's act: every frame the hop and the tilt follow its own clock on top of its resting place; a tap
// adds one higher jump and a squash that springs back (scale tweens). Hidden, it is back at rest.
#include "decor/AnimalAct.h"
#include <cmath>
#include <numbers>
#include "platform/engine.h"
#include "platform/tweens.h"

namespace {
// Three motions are layered on the pose stored in awake: a repeating hop and a tilt timed by
// clock_, and a tap jump timed by sinceTap_. update recomputes height and angle from these clocks,
// so no error builds up, while react hands the squash to the scale tweens.
constexpr float pi = std::numbers::pi_v<float>;
}

void AnimalAct::awake() {
    home_ = object().localPosition();
    baseScale_ = object().localScale();
}

void AnimalAct::onEnable() {
    clock_ = 0;
    // Counts as a finished reaction; zero would start a jump at each showing.
    sinceTap_ = reactionSeconds;
}

void AnimalAct::onDisable() {
    if (hopHeight > 0) object().setLocalPosition(home_);
    if (tilt != 0) object().setLocalRotation(0);
    sj::Vec3 s = object().localScale();
    // Undoes a squash cut short but keeps the current facing: base x 1 with x at -1.18 gives -1.
    object().setLocalScale(sj::Vec3{std::copysign(baseScale_.x, s.x), baseScale_.y, s.z});
}

float AnimalAct::hopLift(float t) const {
    if (hopHeight <= 0 || hopSeconds <= 0) return 0;
    // With 0.4 s hops and 1 s rests the cycle is 1.4 s: t = 1.6 gives phase 0.2, the top of the
    // second hop.
    float phase = std::fmod(t, hopSeconds + restSeconds);
    return phase < hopSeconds ? hopHeight * std::sin(pi * phase / hopSeconds) : 0.0f;
}

void AnimalAct::update() {
    float dt = engine().deltaTime();
    clock_ += dt;
    sinceTap_ += dt;
    float jump = sinceTap_ < reactionSeconds ? reactionHeight * std::sin(pi * sinceTap_ / reactionSeconds) : 0.0f;
    if (hopHeight > 0 || jump > 0) {
        sj::Vec3 p = object().localPosition();
        // x and z are read afresh, so a walk moving the animal is not undone.
        object().setLocalPosition({p.x, home_.y + hopLift(clock_) + jump, p.z});
    }
    if (tilt != 0 && tiltSeconds > 0) object().setLocalRotation(tilt * std::sin(2 * pi * clock_ / tiltSeconds));
}

void AnimalAct::react() {
    sinceTap_ = 0;
    sj::Tweens& tweens = engine().tweens();
    float facing = object().localScale().x < 0 ? -1.0f : 1.0f;
    // Sizes come from baseScale_, so a tap during a squash does not compound it.
    sj::Vec2 rest{facing * std::fabs(baseScale_.x), baseScale_.y};
    sj::Vec2 squashed{rest.x * (1 + squash), rest.y * (1 - squash)};
    sj::SceneObject* self = &object();
    tweens.scaleTo(*self, squashed, squashSeconds, {.ease = sj::Ease::InOutSine, .onComplete = [&tweens, self, rest] {
        tweens.scaleTo(*self, rest, springBackSeconds, {.ease = sj::Ease::InOutSine});
    }});
}

void AnimalAct::reflect(sj::ClassBuilder<AnimalAct>& reg) {
    reg.field("hopHeight", &AnimalAct::hopHeight).field("hopSeconds", &AnimalAct::hopSeconds)
        .field("restSeconds", &AnimalAct::restSeconds).field("tilt", &AnimalAct::tilt)
        .field("tiltSeconds", &AnimalAct::tiltSeconds);
}

SJ_REGISTER(AnimalAct)
