// Piece trigger k: entering any target area names k as the last triggered piece; entering or leaving the
// target area numbered k raises or lowers the board's on-target flag. A trigger without a number is inert.
#include "puzzle/PieceTrigger.h"
#include "common/names.h"
#include "puzzle/Board.h"
#include "puzzle/PieceTarget.h"

void PieceTrigger::start() {
    if (PieceTarget::isPieceNumber(piece)) return;
    log("Bad piece number " + std::to_string(piece) + " for PieceTrigger on " + object().name() +
        " (0 to 4): it matches no target");
    piece = -1;
}

bool PieceTrigger::isOwnTarget(const sj::SceneObject& other) const {
    const PieceTarget* target = other.get<PieceTarget>();
    return numbered() && other.hasTag(tags::anyTarget) && target && target->piece == piece;
}

void PieceTrigger::onTriggerEnter(sj::Collider& other) {
    if (!numbered() || !other.object().hasTag(tags::anyTarget)) return;
    Board::current().pieceEnteredTarget(piece, isOwnTarget(other.object()));
}

void PieceTrigger::onTriggerExit(sj::Collider& other) {
    if (isOwnTarget(other.object())) Board::current().pieceLeftOwnTarget();
}

void PieceTrigger::reflect(sj::ClassBuilder<PieceTrigger>& reg) { reg.field("piece", &PieceTrigger::piece); }

SJ_REGISTER(PieceTrigger)
