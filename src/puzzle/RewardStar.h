// A reward star: restarts high up at every showing of the star group, falls along its turning heading
// and swerves once after four seconds; the star-puzzle star also draws the piece it carries and takes a
// slow path of its own, from just above the visible screen, so a child always sees it long enough to tap.
#pragma once
#include "platform/registry.h"

class RewardStar : public sj::Component {
public:
    static constexpr double swerveAfter = 4.0;
    // The star-puzzle star's path: the part of the screen's width it starts in (around the middle), its
    // height above the top edge, its speeds and its headings (all within the plain stars' ranges).
    static constexpr float pieceStarWidthShare = 0.35f, pieceStarAboveTop = 0.6f;
    static constexpr float pieceStarSpeedMin = 1.5f, pieceStarSpeedMax = 1.8f;
    static constexpr float calmPace = 0.5f;   // with calm motion the stars fall and turn at half speed
    static constexpr int pieceStarHeadingMin = 165, pieceStarHeadingMax = 195;
    static constexpr int pieceStarSwerveMin = 160, pieceStarSwerveMax = 200;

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
    void startOnScreenPath();
    sj::Routine swerve();
};
