// A board in progress is not lost to one stray tap: leaving the game scene, or quitting and starting again,
// brings the same picture back with its placed pieces home; a finished, skipped or restarted board starts fresh,
// and a damaged stored value is ignored.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include "platform/log.h"
#include "puzzle/Board.h"
#include "support/game.h"

using sj::test::Game;
using sj::test::TempDir;

namespace {
// Progress is kept under one key, whichever picture it belongs to; the last test stores picture
// 1's value here while picture 0 is shown.
const std::string progressKey = "boardInProgressPuzzle110";

std::string piece(int k) { return "piece" + std::to_string(k); }
std::string target(int k) { return "trig" + std::to_string(k); }

// The assertion ends only this helper, not the test that called it: gtest's ASSERT returns from
// the function it stands in. A caller goes on with fewer pieces home and fails again later.
void placeThree(Game& game) {
    for (int k = 0; k < 3; ++k) game.drag(piece(k), target(k));
    ASSERT_EQ(Board::current().placedCount(), 3);
}

// Goes out through the menu and back in by the play button, so the board the caller had is gone;
// fetch Board::current() again afterwards.
void homeAndPlay(Game& game) {
    game.click("btnMenu");
    game.frames(2);
    ASSERT_EQ(game.engine().world().activeSceneName(), "menu");
    game.click("btnPlay");
    game.frames(2);
    ASSERT_EQ(game.engine().world().activeSceneName(), "gra");
}

// Pieces 0 to 2 lie home and cannot be taken; 3 and 4 are loose; two more drops finish the board.
void expectThreeHomeAndFinish(Game& game, const std::string& what) {
    Board& board = Board::current();
    EXPECT_EQ(board.placedCount(), 3) << what;
    for (int k = 0; k < 5; ++k) {
        sj::SceneObject& p = game.get(piece(k));
        bool home = (p.position().xy() - game.get(target(k)).position().xy()).length() < 1e-3f;
        EXPECT_EQ(home, k < 3) << what << ": piece " << k;
        // A piece at home has its collider off, which is what keeps it from being dragged away
        // again; loose pieces keep theirs.
        EXPECT_EQ(p.collider()->enabled, k >= 3) << what << ": piece " << k;
    }
    std::string finished = board.finishedKey();
    game.drag(piece(3), target(3));
    EXPECT_FALSE(game.prefs().has(finished)) << what << ": four pieces finished the board";
    game.drag(piece(4), target(4));
    EXPECT_TRUE(game.prefs().has(finished)) << what;
    EXPECT_FALSE(game.prefs().has(progressKey)) << what << ": the finished board is still kept";
}
} // namespace

TEST(BoardResume, PlacedPiecesComeBackAfterLeavingTheScene) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int32_t>> prefs;
    };
    // The kid level scatters ten pieces, yet the shared helper expects pieces 0 to 4 alone to
    // finish the board at both levels.
    for (const Case& c : {Case{"baby level", {{"PrivasyShow", 1}}}, Case{"kid level", {{"PrivasyShow", 1}, {"lpPiecesPuzzleNew", 10}}}}) {
        Game game({.scene = "gra", .prefs = c.prefs, .seed = 4});
        game.frames(1);
        placeThree(game);
        homeAndPlay(game);
        expectThreeHomeAndFinish(game, c.what);
    }
}

TEST(BoardResume, PlacedPiecesComeBackAfterQuittingAndStartingAgain) {
    TempDir dir;
    std::filesystem::path store = dir.path() / "prefs";
    {
        // The inner block ends the first game before the second opens the same file. The second
        // uses another seed, so pieces found at home come from the store and not from a repeated
        // scatter.
        Game game({.scene = "gra", .seed = 4, .storeFile = store});
        game.frames(1);
        placeThree(game);
    }
    Game again({.scene = "gra", .seed = 9, .storeFile = store});
    again.frames(1);
    expectThreeHomeAndFinish(again, "after a restart");
}

TEST(BoardResume, AFinishedSkippedOrRestartedBoardStartsFresh) {
    struct Case {
        const char* what;
        std::function<void(Game&)> leave;
    };
    // Each way of leaving starts with pieces 0 to 2 home. The first two end on the same picture
    // they left, so an empty board there shows the progress was dropped, not that another picture
    // is on screen.
    const std::vector<Case> cases = {
        {"finished, then shown again", [](Game& g) {
             for (int k = 3; k < 5; ++k) g.drag(piece(k), target(k));
             g.click("btnNext");
             g.frames(1);
             g.click("btnBack");
         }},
        {"skipped to the next picture and back", [](Game& g) { g.click("btnNext"); g.frames(1); g.click("btnBack"); }},
        {"restarted with the restart button", [](Game& g) { g.click("btnRestart"); }},
        {"back at the other level", [](Game& g) { g.prefs().setInt("lpPiecesPuzzleNew", 10); homeAndPlay(g); }},
    };
    for (const Case& c : cases) {
        Game game({.scene = "gra", .prefs = {{"PrivasyShow", 1}}, .seed = 4});
        game.frames(1);
        placeThree(game);
        c.leave(game);
        game.frames(2);
        EXPECT_EQ(Board::current().placedCount(), 0) << c.what;
        for (int k = 0; k < 5; ++k) EXPECT_TRUE(game.get(piece(k)).collider()->enabled) << c.what << ": piece " << k;
    }
}

TEST(BoardResume, ADamagedStoredValueIsIgnoredWithOneLogLine) {
    // 0x40000107: picture 1, baby level, pieces 0 to 2 home, which is fine but for another picture.
    const int32_t damaged[] = {0, -1, 7, 0x40000000, 0x4000001f, 0x40006e01, 0x40010001, 0x40000041, 0x7fffffff};
    for (int32_t value : damaged) {
        Game game({.scene = "gra", .prefs = {{progressKey, value}}, .seed = 4});
        game.frames(1);
        // Exactly one line per value, so the count relies on the log starting empty for each Game;
        // a line left from the value before would make it two.
        int lines = 0;
        for (const std::string& l : sj::loggedLines()) lines += l.starts_with("Stored board in progress");
        EXPECT_EQ(lines, 1) << value;
        EXPECT_EQ(Board::current().placedCount(), 0) << value;
        game.drag(piece(0), target(0));
        EXPECT_EQ(Board::current().placedCount(), 1) << value;
    }
    Game other({.scene = "gra", .prefs = {{progressKey, 0x40000107}}, .seed = 4});
    other.frames(1);
    EXPECT_EQ(Board::current().placedCount(), 0) << "progress of picture 1 put pieces home on picture 0";
    // A sound value for another picture is neither used nor erased nor logged; it stays in the
    // store for picture 1.
    EXPECT_TRUE(other.prefs().has(progressKey)) << "the other picture's progress was dropped";
    EXPECT_FALSE(sj::logContains("Stored board in progress"));
}
