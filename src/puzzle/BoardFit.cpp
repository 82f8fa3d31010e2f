// The board on the screen: the game scene's layout places it and its slots for the play area at set-up and
// again whenever the play area changes (a resize, a turned phone); the pieces waiting in their slots go with
// the slots, loose ones stay where they lie, inside the play area.
#include <algorithm>
#include <cmath>
#include "puzzle/Board.h"
#include "puzzle/BoardLayout.h"

namespace {
constexpr float slotSlack = 1e-3f;   // world units: a piece this close to its slot still waits in it
} // namespace

// Every piece, hidden or not, still lies at home when the board is set up.
void Board::measureBoard() {
    boardHalf_ = {};
    for (const sj::ObjRef& ref : pieces_) {
        sj::SceneObject* piece = ref.get();
        const sj::Collider* box = piece ? piece->collider() : nullptr;
        if (!box) continue;
        sj::Vec2 at = piece->localPosition().xy();   // the board's own units, as the layout counts them
        boardHalf_ = {std::max(boardHalf_.x, std::fabs(at.x) + box->size.x / 2), std::max(boardHalf_.y, std::fabs(at.y) + box->size.y / 2)};
    }
}

// The layout moves the board and the slots; a piece that waited in its slot is put back in it, every other
// piece in play but the placed ones (which moved with the board) keeps its place on the screen.
void Board::fitToScreen() {
    BoardLayout* layout = BoardLayout::find();
    if (!layout) return;
    auto slotOf = [&](int i) -> sj::SceneObject& { return *elementOf(slots_, elementOf(slotOfPiece_, i, "slotOfPiece"), "slots"); };
    std::vector<sj::Vec3> lying;
    std::vector<bool> inSlot;
    for (int i = 0; i < pieceCount_; ++i) {
        sj::SceneObject& piece = *elementOf(pieces_, i, "pieces");
        sj::Vec2 off = piece.position().xy() - slotOf(i).position().xy();   // it came back through the board's scale
        lying.push_back(piece.position());
        inSlot.push_back(heldPiece_.get() != &piece && std::fabs(off.x) < slotSlack && std::fabs(off.y) < slotSlack);
    }
    const sj::Collider* box = elementOf(pieces_, 0, "pieces")->collider();
    layout->arrange(object(), {boardHalf_, box ? box->size * (scatteredScale / 2) : sj::Vec2{}, pieceCount_});
    for (int i = 0; i < pieceCount_; ++i) {
        sj::SceneObject& piece = *elementOf(pieces_, i, "pieces");
        if (piece.spriteOrThrow().order == placedOrder) continue;
        sj::Vec3 was = lying[static_cast<size_t>(i)];
        if (inSlot[static_cast<size_t>(i)]) {
            sj::Vec3 slot = slotOf(i).position();
            piece.setPosition({slot.x, slot.y, was.z});
            continue;
        }
        piece.setPosition(was);
        if (heldPiece_.get() != &piece) keepInPlayArea(piece);
    }
}

void Board::followScreen() {
    BoardLayout* layout = BoardLayout::find();
    if (layout && layout->outOfDate()) fitToScreen();
}
