// The board in play: a press grabs a piece (after the reward taps), every physics step pulls the held
// piece towards the pointer, and the release brings it under the finger, then puts it home when its trigger
// sits on its own target there, or leaves it loose inside the play area. With easy touch a tap picks a piece up and the next tap puts it
// down: home when it lands on the piece's own outline, loose where it lands otherwise.
#include <algorithm>
#include <cmath>
#include "common/names.h"
#include "puzzle/BoardHost.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/view.h"
#include "puzzle/Board.h"
#include "common/PlayArea.h"
#include "common/GameSounds.h"

sj::Vec2 Board::pointerWorld() const { return engine().view().screenToWorld(engine().input().position()); }

void Board::update() {
    followScreen();
    stepAppear();
    stepWiggle();
    stepHints();
    if (engine().input().worldPress()) press();
    if (engine().input().buttonUp() && heldPiece_ && !pickedByTap_) release();   // a waiting piece waits for a press
}

void Board::pieceEnteredTarget(int piece, bool ownTarget) {
    lastTriggeredPiece_ = piece;
    if (ownTarget) heldPieceOnTarget_ = true;
}

void Board::press() {
    if (placedEffect_->activeSelf()) placedEffect_->setActive(false);
    heldPieceOnTarget_ = false;
    if (pickedByTap_) { putDown(pointerWorld()); return; }
    sj::SceneObject* hit = engine().physics().pointQuery(pointerWorld());
    if (!hit) return;
    rewardTaps(*hit);
    if (hit->body()) grab(*hit);
}

void Board::grab(sj::SceneObject& piece) {
    if (wiggle_.piece == sj::ObjRef(&piece)) {   // taken again mid-wiggle: from where it was let go
        piece.setLocalPosition(wiggle_.rest);
        wiggle_ = {};
    }
    GameSounds::current().play(&GameSounds::piecePicked);
    heldPiece_ = &piece;
    pressedAt_ = engine().input().position();
    piece.setLocalScale(sj::Vec2{1, 1});
    piece.spriteOrThrow().order = heldOrder;
    if (automatic_) BoardHost::current().disableExitButtons();
    else BoardHost::current().disableAllButtons();
}

// The held piece closes a fixed share of its distance to the pointer in every physics step.
void Board::fixedUpdate() {
    followScreen();
    if (!heldPiece_ || pickedByTap_) return;
    sj::Vec2 p = pointerWorld();
    sj::Vec3 b = heldPiece_->position();
    float t = std::min(1.0f, 20.0f * sj::Engine::fixedDeltaTime);
    sj::Vec2 next = b.xy() + (p - b.xy()) * t;
    heldPiece_->setPosition({next.x, next.y, b.z});
}

void Board::release() {
    if (easyTouch_ && !heldPieceOnTarget_ && wasTap()) {
        waitForPlacingTap(*heldPiece_);
        return;
    }
    enableButtons();
    sj::SceneObject& held = *heldPiece_;
    catchUpWithFinger(held);
    if (heldPieceOnTarget_) placeHeldPiece(held);
    else setDownLoose(held);
    heldPieceOnTarget_ = false;
}

// A quick flick lifts before the pull has brought the piece under the finger: it is judged where the finger
// lets go, so the piece first goes there and its trigger's overlaps are brought up to that spot.
void Board::catchUpWithFinger(sj::SceneObject& held) {
    sj::Vec2 at = pointerWorld();
    held.setPosition({at.x, at.y, held.position().z});
    engine().settleContacts();
}

void Board::setDownLoose(sj::SceneObject& held) {
    held.spriteOrThrow().order = looseOrder;
    held.setLocalScale(sj::Vec2{scatteredScale, scatteredScale});
    keepInPlayArea(held);
    heldPiece_ = {};
    answerWrongDrop(held);
}

// A press and release that stayed within a small slide of each other: a tap, not a drag.
bool Board::wasTap() const {
    float slop = tapSlop * engine().view().canvasScale();
    return (engine().input().position() - pressedAt_).length() <= slop;
}

