// Playing a board with keys or a gamepad: a focus ring steps over the loose pieces, the chosen piece is
// picked up, the ring then steps over the five outlines and the piece is put down on the chosen one. With
// one-switch play the ring steps by itself and any key, gamepad button or tap on the board chooses.
#pragma once
#include <vector>
#include "platform/registry.h"
#include "common/FocusRing.h"
#include "common/names.h"

class Board;

class BoardKeys : public sj::Component {
public:
    void start() override;
    void update() override;
    static void reflect(sj::ClassBuilder<BoardKeys>&) {}

    // What the ring can rest on now, in its stepping order: the loose pieces left to right, then top to
    // bottom; with a piece held, the five outlines left to right.
    struct Spot { sj::ObjRef piece; int outline = -1; sj::Vec2 centre, half; };
    static std::vector<Spot> spots(Board& board);
    int focus() const { return focus_; }
    bool switchPlay() const { return switchPlay_; }
    double switchStep() const { return switchStep_; }   // seconds between the ring's own steps
    const FocusRing& ring() const { return ring_; }

    // One step of the focus (+1 or -1, wrapping), or a choice of the spot it rests on: what the keys, the
    // gamepad and the one-switch scan all do.
    void step(Board& board, int by);
    void choose(Board& board);
    void showRing(Board& board);

private:
    void scan(Board& board);
    int focus_ = 0;
    bool switchPlay_ = false;
    double switchStep_ = counts::switchStepTenths / 10.0, sinceStep_ = 0;
    bool inUse_ = false;   // a key moved or chose since the pointer last pressed
    FocusRing ring_;
};
