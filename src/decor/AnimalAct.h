// A reward animal that acts alive while it is out: little hops and a head tilt (either can be off, as for
// the dog, whose walk is its act), and a jump with a squash when the child taps it.
#pragma once
#include "platform/registry.h"

class AnimalAct : public sj::Component {
public:
    static constexpr float reactionHeight = 0.35f, reactionSeconds = 0.4f;
    static constexpr float squash = 0.18f, squashSeconds = 0.08f, springBackSeconds = 0.22f;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void react();   // the child tapped it
    static void reflect(sj::ClassBuilder<AnimalAct>& reg);

    float hopHeight = 0.15f;    // world units; 0: no hops
    float hopSeconds = 0.4f;    // one hop
    float restSeconds = 1.0f;   // between hops
    float tilt = 6;             // degrees either way; 0: no tilt
    float tiltSeconds = 2.2f;   // one tilt there and back

private:
    float hopLift(float t) const;
    sj::Vec3 home_, baseScale_;
    float clock_ = 0, sinceTap_ = reactionSeconds;
};
