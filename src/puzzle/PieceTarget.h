// A board's target area for one piece: the number of the piece whose trigger it matches, set in the template.
// A target without a valid number matches no piece.
#pragma once
#include "common/names.h"
#include "platform/registry.h"

class PieceTarget : public sj::Component {
public:
    void start() override;
    static void reflect(sj::ClassBuilder<PieceTarget>& reg);
    // The pieces with targets: the first five of every board.
    static bool isPieceNumber(int n) { return n >= 0 && n < counts::piecesToFinish; }

    int piece = -1;
};
