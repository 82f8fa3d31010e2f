// Star flight: a fresh start on every activation (the plain stars anywhere high up, the star-puzzle star just
// above the visible screen), the fall along the star's own up direction, the smooth turn toward its heading
// (normalised interpolation of the two rotations) and the one swerve.
#include "puzzle/RewardStar.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "common/names.h"
#include "puzzle/FlyingStarPiece.h"
#include "platform/engine.h"
#include "platform/view.h"
#include "platform/random.h"
#include "puzzle/Board.h"

bool RewardStar::carriesPiece() const { return object().hasTag(tags::starPieceStar); }

void RewardStar::onEnable() {
    if (carriesPiece()) {
        starPiece = engine().random().range(0, counts::starPieces - 1);
        Board::current().carryStarPiece(starPiece);
        FlyingStarPiece::current().takePiece(starPiece);
    }
    if (object().sprite()) object().sprite()->enabled = true;
    if (object().collider()) object().collider()->enabled = true;
    if (carriesPiece()) startOnScreenPath();
    else startPlain();
    startRoutine("swerve");
}

void RewardStar::vanish() {
    if (object().sprite()) object().sprite()->enabled = false;
    if (object().collider()) object().collider()->enabled = false;
}

void RewardStar::startPlain() {
    speed = engine().random().range(1.5f, 3.5f);
    heading = static_cast<float>(engine().random().range(140, 229));
    float x = engine().random().range(-7.0f, 8.0f);
    float y = engine().random().range(6.0f, 16.0f);
    object().setPosition({x, y, 0});
}

// Slow, nearly straight down through the middle of what the camera shows, already pointing the way it goes:
// at every screen shape it stays in view for several seconds before the automatic next picture.
void RewardStar::startOnScreenPath() {
    sj::Vec2 topLeft = engine().view().screenToWorld({0, 0});
    sj::Vec2 bottomRight = engine().view().screenToWorld(engine().view().screenSize());
    float middle = (topLeft.x + bottomRight.x) / 2, halfWidth = (bottomRight.x - topLeft.x) / 2;
    speed = engine().random().range(pieceStarSpeedMin, pieceStarSpeedMax);
    heading = static_cast<float>(engine().random().range(pieceStarHeadingMin, pieceStarHeadingMax));
    float x = middle + halfWidth * engine().random().range(-pieceStarWidthShare, pieceStarWidthShare);
    object().setPosition({x, topLeft.y + pieceStarAboveTop, 0});
    object().setRotation(heading);
}

void RewardStar::update() {
    float dt = engine().deltaTime() * (engine().calmMotion() ? calmPace : 1.0f);
    sj::Vec2 up = object().up();
    sj::Vec3 p = object().position();
    object().setPosition({p.x + up.x * speed * dt, p.y + up.y * speed * dt, p.z});
    object().setRotation(turnToward(object().rotation(), heading, std::min(dt, 1.0f)));
}

// Normalised linear interpolation of two rotations about the viewer axis, along the shorter way.
float RewardStar::turnToward(float fromDegrees, float toDegrees, float fraction) {
    constexpr float toHalfRadians = std::numbers::pi_v<float> / 360.0f;
    float aw = std::cos(fromDegrees * toHalfRadians), az = std::sin(fromDegrees * toHalfRadians);
    float bw = std::cos(toDegrees * toHalfRadians), bz = std::sin(toDegrees * toHalfRadians);
    if (aw * bw + az * bz < 0) { bw = -bw; bz = -bz; }
    float w = aw + (bw - aw) * fraction, z = az + (bz - az) * fraction;
    return std::atan2(z, w) / toHalfRadians;
}

sj::Routine RewardStar::swerve() {
    co_await waitSeconds(swerveAfter);
    heading = static_cast<float>(carriesPiece() ? engine().random().range(pieceStarSwerveMin, pieceStarSwerveMax)
                                                : engine().random().range(90, 299));
}

void RewardStar::reflect(sj::ClassBuilder<RewardStar>& reg) {
    reg.field("speed", &RewardStar::speed).field("heading", &RewardStar::heading)
        .field("vanishesOnTap", &RewardStar::vanishesOnTap);
    reg.routine("swerve", &RewardStar::swerve);
}

SJ_REGISTER(RewardStar)