// The tap after a piece was picked up (or the key that chose an outline): on the piece's own outline it goes
// home with the sound and sparkle of a correct drop; anywhere else it is set down loose right there, as a
// wrong drop would leave it.
void Board::putDown(sj::Vec2 at) {
    if (!heldPiece_ || !pickedByTap_) return;
    sj::SceneObject& held = *heldPiece_;
    endWaitingHold();
    auto it = std::find(pieces_.begin(), pieces_.end(), sj::ObjRef(&held));
    int piece = static_cast<int>(it - pieces_.begin());
    if (piece < counts::piecesToFinish && onOwnHome(piece, at)) {
        lastTriggeredPiece_ = piece;
        placeHeldPiece(held);
        return;
    }
    held.setPosition({at.x, at.y, held.position().z});
    setDownLoose(held);
}

void Board::pickUp(sj::SceneObject& piece) {
    if (heldPiece_) return;
    takenScale_ = piece.localScale();
    takenOrder_ = piece.spriteOrThrow().order;
    grab(piece);
    waitForPlacingTap(piece);
}

// The piece waits, big and glowing, for the tap (or key) that puts it down; the buttons stay off till then.
void Board::waitForPlacingTap(sj::SceneObject& piece) {
    pickedByTap_ = true;
    showGlow(piece);
}

void Board::setBack() {
    if (!heldPiece_ || !pickedByTap_) return;
    sj::SceneObject& held = *heldPiece_;
    endWaitingHold();
    held.setLocalScale(takenScale_);
    held.spriteOrThrow().order = takenOrder_;
    heldPiece_ = {};
}

void Board::endWaitingHold() {
    pickedByTap_ = false;
    hideGlow();
    enableButtons();
}

// The buttons turned off while a piece is held; in automatic mode only the ways out, since the rest stay off.
void Board::enableButtons() {
    if (automatic_) BoardHost::current().enableExitButtons();
    else BoardHost::current().enableAllButtons();
}

sj::Vec2 Board::homeOf(int piece) const {
    return object().worldMatrix().apply(elementOf(homePositions_, piece, "homePositions"));
}

// Inside the rectangle the piece fills at home (its collider's box on the board).
bool Board::onOwnHome(int piece, sj::Vec2 world) const {
    const sj::Collider* box = elementOf(pieces_, piece, "pieces")->collider();
    if (!box) return false;
    sj::Vec2 d = world - homeOf(piece);
    sj::Vec3 scale = object().lossyScale();
    return std::fabs(d.x) <= box->size.x * std::fabs(scale.x) / 2 && std::fabs(d.y) <= box->size.y * std::fabs(scale.y) / 2;
}

// A loose piece let go partly off screen, under the banner or under a button comes to rest at the nearest
// place where the whole of it can be seen and taken again.
void Board::keepInPlayArea(sj::SceneObject& piece) {
    sj::Vec3 at = piece.position();
    sj::Vec2 kept = keepInside(playArea(engine()), at.xy(), halfBoxOf(piece));
    if (!(kept == at.xy())) piece.setPosition({kept.x, kept.y, at.z});
}

void Board::placeHeldPiece(sj::SceneObject& held) {
    GameSounds::current().play(&GameSounds::piecePlaced);
    sj::Vec2 home = homeOf(lastTriggeredPiece_);
    placedEffect_->setActive(true);
    placedEffect_->setPosition({home.x, home.y, 0});
    heldPiece_ = {};
    sinceCorrectDrop_ = 0;
    putHome(held, lastTriggeredPiece_);
    if (placedCount_ < counts::piecesToFinish) { saveProgress(); return; }
    sj::SceneObject* shadow = find(objects::shadow);
    if (!shadow) throw sj::NullReference("no active object \"" + std::string(objects::shadow) + "\" on " + object().name());
    shadow->setActive(false);
    finish();
}

void Board::putHome(sj::SceneObject& piece, int home) {
    sj::Vec2 at = elementOf(homePositions_, home, "homePositions");
    piece.setLocalPosition({at.x, at.y, 0});
    piece.colliderOrThrow().enabled = false;
    piece.setLocalScale(elementOf(homeScales_, home, "homeScales"));
    piece.spriteOrThrow().order = placedOrder;
    placed_ |= 1u << home;
    ++placedCount_;
}
