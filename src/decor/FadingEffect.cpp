// The fading effect's showing: its full size and tint come from the scene; a showing starts from the grown-in
// look's first moment at once (no frame at full size), and after its length the object hides itself.
#include "decor/FadingEffect.h"
#include <algorithm>
#include <string>
#include "platform/engine.h"

void FadingEffect::awake() {
    fullScale_ = object().localScale();
    if (object().sprite()) fullAlpha_ = object().sprite()->color.a;
    if (seconds > 0 && growSeconds >= 0 && fadeSeconds >= 0 && growSeconds + fadeSeconds <= seconds) return;
    log("Fading effect on " + object().name() + ": lengths " + std::to_string(seconds) + "/" + std::to_string(growSeconds) +
        "/" + std::to_string(fadeSeconds) + " do not fit (grow and fade within a positive length): no grow or fade");
    seconds = seconds > 0 ? seconds : defaultSeconds;
    growSeconds = fadeSeconds = 0;
}

void FadingEffect::onEnable() {
    elapsed_ = 0;
    look();
}

void FadingEffect::update() {
    elapsed_ += engine().deltaTime();
    if (elapsed_ >= seconds) {
        object().setActive(false);
        return;
    }
    look();
}

// Grows in with a gentle ease-out and fades out linearly; in between it is at its full size and tint.
void FadingEffect::look() {
    float t = static_cast<float>(elapsed_);
    float grown = growSeconds > 0 ? std::min(1.0f, t / growSeconds) : 1.0f;
    grown = 1 - (1 - grown) * (1 - grown);
    float size = startShare + (1 - startShare) * grown;
    object().setLocalScale(sj::Vec3{fullScale_.x * size, fullScale_.y * size, fullScale_.z});
    float left = fadeSeconds > 0 ? std::clamp((seconds - t) / fadeSeconds, 0.0f, 1.0f) : 1.0f;
    if (object().sprite()) object().sprite()->color.a = fullAlpha_ * left;
}

void FadingEffect::reflect(sj::ClassBuilder<FadingEffect>& reg) {
    reg.field("seconds", &FadingEffect::seconds).field("growSeconds", &FadingEffect::growSeconds)
        .field("fadeSeconds", &FadingEffect::fadeSeconds).field("startShare", &FadingEffect::startShare);
}

SJ_REGISTER(FadingEffect)
