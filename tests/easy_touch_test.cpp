// Easy touch, for a child who cannot hold a drag yet: a tap on a loose piece picks it up, the next tap on its
// outline puts it home; a tap anywhere else sets it down loose there. Off, taps place nothing, as before.
#include <gtest/gtest.h>
#include <string>
#include "common/names.h"
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "platform/view.h"
#include "platform/world.h"
#include "puzzle/Board.h"
#include "support/game.h"

using sj::test::Game;

namespace {

// Asks for the current board on every call, so no test keeps a board reference across a scene
// change.
Board& board() { return Board::current(); }
std::string piece(int k) { return "piece" + std::to_string(k); }
std::string target(int k) { return "trig" + std::to_string(k); }

// Builds the game scene with a fixed seed, so each run starts alike. The easy touch key is written
// only when the option is on: off means the key is absent, not stored as zero, which is also how
// the options switch leaves it.
Game easyGame(bool easy, int level = counts::babyLevel) {
    std::vector<std::pair<std::string, int32_t>> prefs{{std::string(keys::privacyHidden), 1}, {std::string(keys::level), level}};
    if (easy) prefs.emplace_back(std::string(keys::easyTouch), 1);
    return Game({.scene = "gra", .prefs = prefs, .seed = 5});
}

} // namespace

class EasyTouchLevels : public ::testing::TestWithParam<int> {};

// Each pass is one full pick and place: the tap on the piece must leave it waiting before the
// outline is tapped, or the second tap would prove nothing, hence the ASSERT. The finished key is
// taken from the board before the first placement and looked up in the stored prefs after the
// last.
TEST_P(EasyTouchLevels, FiveTapPairsFinishTheBoardAndWriteItsMark) {
    Game game = easyGame(true, GetParam());
    game.frames(2);
    std::string mark = board().finishedKey();
    for (int k = 0; k < counts::piecesToFinish; ++k) {
        game.tap(piece(k));
        ASSERT_TRUE(board().pieceWaitsForTap()) << piece(k);
        game.tap(target(k));
        EXPECT_FALSE(board().pieceWaitsForTap());
        EXPECT_EQ(board().placedCount(), k + 1) << "a tap on the outline of " << piece(k) << " puts it home";
        // The last placement is left out: it finishes the board, and the checks after the loop
        // look for the whole picture instead of the sparkle.
        if (k + 1 < counts::piecesToFinish) {
            EXPECT_TRUE(game.get("Fx_OK").activeSelf()) << "the sparkle of a correct drop";
        }
    }
    EXPECT_TRUE(game.prefs().has(mark));
    EXPECT_TRUE(game.get("obrazek_all").activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Levels, EasyTouchLevels, testing::Values(counts::babyLevel, counts::kidLevel));

// The counterpart of the test above with the option off. Besides placing nothing, the taps must
// not leave a piece in hand.
TEST(EasyTouch, OffTheSameTapsPlaceNothing) {
    Game game = easyGame(false);
    game.frames(2);
    for (int k = 0; k < counts::piecesToFinish; ++k) {
        game.tap(piece(k));
        game.tap(target(k));
    }
    EXPECT_EQ(board().placedCount(), 0);
    EXPECT_FALSE(board().heldPiece());
}

// Follows one piece through a pick, a wait of 30 frames and a tap on an empty spot. The reference
// to the piece stays in use throughout, because setting it down changes the same object.
TEST(EasyTouch, APickedPieceWaitsBigWithTheButtonsOffAndATapElsewhereSetsItDownLooseThere) {
    Game game = easyGame(true);
    game.frames(2);
    game.tap(piece(2));
    sj::SceneObject& p = game.get(piece(2));
    EXPECT_EQ(p.localScale().x, 1.0f) << "it grows to full size";
    EXPECT_EQ(p.sprite()->color, sj::Color{}) << "it keeps its own colours";
    sj::SceneObject* glow = game.find("pickedGlow");
    ASSERT_TRUE(glow) << "and glows";
    EXPECT_EQ(glow->parent(), &p);
    // The glow is a child of the piece, so scales are compared with the parents' share included; a
    // larger result means the glow adds its own enlargement.
    EXPECT_GT(glow->lossyScale().x, p.lossyScale().x) << "the glow reaches past the piece";
    EXPECT_EQ(glow->sprite()->image, p.sprite()->image);
    EXPECT_LT(glow->sprite()->order, p.sprite()->order) << "the glow lies under the piece";
    EXPECT_LT(glow->sprite()->color.a, 1.0f);
    EXPECT_FALSE(game.get("btnNext").control()->enabled) << "the buttons behave as while a piece is held";
    sj::Vec2 waitsAt = p.position().xy();
    game.frames(30);
    EXPECT_LT((p.position().xy() - waitsAt).length(), 0.01f) << "it waits where it was picked, not under the finger";

    sj::Vec2 spot{0.5f, -2.0f};
    // The tap takes pixels as an "x,y" string, so the world point is converted first. Cutting to
    // whole pixels loses a fraction of one, which is why the landing check below allows 0.05
    // units.
    sj::Vec2 px = game.engine().view().worldToScreen(spot);
    game.tap(std::to_string(int(px.x)) + "," + std::to_string(int(px.y)));
    EXPECT_FALSE(board().heldPiece());
    EXPECT_EQ(board().placedCount(), 0);
    EXPECT_EQ(p.localScale().x, 0.66f) << "set down loose, as a wrong drop";
    EXPECT_EQ(p.sprite()->color, sj::Color{});
    EXPECT_LT((p.position().xy() - spot).length(), 0.05f) << "right where the tap was";
    EXPECT_TRUE(game.get("btnNext").control()->enabled);
    // A destroyed object is still found by name until its frame ends, so the glow is looked up one
    // frame later.
    game.frames(1);
    EXPECT_FALSE(game.find("pickedGlow")) << "the glow goes when the piece is set down";
}

// With the option on, a drag must still place the piece in one gesture and must not leave it
// picked, waiting for a tap.
TEST(EasyTouch, DraggingStillPlacesAPiece) {
    Game game = easyGame(true);
    game.frames(2);
    game.drag(piece(1), target(1), 0.6);
    EXPECT_EQ(board().placedCount(), 1);
    EXPECT_FALSE(board().pieceWaitsForTap());
}

// Three clicks go on, off, on. The second must remove the key, and the third leaves the option
// stored for the two scene loads that follow.
TEST(EasyTouch, TheOptionsSwitchIsStoredAndShownAndTheBoardReadsIt) {
    Game game({.scene = "opcje", .prefs = {{std::string(keys::privacyHidden), 1}}});
    game.frames(2);
    ASSERT_FALSE(game.get("toggleEasyTouch").control()->isOn) << "off by default";
    game.click("toggleEasyTouch");
    EXPECT_TRUE(game.prefs().has(keys::easyTouch));
    game.click("toggleEasyTouch");
    EXPECT_FALSE(game.prefs().has(keys::easyTouch));
    game.click("toggleEasyTouch");
    // Opening the same scene again builds a new toggle, so its state can only come from the prefs.
    // The load happens at the end of a frame, so frames run before anything is read.
    game.engine().world().loadScene("opcje");
    game.frames(2);
    EXPECT_TRUE(game.get("toggleEasyTouch").control()->isOn) << "the stored switch shows when the options open again";
    game.engine().world().loadScene("gra");
    game.frames(2);
    EXPECT_TRUE(board().easyTouch());
}
