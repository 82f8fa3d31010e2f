// The star-puzzle board: one copy of the cell per piece, row by row from the cell's own place, each
// showing its piece when the piece's mark is stored.
#include "pictures/StarPuzzleBoard.h"
#include "common/names.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "platform/world.h"

void StarPuzzleBoard::start() {
    sj::Vec3 origin = cell->localPosition();
    for (int row = 0; row < counts::starPuzzleRows; ++row) {
        for (int column = 0; column < counts::starPuzzleColumns; ++column) {
            int piece = row * counts::starPuzzleColumns + column;
            sj::SceneObject& copy = engine().world().clone(*cell, object().position(), object().rotation());
            copy.setParent(nullptr);
            copy.spriteOrThrow().image = cellLook(piece).image;
            copy.setPosition({origin.x + column / columnsPerUnit, origin.y - row / rowsPerUnit, 0});
        }
    }
    cell->spriteOrThrow().enabled = false;
}

// A won piece missing from the scene's list shows the locked look rather than nothing.
const sj::SpriteRef& StarPuzzleBoard::cellLook(int piece) const {
    if (!prefs().has(keys::starPiece(piece))) return lockedCell;
    if (static_cast<size_t>(piece) < pieceImages.size()) return pieceImages[piece];
    log("puzel: no picture for star-puzzle piece " + std::to_string(piece) + "; it shows the locked look");
    return lockedCell;
}

void StarPuzzleBoard::reflect(sj::ClassBuilder<StarPuzzleBoard>& reg) {
    reg.field("cell", &StarPuzzleBoard::cell).field("pieceImages", &StarPuzzleBoard::pieceImages)
        .field("lockedCell", &StarPuzzleBoard::lockedCell);
}

SJ_REGISTER(StarPuzzleBoard)
