// The board on the screen: the game scene's layout places it, its slots and the preview for the play area at
// set-up and again whenever the play area changes (a resize, a turned phone); the pieces waiting in their
// slots go with the slots, loose ones stay where they lie, inside the play area.
#include <algorithm>
#include <cmath>
#include "common/PlayArea.h"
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

void Board::fitToScreen() {
    BoardLayout* layout = BoardLayout::find();
    if (!layout) return;
    std::vector<sj::Vec3> lying;
    std::vector<bool> inSlot;
    for (int i = 0; i < pieceCount_; ++i) {
        sj::SceneObject& piece = *elementOf(pieces_, i, "pieces");
        sj::Vec3 slot = elementOf(slots_, elementOf(slotOfPiece_, i, "slotOfPiece"), "slots")->position();
        lying.push_back(piece.position());
        sj::Vec2 off = piece.position().xy() - slot.xy();   // a piece's place comes back through the board's scale
        inSlot.push_back(heldPiece_.get() != &piece && std::fabs(off.x) < slotSlack && std::fabs(off.y) < slotSlack);
    }
    const sj::Collider* box = elementOf(pieces_, 0, "pieces")->collider();
    sj::Vec2 waitingHalf = box ? box->size * (scatteredScale / 2) : sj::Vec2{};
    layout->arrange(object(), {boardHalf_, waitingHalf, pieceCount_});
    for (int i = 0; i < pieceCount_; ++i) {
        sj::SceneObject& piece = *elementOf(pieces_, i, "pieces");
        if (piece.spriteOrThrow().order == placedOrder) continue;   // at home on the board, which moved with it
        if (inSlot[static_cast<size_t>(i)]) {
            sj::Vec3 slot = slots_[static_cast<size_t>(slotOfPiece_[static_cast<size_t>(i)])]->position();
            piece.setPosition({slot.x, slot.y, lying[static_cast<size_t>(i)].z});
            continue;
        }
        piece.setPosition(lying[static_cast<size_t>(i)]);
        if (heldPiece_.get() != &piece) keepInPlayArea(piece);
    }
}

void Board::followScreen() {
    BoardLayout* layout = BoardLayout::find();
    if (layout && layout->outOfDate()) fitToScreen();
}
