// A reward star: restarts high up at every showing of the star group, falls along its turning heading
// and swerves once after four seconds; the star-puzzle star also draws the piece it carries.
#pragma once
#include "platform/registry.h"

class RewardStar : public sj::Component {
public:
    static constexpr double swerveAfter = 4.0;

    void onEnable() override;
    void update() override;
    static float turnToward(float fromDegrees, float toDegrees, float fraction);
    static void reflect(sj::ClassBuilder<RewardStar>& reg);

    float speed = 0;
    float heading = 180;
    int starPiece = 0;   // the star-puzzle star: the piece it carries this showing

private:
    sj::Routine swerve();
};
