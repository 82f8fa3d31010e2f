// A reward star: restarts high up at every showing of the star group, falls along its turning heading
// and swerves once after four seconds; the star-puzzle star also draws the piece it carries.
#pragma once
#include "platform/registry.h"

class stars : public sj::Component {
public:
    static constexpr double swerveAfter = 4.0;

    void onEnable() override;
    void update() override;
    static float turnToward(float fromDegrees, float toDegrees, float fraction);
    static void reflect(sj::ClassBuilder<stars>& reg);

    float speed = 0;
    float angle = 180;
    int nrPuzel = 0;

private:
    sj::Routine zmiana();
};
