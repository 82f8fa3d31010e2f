// The board's life around play: creation, set-up (shared objects, level, home positions, targets, scatter),
// the first-frame button state, retirement, and the lists the picture templates fill.
#include "puzzle/Board.h"
#include "common/Bedtime.h"
#include "common/names.h"
#include "puzzle/BoardHost.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/store.h"
#include "platform/world.h"

namespace {
sj::ObjRef required(const sj::Component& c, std::string_view name) {
    sj::SceneObject* found = c.object().engine().world().find(name);
    if (!found) throw sj::NullReference("no active object \"" + std::string(name) + "\" for " + c.object().name());
    return found;
}
constexpr int slotCount = counts::kidLevel;
} // namespace

void Board::awake() {
    instance = &object();
    starPiece_ = 0;
}

void Board::onEnable() {
    findSharedObjects();
    heldPieceOnTarget_ = false;
    finishedKey_ = keys::finishedBoard(object().name());
    pieceCount_ = readLevel();
    placedCount_ = 0;
    placed_ = 0;
    wrongDrops_ = {};
    sinceCorrectDrop_ = 0;
    pulse_ = {};
    lastTriggeredPiece_ = noPiece;
    measureBoard();
    scatterPieces();
    fitToScreen();
}

// The game scene's objects every board shares, hidden until this board calls for them; only the new-picture
// effect shows at once, over the new board.
void Board::findSharedObjects() {
    starGroup_ = required(*this, objects::starGroup);
    starGroup_->setActive(false);
    slots_.resize(slotCount);
    for (int i = 0; i < slotCount; ++i) slots_[i] = required(*this, objects::slot(i + 1));
    for (size_t i = 0; i < endEffects_.size(); ++i) endEffects_[i] = required(*this, objects::endEffect(static_cast<int>(i) + 1));
    newPictureEffect_ = required(*this, objects::newPictureEffect);
    placedEffect_ = required(*this, objects::placedEffect);
    fullPicture_ = required(*this, objects::fullPicture);
    fullPicture_->setActive(false);
    for (sj::ObjRef& fx : endEffects_) fx->setActive(false);
    placedEffect_->setActive(false);
    newPictureEffect_->setActive(false);   // shown anew, it plays from its start over this board and hides itself
    newPictureEffect_->setActive(true);
}

// Each piece in play remembers its home, shrinks and goes to a slot of its own; at the baby level the
// second five stay hidden. The targets move onto the piece triggers' homes.
void Board::scatterPieces() {
    if (pieceCount_ == counts::babyLevel)
        for (int i = counts::babyLevel; i < counts::kidLevel; ++i) elementOf(pieces_, i, "pieces")->setActive(false);
    homePositions_.resize(pieces_.size());
    homeScales_.resize(pieces_.size());
    slotOfPiece_.assign(pieces_.size(), 0);
    for (int i = 0; i < pieceCount_; ++i) {
        sj::SceneObject& piece = *elementOf(pieces_, i, "pieces");
        elementOf(homePositions_, i, "homePositions") = piece.localPosition().xy();
        elementOf(homeScales_, i, "homeScales") = sj::Vec2{1, 1};
        if (i < counts::piecesToFinish)
            elementOf(targets_, i, "targets")->setPosition(elementOf(pieceTriggers_, i, "pieceTriggers")->position());
        piece.setLocalScale(sj::Vec2{scatteredScale, scatteredScale});
        sj::Vec3 slot = elementOf(slots_, chooseSlot(i), "slots")->localPosition();
        piece.setPosition({slot.x, slot.y, 0});
    }
}

// The level as stored; anything but the two levels the menu offers plays the baby level.
int Board::readLevel() const {
    if (!prefs().has(keys::level)) return counts::babyLevel;
    int stored = prefs().getInt(keys::level);
    if (stored == counts::babyLevel || stored == counts::kidLevel) return stored;
    log("Stored level " + std::to_string(stored) + " is not 5 or 10: playing 5 pieces");
    return counts::babyLevel;
}

// A uniformly random free slot: redraw while the slot is taken by a piece that drew before this one.
int Board::chooseSlot(int piece) {
    for (;;) {
        int slot = engine().random().range(0, pieceCount_ - 1);
        bool taken = false;
        for (int j = 0; j < piece && !taken; ++j) taken = elementOf(slotOfPiece_, j, "slotOfPiece") == slot;
        if (!taken) return elementOf(slotOfPiece_, piece, "slotOfPiece") = slot;
    }
}

// A board past bedtime is never played: the scene gives way to the goodnight screen at once.
void Board::start() {
    if (bedtime::reached(engine())) loadScene(scenes::goodnight);
    automatic_ = prefs().has(keys::automatic);
    easyTouch_ = prefs().has(keys::easyTouch);
    if (automatic_) BoardHost::current().lockPictureButtons();
    else BoardHost::current().unlockPictureButtons();
}

void Board::retire() {
    if (placedCount_ > 0) forgetProgress();   // skipped or replaced: the next board of it starts fresh
    fullPicture_->setActive(false);
    starGroup_->setActive(true);
    for (sj::ObjRef& fx : endEffects_) fx->setActive(true);
    newPictureEffect_->setActive(true);
    placedEffect_->setActive(true);
    destroy(object());
}

void Board::reflect(sj::ClassBuilder<Board>& reg) {
    reg.field("pieces", &Board::pieces_).field("targets", &Board::targets_).field("pieceTriggers", &Board::pieceTriggers_)
        .field("previewScale", &Board::previewScale_);
    reg.routine("goAutoNext", &Board::goAutoNext).routine("inviteNext", &Board::inviteNext).routine("goToBed", &Board::goToBed);
}

SJ_REGISTER(Board)
