// How the board answers a try that did not fit: the friendly "not there" sound and a short sideways wiggle of
// the piece where it lies, after which it rests exactly where it was let go; and the hints: a piece's own
// outline pulses after repeated misses, and an unplaced outline pulses when no piece has gone home for a while;
// with easy touch, the halo around a piece that waits for the tap that puts it down.
#include <algorithm>
#include <cmath>
#include <numbers>
#include "common/names.h"
#include "platform/engine.h"
#include "platform/world.h"
#include "puzzle/Board.h"
#include "common/GameSounds.h"

void Board::answerWrongDrop(sj::SceneObject& piece) {
    GameSounds::current().play(&GameSounds::wrongDrop);
    wiggle_ = {&piece, piece.localPosition(), 0};
    auto it = std::find(pieces_.begin(), pieces_.end(), sj::ObjRef(&piece));
    size_t k = static_cast<size_t>(it - pieces_.begin());
    if (k < wrongDrops_.size() && ++wrongDrops_[k] % wrongDropsForHint == 0) pulseOutline(static_cast<int>(k));
}

void Board::stepHints() {
    stepPulse();
    if (placedCount_ >= counts::piecesToFinish) return;
    sinceCorrectDrop_ += engine().deltaTime();
    if (sinceCorrectDrop_ >= idleHintSeconds) {
        sinceCorrectDrop_ = 0;
        for (int k = 0; k < counts::piecesToFinish; ++k)
            if (!(placed_ & 1u << k)) { pulseOutline(k); break; }
    }
}

// The outline is the target's own piece drawn faintly in its hole; a pulse fades it in and out twice.
void Board::pulseOutline(int target) {
    if (pulse_.target >= 0) elementOf(targets_, pulse_.target, "targets")->spriteOrThrow().enabled = false;
    sj::SceneObject& outline = *elementOf(targets_, target, "targets");
    const sj::Sprite& piece = elementOf(pieces_, target, "pieces")->spriteOrThrow();
    sj::Sprite& sprite = outline.sprite() ? *outline.sprite() : outline.addSprite();
    sprite = {piece.image, piece.ppu, outlineOrder, sj::Color{1, 1, 1, 0}, true};
    pulse_ = {target, 0};
}

void Board::stepPulse() {
    if (pulse_.target < 0) return;
    sj::Sprite& sprite = elementOf(targets_, pulse_.target, "targets")->spriteOrThrow();
    pulse_.elapsed += engine().deltaTime();
    if (pulse_.elapsed >= pulseSeconds) {
        sprite.enabled = false;
        pulse_ = {};
        return;
    }
    float wave = std::sin(2 * std::numbers::pi_v<float> * pulse_.elapsed / pulseSeconds);
    sprite.color.a = pulseGlow * wave * wave;
}

// Three shakes that shrink to nothing; the last frame puts the piece back on its resting spot.
void Board::stepWiggle() {
    if (!wiggle_.piece) return;
    sj::SceneObject& piece = *wiggle_.piece;
    wiggle_.elapsed += engine().deltaTime();
    if (wiggle_.elapsed >= wiggleSeconds) {
        piece.setLocalPosition(wiggle_.rest);
        wiggle_ = {};
        return;
    }
    float share = wiggle_.elapsed / wiggleSeconds;
    float offset = wiggleReach * (1 - share) * std::sin(2 * std::numbers::pi_v<float> * 3 * share);
    piece.setLocalPosition({wiggle_.rest.x + offset, wiggle_.rest.y, wiggle_.rest.z});
}

// The halo is the piece's own shape, larger and warm, drawn just under it and over every loose piece; the
// piece itself keeps its colours.
void Board::showGlow(sj::SceneObject& piece) {
    hideGlow();
    sj::SceneObject& glow = engine().world().createObject(std::string(objects::pickedGlow), &piece);
    const sj::Sprite& shape = piece.spriteOrThrow();
    glow.addSprite() = {shape.image, shape.ppu, heldOrder - 1, pickedGlow, true};
    glow.setLocalScale(sj::Vec2{glowScale, glowScale});
    glow_ = &glow;
}

void Board::hideGlow() {
    if (glow_) destroy(*glow_);
    glow_ = {};
}
