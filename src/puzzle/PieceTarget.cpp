// The target area's number: checked once when it starts, so a template with a wrong one says so in the log.
#include "puzzle/PieceTarget.h"

void PieceTarget::start() {
    if (isPieceNumber(piece)) return;
    log("Bad piece number " + std::to_string(piece) + " for PieceTarget on " + object().name() +
        " (0 to 4): no piece matches it");
    piece = -1;
}

void PieceTarget::reflect(sj::ClassBuilder<PieceTarget>& reg) { reg.field("piece", &PieceTarget::piece); }

SJ_REGISTER(PieceTarget)
