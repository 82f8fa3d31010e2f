// The ball toy's steps: grab on press, throw on release (both in the same frame when they come together),
// the pull towards the finger in each physics step, the wall knock and the return from trigger areas.
#include "decor/BallToy.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include "common/names.h"
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/view.h"
#include "common/GameSounds.h"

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

sj::Vec2 BallToy::throwFor(sj::Vec2 at, sj::Vec2 flick) {
    return {logOrZero(at.x) * 20.0f * flick.x, logOrZero(at.y) * 45.0f * flick.y};
}

void BallToy::update() {
    if (engine().input().worldPress()) grab();
    if (heldOnATrigger()) {
        letGo();
        object().setPosition(home);
    }
    if (engine().input().buttonUp() && heldBall) throwHeld();
}

// A held ball is kinematic, and Box2D reports no trigger for a kinematic body: the toy asks the physics itself,
// so a held ball comes back from a trigger area as a free one does.
bool BallToy::heldOnATrigger() {
    return heldBall && heldBall == sj::ObjRef(&object()) && engine().physics().touchesTrigger(object());
}

sj::Vec2 BallToy::pointerInWorld() const { return engine().view().screenToWorld(engine().input().position()); }

void BallToy::grab() {
    sj::SceneObject* hit = engine().physics().pointQuery(pointerInWorld());
    if (!hit || !hit->body()) return;
    heldBall = hit;
    sj::Body& body = *hit->body();
    body.gravityScale = 0;
    hit->setRotation(0);
    body.setKinematic(true);
    grabbedAt = hit->position().xy();
    log("ball grabbed at " + vectorText(grabbedAt));
}

// The grab ends: the body moves freely again, under the thrown ball's gravity from then on.
void BallToy::letGo() {
    sj::Body& body = *heldBall->body();
    body.setKinematic(false);
    thrownBall = heldBall;
    body.gravityScale = thrownGravity;
    heldBall = {};
}

void BallToy::throwHeld() {
    letGo();
    sj::Body& body = *thrownBall->body();
    sj::Input& input = engine().input();
    sj::Vec2 force = throwFor(thrownBall->position().xy(), {input.axis("Mouse X"), input.axis("Mouse Y")});
    log("ball thrown with " + vectorText(force));
    body.pendingImpulse = body.pendingImpulse + force;
}

void BallToy::fixedUpdate() {
    if (!heldBall) return;
    sj::Vec2 target = pointerInWorld();
    float t = std::clamp(sj::Engine::fixedDeltaTime * pullPerSecond, 0.0f, 1.0f);
    sj::Vec3 p = heldBall->position();
    sj::Vec2 pulled = p.xy() + (target - p.xy()) * t;
    heldBall->setPosition({pulled.x, pulled.y, p.z});
}

void BallToy::onTriggerEnter(sj::Collider&) { object().setPosition(home); }

void BallToy::onCollisionEnter(sj::Collider& other, float impactSpeed) {
    if (other.object().hasTag(tags::wall) && impactSpeed >= quietestKnock) GameSounds::current().play(&GameSounds::ballKnock);
}

SJ_REGISTER(BallToy)
