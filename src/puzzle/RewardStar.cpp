// Star flight: a fresh start on every activation (the plain stars anywhere high up and out of sight, the
// star-puzzle star just above the visible screen), the fall along the star's own up direction, the smooth turn
// toward its heading (normalised interpolation of the two rotations), the one swerve and the star-puzzle star's glint.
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
    if (carriesPiece()) {
        if (glintFor_ == 0) restScale_ = object().localScale();
        glintFor_ = 0;
        startOnScreenPath();
    } else {
        startPlain();
    }
    startRoutine("swerve");
}

void RewardStar::vanish() {
    if (object().sprite()) object().sprite()->enabled = false;
    if (object().collider()) object().collider()->enabled = false;
}

void RewardStar::startPlain() {
    speed = engine().random().range(1.5f, 3.5f);
    heading = static_cast<float>(engine().random().range(140, 229));
    float x = engine().random().range(plainBandLeft, plainBandRight);
    float y = engine().random().range(plainBandLow, plainBandHigh) + bandLift();
    object().setPosition({x, y, 0});
}

float RewardStar::bandLift() const {
    float top = engine().view().screenToWorld({0, 0}).y;
    return std::max(0.0f, top + reach() + clearAboveTop - plainBandLow);
}

// How far the star's outline (its collider, the part a child taps) reaches from its centre at any turn.
float RewardStar::reach() const {
    const sj::Collider* outline = object().collider();
    if (!outline) return 0;
    sj::Vec3 s = object().lossyScale();
    float scale = std::max(std::fabs(s.x), std::fabs(s.y));
    float half = outline->shape == sj::ColliderShape::Circle ? outline->radius : (outline->size * 0.5f).length();
    return (half + outline->offset.length()) * scale;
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
    if (carriesPiece()) glint();
}

// The first share of each period is one smooth swell and back; the rest of the period it keeps its size.
void RewardStar::glint() {
    glintFor_ += engine().deltaTime();
    float phase = std::fmod(glintFor_, glintPeriod) / glintPeriod;
    float swell = phase < glintShare ? std::sin(std::numbers::pi_v<float> * phase / glintShare) : 0;
    float grow = 1 + glintGrow * swell;
    object().setLocalScale(sj::Vec3{restScale_.x * grow, restScale_.y * grow, restScale_.z});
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
