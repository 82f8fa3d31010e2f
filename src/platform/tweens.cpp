// Tweens advance once per frame after the routines; a tween whose object is gone is dropped unfinished.
#include "platform/tweens.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/world.h"

namespace sj {

// Each tween is queued with its object's id, not a pointer, and update() looks the object up again
// every frame before touching it. There it uses up the delay, notes the starting value and passes
// the progress to apply(), which eases it and writes to the object. Completion calls wait until
// every tween has moved.
void Tweens::moveX(SceneObject& obj, float toX, float duration, Options opt) { add(obj, Kind::MoveX, {toX, 0}, duration, std::move(opt)); }
void Tweens::scaleTo(SceneObject& obj, Vec2 to, float duration, Options opt) { add(obj, Kind::Scale, to, duration, std::move(opt)); }
void Tweens::rotateBy(SceneObject& obj, float degrees, float duration, Options opt) { add(obj, Kind::Rotate, {degrees, 0}, duration, std::move(opt)); }

void Tweens::add(SceneObject& obj, Kind kind, Vec2 to, float duration, Options opt) {
    // The cap is applied once, as the tween is added, and shortens the movement but not the delay.
    if (engine_.calmMotion()) duration = std::min(duration, Engine::calmLongestTween);
    tweens_.push_back({obj.id(), kind, to, duration, opt.delay, 0, false, {}, opt.ease, std::move(opt.onComplete)});
}

void Tweens::forget(uint32_t id) {
    std::erase_if(tweens_, [id](const Tween& t) { return t.target == id; });
}

size_t Tweens::countOn(const SceneObject& obj) const {
    size_t n = 0;
    for (const auto& t : tweens_) n += t.target == obj.id();
    return n;
}

std::optional<float> Tweens::secondsToNextChange() const {
    std::optional<float> soonest;
    for (const auto& t : tweens_) {
        // A tween under way has a delay of 0, so it brings the answer down to 0.
        float wait = std::max(0.0f, t.delay);
        soonest = soonest ? std::min(*soonest, wait) : wait;
    }
    return soonest;
}

static float eased(Ease e, float k) {
    // The sine curve starts and ends slowly: k = 0.25 gives about 0.146, k = 0.5 gives 0.5.
    return e == Ease::Linear ? k : 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * k));
}

void Tweens::apply(SceneObject& obj, Tween& t, float k) {
    float e = eased(t.ease, k);
    switch (t.kind) {
    case Kind::MoveX: { Vec3 p = obj.position(); p.x = t.from.x + (t.to.x - t.from.x) * e; obj.setPosition(p); break; }
    case Kind::Scale: {
        Vec3 s = obj.localScale();
        obj.setLocalScale(Vec3{t.from.x + (t.to.x - t.from.x) * e, t.from.y + (t.to.y - t.from.y) * e, s.z});
        break;
    }
    // Here `to` is an angle to add, not a target: from 30 by 90 degrees, halfway is 75.
    case Kind::Rotate: obj.setLocalRotation(t.from.x + t.to.x * e); break;
    }
}

void Tweens::update(float dt) {
    std::vector<Tween> running;
    // The swap leaves tweens_ empty to collect those that go on.
    running.swap(tweens_);
    std::vector<std::function<void()>> completions;
    for (auto& t : running) {
        SceneObject* obj = engine_.world().object(t.target);
        if (!obj) continue;
        float step = dt;
        // With a delay of 0.1 and a frame of 0.25, the tween starts in this frame with a step of
        // 0.15.
        if (t.delay > 0) {
            t.delay -= dt;
            if (t.delay > 0) { tweens_.push_back(std::move(t)); continue; }
            step = -t.delay;   // the part of this frame left after the delay
            t.delay = 0;
        }
        // The start is read after the delay, so movement made meanwhile is kept.
        if (!t.begun) {
            t.begun = true;
            t.from = t.kind == Kind::MoveX ? Vec2{obj->position().x, 0}
                   : t.kind == Kind::Scale ? obj->localScale().xy() : Vec2{obj->localRotation(), 0};
        }
        // A duration of 0 finishes on its first step, without being divided by.
        t.elapsed += step;
        // A tween within a microsecond of its end is at its end.
        float k = t.elapsed >= t.duration - 1e-6 ? 1.0f : static_cast<float>(t.elapsed / t.duration);
        apply(*obj, t, k);
        if (k >= 1.0f) { if (t.onComplete) completions.push_back(std::move(t.onComplete)); }
        else tweens_.push_back(std::move(t));
    }
    // tweens_ is complete by now, so a completion may add tweens; they first move in the next
    // update.
    for (auto& done : completions) done();
}

} // namespace sj
