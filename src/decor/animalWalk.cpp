// The slow walk of a menu or game-scene animal, and the step animation shared by all walking animals.
// The walk only moves world x; the look (frames, bob, facing) follows whatever moves the object.
#include "decor/animalWalk.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "platform/engine.h"
#include "platform/tweens.h"

// One component starts a linear tween of world x at each activation; the other compares world x
// with the last frame's and either stands or steps. They meet only in the object's position.
// Enabling records the starting x and resting height that later frames measure from.
void animalWalk::onEnable() {
    engine().tweens().moveX(object(), targetX, seconds, {.delay = pause, .ease = sj::Ease::Linear});
}

SJ_REGISTER(animalWalk)

void walkSteps::awake() { home = object().localPosition(); }

void walkSteps::onDisable() {
    if (returnHome) object().setLocalPosition(home);
}

void walkSteps::onEnable() {
    lastX = object().position().x;
    // Must be read before stand(), which writes this height back when bob is set.
    baseY = object().localPosition().y;
    clock = 0;
    stand();
}

void walkSteps::update() {
    float x = object().position().x;
    float dx = x - lastX;
    lastX = x;
    // Standing leaves the clock alone, so a walk resumes mid-stride.
    if (dx == 0) stand();
    else step(dx);
}

void walkSteps::stand() {
    showFrame(0);
    lift(0);
}

void walkSteps::step(float dx) {
    face(dx);
    clock += engine().deltaTime();
    // The floor keeps a zero or negative step time out of the divisions below.
    float stride = std::max(stepSeconds, 0.01f);
    auto stepNumber = static_cast<size_t>(clock / stride);
    showFrame(frames.empty() ? 0 : stepNumber % frames.size());
    // Half a sine wave per stride: at clock 0.5 and stride 0.2, phase is 0.5, the top of the third
    // hop.
    float phase = std::fmod(clock, stride) / stride;
    lift(bob * std::sin(phase * std::numbers::pi_v<float>));
}

void walkSteps::lift(float height) {
    if (bob == 0) return;
    sj::Vec3 p = object().localPosition();
    // Measured from the resting height, so hops never add up.
    p.y = baseY + height;
    object().setLocalPosition(p);
}

void walkSteps::face(float dx) {
    sj::Vec3 s = object().localScale();
    // Left-facing art moving left gives true != true, so it stays unmirrored.
    bool mirrored = (dx < 0) != artFacesLeft;
    s.x = mirrored ? -std::fabs(s.x) : std::fabs(s.x);
    object().setLocalScale(s);
}

void walkSteps::showFrame(size_t i) {
    sj::Sprite* sprite = object().sprite();
    // With no frames even index 0 fails this test, and the image stays.
    if (sprite && i < frames.size()) sprite->image = frames[i].image;
}

void walkSteps::reflect(sj::ClassBuilder<walkSteps>& reg) {
    reg.field("frames", &walkSteps::frames).field("stepSeconds", &walkSteps::stepSeconds).field("bob", &walkSteps::bob)
        .field("artFacesLeft", &walkSteps::artFacesLeft).field("returnHome", &walkSteps::returnHome);
}

SJ_REGISTER(walkSteps)
