// A reward star: restarts high up at every showing of the star group, falls along its turning heading
// and swerves once after four seconds; the star-puzzle star also draws the piece it carries and takes a
// slow path of its own, from just above the visible screen, so a child always sees it long enough to tap.
#pragma once
#include "platform/registry.h"

class RewardStar : public sj::Component {
public:
    static constexpr double swerveAfter = 4.0;
    // The plain stars start in a band high up: across from -7 to 8 and upwards from 6 to 16 where the view's
    // top edge lies below 6; on taller screens the band rises with the top edge, so that its lowest star still
    // starts wholly out of sight, by a little more than the fastest star falls in one frame.
    static constexpr float plainBandLeft = -7, plainBandRight = 8, plainBandLow = 6, plainBandHigh = 16;
    static constexpr float clearAboveTop = 0.1f;
    // The star-puzzle star's path: the part of the screen's width it starts in (around the middle), its
    // height above the top edge, its speeds and its headings (all within the plain stars' ranges).
    static constexpr float pieceStarWidthShare = 0.35f, pieceStarAboveTop = 0.6f;
    static constexpr float pieceStarSpeedMin = 1.5f, pieceStarSpeedMax = 1.8f;
    static constexpr float calmPace = 0.5f;   // with calm motion the stars fall and turn at half speed
    static constexpr int pieceStarHeadingMin = 165, pieceStarHeadingMax = 195;
    static constexpr int pieceStarSwerveMin = 160, pieceStarSwerveMax = 200;
    // The star-puzzle star glints as it falls: a quick swell this much larger, once in every period.
    static constexpr float glintPeriod = 0.9f, glintShare = 0.25f, glintGrow = 0.3f;

    void onEnable() override;
    void update() override;
    void vanish();   // a tapped star that goes: neither seen nor tapped until the next showing
    static float turnToward(float fromDegrees, float toDegrees, float fraction);
    static void reflect(sj::ClassBuilder<RewardStar>& reg);

    float speed = 0;
    float heading = 180;
    int starPiece = 0;   // the star-puzzle star: the piece it carries this showing
    bool vanishesOnTap = false;

private:
    bool carriesPiece() const;
    void startPlain();
    float bandLift() const;
    float reach() const;
    void startOnScreenPath();
    sj::Routine swerve();
    void glint();

    sj::Vec3 restScale_{1, 1, 1};
    float glintFor_ = 0;
};
