// The board in progress kept across scene changes and restarts: every correct drop short of the finish stores
// which target pieces are home; a board of the same picture at the same level puts them home again.
#include "puzzle/Board.h"
#include "common/names.h"
#include "platform/store.h"
#include "puzzle/BoardProgress.h"

void Board::resume(int picture) {
    picture_ = picture;
    if (!prefs().has(keys::boardInProgress)) return;
    int32_t stored = prefs().getInt(keys::boardInProgress);
    std::optional<BoardProgress> saved = BoardProgress::decode(stored);
    if (!saved) {
        log("Stored board in progress " + std::to_string(stored) + " is damaged: it is ignored");
        forgetProgress();
        return;
    }
    if (saved->picture != picture || saved->level != pieceCount_) return;
    for (int k = 0; k < counts::piecesToFinish; ++k)
        if (saved->placed & 1u << k) putHome(*elementOf(pieces_, k, "pieces"), k);
}

void Board::saveProgress() {
    if (picture_ < 0) return;
    prefs().setInt(keys::boardInProgress, BoardProgress{picture_, pieceCount_, placed_}.encode());
}

// Only a picture's board keeps progress, so a photo's board, finished or left, leaves a picture's alone.
void Board::forgetProgress() {
    if (picture_ >= 0) prefs().deleteKey(keys::boardInProgress);
}
