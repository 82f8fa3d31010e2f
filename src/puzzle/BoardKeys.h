// Playing a board with keys or a gamepad: a focus ring steps over the loose pieces, the chosen piece is
// picked up, the ring then steps over the five outlines and the piece is put down on the chosen one.
#pragma once
#include <vector>
#include "platform/registry.h"
#include "common/FocusRing.h"

class Board;

class BoardKeys : public sj::Component {
public:
    void update() override;
    static void reflect(sj::ClassBuilder<BoardKeys>&) {}

    // What the ring can rest on now, in its stepping order: the loose pieces left to right, then top to
    // bottom; with a piece held, the five outlines left to right.
    struct Spot { sj::ObjRef piece; int outline = -1; sj::Vec2 centre, half; };
    static std::vector<Spot> spots(Board& board);
    int focus() const { return focus_; }
    const FocusRing& ring() const { return ring_; }

    // One step of the focus (+1 or -1, wrapping), or a choice of the spot it rests on: what the keys, the
    // gamepad and the one-switch scan all do.
    void step(Board& board, int by);
    void choose(Board& board);
    void showRing(Board& board);

private:
    int focus_ = 0;
    bool inUse_ = false;   // a key moved or chose since the pointer last pressed
    FocusRing ring_;
};
