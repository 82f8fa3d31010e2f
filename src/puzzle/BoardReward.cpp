// The finished board: sounds, the full picture, one of three end effects, the star shower, a chance of an animal
// and the finished mark; the automatic next picture, the next button's invitation or, at bedtime, the goodnight;
// the taps on stars and animals.
#include "decor/AnimalAct.h"
#include "common/Bedtime.h"
#include "common/names.h"
#include "common/TapSound.h"
#include "puzzle/BoardHost.h"
#include "puzzle/FlyingStarPiece.h"
#include "puzzle/RewardStar.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/store.h"
#include "puzzle/Board.h"
#include "common/GameSounds.h"

void Board::finish() {
    GameSounds::current().play(&GameSounds::finished);
    GameSounds::current().play(&GameSounds::praise);
    for (int i = 0; i < pieceCount_; ++i) elementOf(pieces_, i, "pieces")->setActive(false);
    starGroup_->setActive(true);
    endEffect_ = engine().random().range(0, static_cast<int>(endEffects_.size()) - 1);
    endEffects_[endEffect_]->setActive(true);
    fullPicture_->setActive(true);
    prefs().setInt(finishedKey_, 1);
    forgetProgress();
    BoardHost::current().drawAnimal();
    bedtime::countFinished(engine());
    if (bedtime::reached(engine())) {
        BoardHost::current().disableAllButtons();   // no next picture: the goodnight comes instead
        startRoutine("goToBed");
    } else {
        startRoutine(automatic_ ? "goAutoNext" : "inviteNext");
    }
}

sj::Routine Board::inviteNext() {
    co_await waitSeconds(nextInviteDelay);
    BoardHost::current().inviteNext();
}

sj::Routine Board::goAutoNext() {
    co_await waitSeconds(autoNextDelay);
    BoardHost::current().randomPicture();
}

// The last picture of the session keeps its reward for a while, then the calm goodnight screen.
sj::Routine Board::goToBed() {
    co_await waitSeconds(goodnightDelay);
    loadScene(scenes::goodnight);
}

// What the tapped object carries answers, in this order: the star-puzzle star (by tag) unlocks its piece,
// the object's own tap sound plays, a star that vanishes goes, an acting animal jumps.
void Board::rewardTaps(sj::SceneObject& hit) {
    if (hit.hasTag(tags::starPieceStar)) {
        lastStarPieceKey_ = keys::starPiece(starPiece_);
        prefs().setInt(lastStarPieceKey_, 1);
        FlyingStarPiece::current().flyOut();
    }
    if (TapSound* sound = hit.get<TapSound>()) sound->play();
    if (RewardStar* star = hit.get<RewardStar>(); star && star->vanishesOnTap) star->vanish();
    if (AnimalAct* act = hit.get<AnimalAct>()) act->react();
}
