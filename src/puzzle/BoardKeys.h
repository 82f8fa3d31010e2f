// Playing a board with keys or a gamepad: a focus ring steps over the loose pieces, the chosen piece is
// picked up, the ring then steps over the five outlines and the piece is put down on the chosen one. Tab goes
// on past the loose pieces to the screen's buttons (next, back, random, home...), where a choice presses the
// button; the arrows and the D-pad stay on the board. With one-switch play the ring steps by itself over the
// board alone, and any key, gamepad button or tap on the board chooses.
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

    // What the ring can rest on now on the board, in its stepping order: the loose pieces left to right, then
    // top to bottom; with a piece held, the five outlines left to right. A spot past the board is a button.
    struct Spot { sj::ObjRef piece; int outline = -1; sj::Vec2 centre, half; sj::ObjRef button; };
    static std::vector<Spot> spots(Board& board);
    // The board's spots, then, with no piece held, the buttons a child could tap now: where Tab goes.
    static std::vector<Spot> keySpots(Board& board, sj::Engine& engine);
    int focus() const { return focus_; }
    bool switchPlay() const { return switchPlay_; }
    double switchStep() const { return switchStep_; }   // seconds between the ring's own steps
    const FocusRing& ring() const { return ring_; }

    // One step of the focus (+1 or -1, wrapping over the board's spots, or with `pastBoard` over the buttons
    // too), or a choice of the spot it rests on: what the keys, the gamepad and the one-switch scan all do.
    void step(Board& board, int by, bool pastBoard = false);
    void choose(Board& board);
    void showRing(Board& board);

private:
    std::vector<Spot> reach(Board& board);   // what the ring can rest on in this way of playing
    void scan(Board& board);
    int focus_ = 0;
    bool switchPlay_ = false;
    double switchStep_ = counts::switchStepTenths / 10.0, sinceStep_ = 0;
    bool inUse_ = false;   // a key moved or chose since the pointer last pressed
    FocusRing ring_;
};
