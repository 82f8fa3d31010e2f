// The fly-in: to the star-puzzle star's position, scale tween to 2 (then hidden again) and one full
// turn at the same time, with the star-piece sound.
#include "puzzle/FlyingStarPiece.h"
#include "common/names.h"
#include "platform/engine.h"
#include "platform/tweens.h"
#include "common/GameSounds.h"

void FlyingStarPiece::awake() {
    instance = &object();
    hide();
}

// Throws when the object has no sprite, so hide(), show() and takePiece() can use the returned
// reference without checking it.
sj::Sprite& FlyingStarPiece::ownSprite() {
    if (!object().sprite()) throw sj::NullReference("the flying piece " + object().name() + " has no sprite");
    return *object().sprite();
}

void FlyingStarPiece::hide() { ownSprite().enabled = false; }
void FlyingStarPiece::show() { ownSprite().enabled = true; }

// Leaves the sprite disabled whatever its state was before; only the image changes, and flyOut()
// later reveals it.
void FlyingStarPiece::takePiece(int piece) {
    show();
    ownSprite().image = elementOf(pieceImages, piece, "pieceImages").image;
    hide();
}

// Needs the tagged star to be active still. Board::rewardTaps calls this before the star vanishes,
// and vanishing turns off only its sprite and collider.
void FlyingStarPiece::flyOut() {
    show();
    sj::SceneObject* star = findWithTag(tags::starPieceStar);
    if (!star) throw sj::NullReference("no active object tagged \"" + std::string(tags::starPieceStar) + "\"");
    sj::Vec3 at = star->position();
    object().setPosition({at.x, at.y, 0});
    // The callback runs after growSeconds, when the object may be gone, so it holds a reference
    // that it checks again instead of using this.
    sj::ObjRef self = &object();
    auto hideWhenGrown = [self] {
        if (sj::SceneObject* o = self.get(); o && o->sprite()) o->sprite()->enabled = false;
    };
    // Growth lasts 1.5 seconds and the turn 1.0, so the last half second grows without spinning;
    // hiding hangs on the longer tween so that neither is cut short.
    engine().tweens().scaleTo(object(), {flightScale, flightScale}, growSeconds,
                              {.ease = sj::Ease::InOutSine, .onComplete = hideWhenGrown});
    engine().tweens().rotateBy(object(), 360.0f, spinSeconds, {.ease = sj::Ease::InOutSine});
    GameSounds::current().play(&GameSounds::starPiece);
}

void FlyingStarPiece::reflect(sj::ClassBuilder<FlyingStarPiece>& reg) {
    reg.field("pieceImages", &FlyingStarPiece::pieceImages);
    reg.handler("hide", &FlyingStarPiece::hide).handler("show", &FlyingStarPiece::show);
    reg.handler("takePiece", &FlyingStarPiece::takePiece).handler("flyOut", &FlyingStarPiece::flyOut);
}

SJ_REGISTER(FlyingStarPiece)
