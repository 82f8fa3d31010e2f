// The step animation every walking animal wears: two frames or a bob, turned the way it goes.
// Returning home when hidden lets each showing walk again from the scene's spot.
#pragma once
#include <vector>
#include "platform/registry.h"

// Watches its object's world x from frame to frame: while it changes, the sprite steps through its frames
// (or bobs) and faces the way it moves; when it stops, the first frame shows and the bob settles.
// Art that faces right walks left with a negative x scale; art that faces left the other way round.
class WalkSteps : public sj::Component {
public:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    static void reflect(sj::ClassBuilder<WalkSteps>& reg);

private:
    void stand();
    void step(float dx);
    void face(float dx);
    void showFrame(size_t i);
    void lift(float height);

    std::vector<sj::SpriteRef> frames;   // step frames; none: the sprite keeps its image
    float stepSeconds = 0.2f;            // time each frame shows while walking
    float bob = 0;                       // height of a hop per step in local units; 0: y is left alone
    bool artFacesLeft = false;           // the image already looks left (the reward animals)
    bool returnHome = false;             // back to where the scene put it when hidden, so each showing walks again

    sj::Vec3 home;
    float lastX = 0;
    float baseY = 0;
    float clock = 0;
};
