// The keys' moves on the board: Tab, the arrows and a D-pad step, Enter, Space and A choose, Escape and B set
// a held piece back; Tab also reaches the screen's buttons. The board's own pick-up and put-down rules judge
// the choice, as they judge a tap.
#include "puzzle/BoardKeys.h"
#include <algorithm>
#include <cmath>
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/store.h"
#include "common/names.h"
#include "common/PlayArea.h"
#include "common/ReachableControls.h"
#include "common/SwitchStep.h"
#include "puzzle/Board.h"

namespace {

bool heldByKeys(const Board& board) { return board.heldPiece() && board.pieceWaitsForTap(); }

// Left to right; pieces in one column (centres closer than a tenth of a unit) top to bottom.
bool before(const BoardKeys::Spot& a, const BoardKeys::Spot& b) {
    if (std::fabs(a.centre.x - b.centre.x) > 0.1f) return a.centre.x < b.centre.x;
    return a.centre.y > b.centre.y;
}

} // namespace

std::vector<BoardKeys::Spot> BoardKeys::spots(Board& board) {
    std::vector<Spot> out;
    if (heldByKeys(board)) {
        for (int i = 0; i < counts::piecesToFinish && i < board.pieceCount(); ++i) {
            sj::SceneObject* piece = board.pieces().at(static_cast<size_t>(i)).get();
            const sj::Collider* box = piece ? piece->collider() : nullptr;
            if (box) out.push_back({{}, i, board.homeOf(i), box->size * (0.5f * std::fabs(board.object().lossyScale().x))});
        }
    } else {
        for (const sj::ObjRef& ref : board.pieces()) {
            sj::SceneObject* piece = ref.get();
            if (!piece || !piece->activeInHierarchy() || !piece->collider() || !piece->collider()->enabled) continue;
            out.push_back({ref, -1, piece->position().xy(), halfBoxOf(*piece)});
        }
    }
    std::stable_sort(out.begin(), out.end(), before);
    return out;
}

std::vector<BoardKeys::Spot> BoardKeys::keySpots(Board& board, sj::Engine& engine) {
    std::vector<Spot> out = spots(board);
    if (board.heldPiece()) return out;
    for (sj::SceneObject* button : reachableControls(engine)) out.push_back({{}, -1, {}, {}, button});
    return out;
}

// One-switch play scans the board alone, so a press after the finish never leaves the screen.
std::vector<BoardKeys::Spot> BoardKeys::reach(Board& board) { return switchPlay_ ? spots(board) : keySpots(board, engine()); }

// The first key after pointer play only shows the ring where it rests.
void BoardKeys::step(Board& board, int by, bool pastBoard) {
    size_t n = pastBoard ? reach(board).size() : spots(board).size();
    if (!inUse_ || n == 0) { inUse_ = true; return; }
    focus_ = steppedFocus(focus_, by, static_cast<int>(n));
}

void BoardKeys::choose(Board& board) {
    std::vector<Spot> now = reach(board);
    inUse_ = true;
    if (now.empty()) return;
    const Spot& spot = now[static_cast<size_t>(std::clamp(focus_, 0, static_cast<int>(now.size()) - 1))];
    focus_ = 0;
    sinceStep_ = 0;
    if (spot.button) engine().controls().tap(*spot.button);
    else if (heldByKeys(board)) board.putDown(spot.centre);
    else if (!board.heldPiece()) board.pickUp(*spot.piece);
}

void BoardKeys::start() {
    switchPlay_ = prefs().has(keys::switchPlay);
    switchStep_ = switchStep::tenths(engine()) / 10.0;
}

// One-switch play: the ring rests on each spot for one step, then moves on; any key or gamepad button but
// the back key, or a press on the board, chooses where it rests. The press goes to the ring, not the board.
void BoardKeys::scan(Board& board) {
    sj::Input& in = engine().input();
    inUse_ = true;
    bool chosen = in.anyKeyPressed() || in.worldPress();
    if (in.worldPress()) in.takePress();
    if (chosen) { choose(board); return; }
    sinceStep_ += engine().deltaTime();
    if (sinceStep_ + 1e-6 < switchStep_) return;
    sinceStep_ -= switchStep_;
    focus_ = steppedFocus(focus_, 1, static_cast<int>(spots(board).size()));
}

void BoardKeys::showRing(Board& board) {
    std::vector<Spot> now = reach(board);
    bool dragged = board.heldPiece() && !heldByKeys(board);
    if (!inUse_ || now.empty() || dragged) { ring_.hide(); return; }
    const Spot& spot = now[static_cast<size_t>(std::clamp(focus_, 0, static_cast<int>(now.size()) - 1))];
    ring_.show(engine(), object(), spot.button ? engine().controls().rect(*spot.button) : screenRectOf(engine(), spot.centre, spot.half));
}

void BoardKeys::update() {
    sj::SceneObject* host = Board::instance.get();
    Board* board = host ? host->get<Board>() : nullptr;
    if (!board) { ring_.hide(); return; }
    sj::Input& in = engine().input();
    if (in.buttonDown() && !switchPlay_) inUse_ = false;   // a finger or the mouse takes over; a key brings the ring back
    if (in.backPressed() && heldByKeys(*board)) {
        in.takeBack();
        board->setBack();
        inUse_ = true;
    }
    if (switchPlay_) {
        scan(*board);
        showRing(*board);
        return;
    }
    int byTab = in.keyPressed(sj::NavKey::Next) - in.keyPressed(sj::NavKey::Previous);
    if (byTab) step(*board, byTab, true);
    else if (int by = focusStep(in)) step(*board, by);
    if (in.keyPressed(sj::NavKey::Select)) choose(*board);
    showRing(*board);
}

SJ_REGISTER(BoardKeys)
