// The step animation: the object's world x is watched from frame to frame; the look (frames, bob,
// facing) follows whatever moves the object.
#include "decor/WalkSteps.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "platform/engine.h"

// Movement in world x since the last frame decides between stand and step, whatever caused it.
// Both set the picture through showFrame and the height through lift; step also turns the sprite.
// onEnable must take lastX and baseY afresh, or the first update would compare with a stale place.
void WalkSteps::awake() { home = object().localPosition(); }

void WalkSteps::onDisable() {
    if (returnHome) object().setLocalPosition(home);
}

void WalkSteps::onEnable() {
    lastX = object().position().x;
    baseY = object().localPosition().y;
    clock = 0;
    stand();
}

void WalkSteps::update() {
    float x = object().position().x;
    float dx = x - lastX;
    lastX = x;
    // Standing leaves clock as it is, so the next step resumes mid-stride.
    if (dx == 0) stand();
    else step(dx);
}

void WalkSteps::stand() {
    showFrame(0);
    lift(0);
}

void WalkSteps::step(float dx) {
    face(dx);
    clock += engine().deltaTime();
    // The floor keeps the divisions below valid for a zero or negative stepSeconds.
    float stride = std::max(stepSeconds, 0.01f);
    auto stepNumber = static_cast<size_t>(clock / stride);
    showFrame(frames.empty() ? 0 : stepNumber % frames.size());
    // With 0.2 s strides, clock 0.5 is step 2 at phase 0.5, the top of the bob.
    float phase = std::fmod(clock, stride) / stride;
    lift(bob * std::sin(phase * std::numbers::pi_v<float>));
}

void WalkSteps::lift(float height) {
    // Without a bob, local y is left to other movers.
    if (bob == 0) return;
    sj::Vec3 p = object().localPosition();
    p.y = baseY + height;
    object().setLocalPosition(p);
}

void WalkSteps::face(float dx) {
    sj::Vec3 s = object().localScale();
    // Art facing right is mirrored when moving left, art facing left when moving right.
    bool mirrored = (dx < 0) != artFacesLeft;
    s.x = mirrored ? -std::fabs(s.x) : std::fabs(s.x);
    object().setLocalScale(s);
}

void WalkSteps::showFrame(size_t i) {
    sj::Sprite* sprite = object().sprite();
    if (sprite && i < frames.size()) sprite->image = frames[i].image;
}

void WalkSteps::reflect(sj::ClassBuilder<WalkSteps>& reg) {
    reg.field("frames", &WalkSteps::frames).field("stepSeconds", &WalkSteps::stepSeconds).field("bob", &WalkSteps::bob)
        .field("artFacesLeft", &WalkSteps::artFacesLeft).field("returnHome", &WalkSteps::returnHome);
}

SJ_REGISTER(WalkSteps)
