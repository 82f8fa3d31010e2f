// The ball toy's steps: grab on press, throw on release (both in the same frame when they come together),
// the pull towards the finger in each physics step, the wall knock and the return from trigger areas.
#include "decor/ballGo.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "shell/SoundManager.h"

namespace {
// A vector with two decimals; adding zero turns a negative zero into a plain one.
std::string vectorText(sj::Vec2 v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", double(v.x) + 0.0, double(v.y) + 0.0);
    return text;
}

// The log of a coordinate, or 0 where it has none, so the throw stays finite everywhere.
float logOrZero(float coordinate) { return coordinate > 0 ? std::log(coordinate) : 0.0f; }
} // namespace

sj::Vec2 ballGo::throwFor(sj::Vec2 at, sj::Vec2 flick) {
    return {logOrZero(at.x) * 20.0f * flick.x, logOrZero(at.y) * 45.0f * flick.y};
}

void ballGo::update() {
    if (engine().input().buttonDown()) grab();
    if (engine().input().buttonUp() && grabbedObj) throwHeld();
}

sj::Vec2 ballGo::pointerInWorld() const { return engine().screenToWorld(engine().input().position()); }

void ballGo::grab() {
    // A press on a menu button belongs to the button, even where the ball lies under it.
    if (engine().controlAt(engine().input().position())) return;
    sj::SceneObject* hit = engine().physics().pointQuery(pointerInWorld());
    if (!hit || !hit->body()) return;
    grabbedObj = hit;
    sj::Body& body = *hit->body();
    body.gravityScale = 0;
    hit->setRotation(0);
    body.setKinematic(true);
    oldPos = hit->position().xy();
    log("ball grabbed at " + vectorText(oldPos));
}

void ballGo::throwHeld() {
    sj::Body& body = *grabbedObj->body();
    body.setKinematic(false);
    ball = grabbedObj;
    body.gravityScale = thrownGravity;
    grabbedObj = {};
    sj::Input& input = engine().input();
    sj::Vec2 force = throwFor(ball->position().xy(), {input.axis("Mouse X"), input.axis("Mouse Y")});
    log("ball thrown with " + vectorText(force));
    body.pendingImpulse = body.pendingImpulse + force;
}

void ballGo::fixedUpdate() {
    if (!grabbedObj) return;
    sj::Vec2 target = pointerInWorld();
    float t = std::clamp(sj::Engine::fixedDeltaTime * pullPerSecond, 0.0f, 1.0f);
    sj::Vec3 p = grabbedObj->position();
    sj::Vec2 pulled = p.xy() + (target - p.xy()) * t;
    grabbedObj->setPosition({pulled.x, pulled.y, p.z});
}

void ballGo::onTriggerEnter(sj::Collider&) { object().setPosition(home); }

void ballGo::onCollisionEnter(sj::Collider& other) {
    if (other.object().hasTag("wall")) SoundManager::inst().play(&SoundManager::ball);
}

SJ_REGISTER(ballGo)
