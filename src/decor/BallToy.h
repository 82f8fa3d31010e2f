// The menu's ball toy: grab the ball with a finger, drag it, flick it to throw it; thrown, it falls under five-fold
// gravity and knocks on the walls with a sound (real impacts only); held or free, it comes back from any trigger area.
#pragma once
#include "platform/registry.h"

class BallToy : public sj::Component {
public:
    static constexpr float thrownGravity = 5.0f;
    static constexpr float pullPerSecond = 20.0f;
    static constexpr sj::Vec3 home{12.0f, 10.0f, 0.0f};
    static constexpr float quietestKnock = 1.5f;   // units per second: a softer touch on a wall makes no sound

    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(sj::Collider& other) override;
    void onCollisionEnter(sj::Collider& other, float impactSpeed) override;

    // The throw for a release at world point `at` with the pointer's movement axes `flick`: each axis is
    // scaled by the natural log of that coordinate (x by 20, y by 45). Where the coordinate is 0 or less the
    // log has no value, so that axis throws nothing.
    static sj::Vec2 throwFor(sj::Vec2 at, sj::Vec2 flick);

private:
    void grab();
    void throwHeld();
    void letGo();
    bool heldOnATrigger();
    sj::Vec2 pointerInWorld() const;

    sj::Vec2 grabbedAt;      // where the held body was grabbed (for the log)
    sj::ObjRef heldBall;     // the body being held; empty when free
    sj::ObjRef thrownBall;   // the body released last, the one thrown
};
