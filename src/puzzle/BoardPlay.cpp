// The board in play: a press grabs a piece (after the reward taps), every physics step pulls the held
// piece towards the pointer, and the release puts it home when its trigger sits on its own target, or
// leaves it loose inside the play area.
#include <algorithm>
#include "names.h"
#include "pictures/PictureBrowser.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/view.h"
#include "puzzle/Board.h"
#include "puzzle/PlayArea.h"
#include "shell/GameSounds.h"

sj::Vec2 Board::pointerWorld() const { return engine().view().screenToWorld(engine().input().position()); }

void Board::update() {
    if (engine().input().worldPress()) press();
    if (engine().input().buttonUp() && heldPiece_) release();
}

void Board::pieceEnteredTarget(int piece, bool ownTarget) {
    lastTriggeredPiece_ = piece;
    if (ownTarget) heldPieceOnTarget_ = true;
}

void Board::press() {
    if (placedEffect_->activeSelf()) placedEffect_->setActive(false);
    heldPieceOnTarget_ = false;
    sj::SceneObject* hit = engine().physics().pointQuery(pointerWorld());
    if (!hit) return;
    rewardTaps(*hit);
    if (hit->body()) grab(*hit);
}

void Board::grab(sj::SceneObject& piece) {
    heldPiece_ = &piece;
    piece.setLocalScale(sj::Vec2{1, 1});
    piece.sprite()->order = heldOrder;
    if (automatic_) PictureBrowser::current().disableExitButtons();
    else PictureBrowser::current().disableAllButtons();
}

// The held piece closes a fixed share of its distance to the pointer in every physics step.
void Board::fixedUpdate() {
    if (!heldPiece_) return;
    sj::Vec2 p = pointerWorld();
    sj::Vec3 b = heldPiece_->position();
    float t = std::min(1.0f, 20.0f * sj::Engine::fixedDeltaTime);
    sj::Vec2 next = b.xy() + (p - b.xy()) * t;
    heldPiece_->setPosition({next.x, next.y, b.z});
}

void Board::release() {
    if (automatic_) PictureBrowser::current().enableExitButtons();
    else PictureBrowser::current().enableAllButtons();
    sj::SceneObject& held = *heldPiece_;
    if (heldPieceOnTarget_) {
        placeHeldPiece(held);
    } else {
        held.sprite()->order = looseOrder;
        held.setLocalScale(sj::Vec2{scatteredScale, scatteredScale});
        keepInPlayArea(held);
        heldPiece_ = {};
    }
    heldPieceOnTarget_ = false;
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
    sj::Vec2 home = elementOf(homePositions_, lastTriggeredPiece_, "homePositions");
    placedEffect_->setActive(true);
    placedEffect_->setLocalPosition({home.x, home.y, 0});
    held.setLocalPosition({home.x, home.y, 0});
    held.collider()->enabled = false;
    held.setLocalScale(elementOf(homeScales_, lastTriggeredPiece_, "homeScales"));
    held.sprite()->order = placedOrder;
    heldPiece_ = {};
    ++placedCount_;
    if (placedCount_ < counts::piecesToFinish) return;
    sj::SceneObject* shadow = find("obrazek_cien");
    if (!shadow) throw sj::NullReference("no active object \"obrazek_cien\" on " + object().name());
    shadow->setActive(false);
    finish();
}
