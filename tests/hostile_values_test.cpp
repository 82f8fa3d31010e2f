// Damaged or edited stores: every number the game reads, at the extremes and just outside its range, must
// leave the game playable with the safe value (picture 0, five pieces) and counters that never overflow.
#include <gtest/gtest.h>
#include <climits>
#include "puzzle/Board.h"
#include "support/random_player.h"

using namespace sj;
using namespace sj::test;

namespace {
const char* const numberKeys[] = {"nrObrazkaPuzzleNew", "lpPiecesPuzzleNew", "nrAdsActivated", "lpUruchomienPuzzle110"};
const int32_t hostile[] = {INT_MIN, -1, 0, 11, 110, INT_MAX};
} // namespace

TEST(HostileStore, EveryNumberKeyAtEveryExtremeLeavesTheGamePlayable) {
    for (const char* key : numberKeys) {
        for (int32_t value : hostile) {
            SCOPED_TRACE(std::string(key) + " = " + std::to_string(value));
            Game game({.scene = "intro", .prefs = {{"PrivasyShow", 1}, {key, value}}});
            game.wait(3.5);
            ASSERT_EQ(game.engine().world().activeSceneName(), "menu");
            if (game.find("panelOcena")) game.click("btnRateNo");
            game.click("btnPlay");
            game.frames(2);
            ASSERT_EQ(game.engine().world().activeSceneName(), "gra");
            Board& board = Board::current();
            int picture = game.prefs().getInt("nrObrazkaPuzzleNew");
            EXPECT_TRUE(picture >= 0 && picture <= 109) << "picture " << picture;
            if (std::string(key) == "nrObrazkaPuzzleNew" && (value < 0 || value > 109)) {
                EXPECT_EQ(picture, 0);
            }
            EXPECT_EQ(board.pieceCount(), std::string(key) == "lpPiecesPuzzleNew" && value == 10 ? 10 : 5);
            game.drag("piece0", "trig0");
            EXPECT_EQ(board.placedCount(), 1) << "a piece can still be placed";
            game.click("btnAlbum");            // through the loading screen, where the ad schedule counts
            game.wait(4.5);
            EXPECT_EQ(game.engine().world().activeSceneName(), "album");
            for (auto& [k, v] : game.prefs().all()) {
                if (k == key) continue;    // the planted value itself may stay as it was
                EXPECT_TRUE(RandomPlayer::checkKey(k, v).empty()) << RandomPlayer::checkKey(k, v);
            }
            if (std::string(key) == "nrAdsActivated" || std::string(key) == "lpUruchomienPuzzle110") {
                EXPECT_GE(game.prefs().getInt(key), 1) << "the counter keeps counting from a sane value";
            }
        }
    }
}
