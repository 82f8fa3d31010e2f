// Piece trigger k ("trigObrazek" + k): entering any target area names k as the last triggered piece;
// entering or leaving target "trig" + k raises or lowers the board's on-target flag.
#include "puzzle/PieceTrigger.h"
#include "common/names.h"
#include "puzzle/Board.h"

void PieceTrigger::start() {
    const std::string& name = object().name();
    for (int k = 0; k < counts::piecesToFinish; ++k)
        if (name == "trigObrazek" + std::to_string(k)) piece = k;
}

bool PieceTrigger::isOwnTarget(const sj::SceneObject& other) const {
    return other.hasTag(tags::anyTarget) && other.name() == "trig" + std::to_string(piece);
}

void PieceTrigger::onTriggerEnter(sj::Collider& other) {
    if (!other.object().hasTag(tags::anyTarget)) return;
    Board::current().pieceEnteredTarget(piece, isOwnTarget(other.object()));
}

void PieceTrigger::onTriggerExit(sj::Collider& other) {
    if (isOwnTarget(other.object())) Board::current().pieceLeftOwnTarget();
}

SJ_REGISTER(PieceTrigger)
