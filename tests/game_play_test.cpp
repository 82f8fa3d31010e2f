// Playing a board the way a child does: correct and wrong drops, placed pieces, the buttons while a piece
// is held, completion at both levels, the automatic next picture, and whole scripted games.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include "pictures/PictureBrowser.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "puzzle/Board.h"
#include "support/board_template.h"
#include "support/game.h"

using sj::test::Game;

namespace {
// Asked afresh on each call, since a new picture replaces the board and a kept reference would
// belong to the old one.
Board& board() { return Board::current(); }

std::string pieceName(int k) { return "piece" + std::to_string(k); }
std::string targetName(int k) { return "trig" + std::to_string(k); }

// Both ends count and the drops go in rising order, so 0 to 3 leaves the board one piece short and
// 0 to 4 finishes it.
void dropOnOwnTargets(Game& game, int from, int to) {
    for (int k = from; k <= to; ++k) game.drag(pieceName(k), targetName(k));
}

// Gives the pixel where the object lies at this moment. A piece moves once it is dragged, so ask
// again when its new place is needed.
sj::Vec2 screenOf(Game& game, const std::string& name) {
    return game.engine().view().worldToScreen(game.get(name).position().xy());
}

std::string at(sj::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// Press on a piece, glide the pointer through the given screen points, then let go.
void pressGlideRelease(Game& game, sj::Vec2 start, const std::vector<sj::Vec2>& through) {
    game.run("press " + at(start));
    sj::Vec2 from = start;
    for (sj::Vec2 to : through) {
        // Twenty even steps, the last with a fraction of 1, so the pointer ends on the point
        // itself: from x 100 to 300 it passes 110, 120 and so on up to 300.
        for (int i = 1; i <= 20; ++i) game.run("move " + at(from + (to - from) * (i / 20.0f)));
        // A held piece trails the finger, so this rest lets it catch up before the next leg or the
        // release.
        game.frames(10);
        from = to;
    }
    // The command carries no point, so the lift happens where the last move left the pointer.
    game.run("release");
}

// Compares the axes separately, so the tolerance is a small square around the point and not a
// circle.
bool near(sj::Vec2 a, sj::Vec2 b, float eps = 1e-4f) { return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps; }
} // namespace

TEST(GamePlay, ACorrectDropPutsThePieceHomeWithTheOkEffect) {
    Game game({.scene = "gra", .seed = 5});
    game.frames(1);
    sj::SceneObject& piece = game.get("piece2");
    // Worked out from the template before the drag, so the expected spot does not depend on where
    // the piece ends up. The board's y scale serves both axes, which holds as long as the board is
    // scaled evenly.
    sj::Vec2 home = board().object().position().xy() + sj::test::templateHome(0, 2) * board().object().lossyScale().y;
    game.drag("piece2", "trig2");
    EXPECT_TRUE(near(piece.position().xy(), home));
    EXPECT_EQ(piece.localScale(), (sj::Vec3{1, 1, 0}));
    // A placed piece has order 3, one below the 4 of a loose piece, so pieces still to be placed
    // are drawn over it.
    EXPECT_EQ(piece.sprite()->order, 3);
    EXPECT_FALSE(piece.collider()->enabled);
    EXPECT_EQ(board().placedCount(), 1);
    EXPECT_FALSE(board().heldPiece());
    ASSERT_TRUE(game.get("Fx_OK").activeInHierarchy());
    EXPECT_TRUE(near(game.get("Fx_OK").position().xy(), home));
    EXPECT_EQ(game.get("snd_oneOK").audio()->playCount, 1);

    // The placed piece cannot be taken again: a drag from its spot leaves it home, and the press hides Fx_OK.
    pressGlideRelease(game, screenOf(game, "piece2"), {game.engine().view().worldToScreen({5, -3})});
    EXPECT_TRUE(near(piece.position().xy(), home));
    EXPECT_EQ(board().placedCount(), 1);
    EXPECT_FALSE(game.get("Fx_OK").activeInHierarchy());
}

TEST(GamePlay, WrongDropsLeaveThePieceLooseAndItCanBeTakenAgain) {
    struct Case {
        const char* what;
        std::function<void(Game&)> drop;
    };
    const std::vector<Case> cases = {
        {"onto another number's target", [](Game& g) { g.drag("piece0", "trig3"); }},
        {"over its own target and back out",
         [](Game& g) {
             // Read before the press, while the piece still lies on its slot.
             sj::Vec2 start = screenOf(g, "piece0");
             // The path crosses the right target and ends beyond it at (0, -1), so a drop that
             // counted on the way, and not at the release, would show up here as a placed piece.
             pressGlideRelease(g, start, {screenOf(g, "trig0"), g.engine().view().worldToScreen({0.0f, -1.0f})});
         }},
        {"pressed and let go where it lies", [](Game& g) { g.tap("piece0"); }},
    };
    for (const Case& c : cases) {
        // A new game with the same seed for each case, so the piece starts from the same slot and
        // nothing is left over from the case before.
        Game game({.scene = "gra", .seed = 8});
        game.frames(1);
        sj::SceneObject& piece = game.get("piece0");
        c.drop(game);
        EXPECT_EQ(piece.sprite()->order, 4) << c.what;
        // A loose piece is shrunk to 0.66, while a placed one has scale 1.
        EXPECT_FLOAT_EQ(piece.localScale().x, 0.66f) << c.what;
        EXPECT_TRUE(piece.collider()->enabled) << c.what;
        EXPECT_EQ(board().placedCount(), 0) << c.what;
        // The case that passes over the target is the one that would reveal a mark left behind on
        // the way.
        EXPECT_FALSE(board().heldPieceOnTarget()) << c.what;
        EXPECT_FALSE(board().heldPiece()) << c.what;
        EXPECT_EQ(game.get("snd_oneOK").audio()->playCount, 0) << c.what;
        // The flags above could look right on a piece that no longer responds, so a real drag to
        // its own target proves that it can still be taken.
        game.drag("piece0", "trig0");
        EXPECT_EQ(board().placedCount(), 1) << c.what << ": the loose piece could not be placed afterwards";
        EXPECT_EQ(piece.sprite()->order, 3) << c.what;
    }
}

TEST(GamePlay, ALooseDropStaysWhereItWasLetGo) {
    Game game({.scene = "gra", .seed = 8});
    game.frames(1);
    sj::Vec2 spot{-1.0f, -1.0f};
    pressGlideRelease(game, screenOf(game, "piece1"), {game.engine().view().worldToScreen(spot)});
    // Measured in world units. The rest at the end of the glide gives the trailing piece time to
    // come this close to the finger.
    EXPECT_LT((game.get("piece1").position().xy() - spot).length(), 0.05f);
}

// One mode of play with the buttons that a held piece must switch off and those it must leave on.
// Both lists speak of the control's enabled flag, not of interactable.
struct HeldCase {
    bool automatic;
    std::vector<std::string> offWhileHeld;
    std::vector<std::string> onWhileHeld;
};

class GameHeldButtons : public ::testing::TestWithParam<HeldCase> {};

TEST_P(GameHeldButtons, ButtonsIgnorePressesWhileAPieceIsHeld) {
    const HeldCase& c = GetParam();
    std::vector<std::pair<std::string, int32_t>> prefs;
    // Without this entry the game starts in manual mode.
    if (c.automatic) prefs.emplace_back("autoZapisPuzzle110", 1);
    Game game({.scene = "gra", .prefs = prefs});
    game.frames(2);
    // Automatic mode makes these three uninteractable from the start. That is a separate flag from
    // enabled, which the rest of the test follows.
    for (const char* b : {"btnBack", "btnRandom", "btnNext"})
        EXPECT_EQ(game.get(b).control()->interactable, !c.automatic) << b;
    // The press is left without a release, so the piece stays in the hand during the checks below.
    game.run("press " + at(screenOf(game, "piece3")));
    game.frames(3);
    for (const std::string& b : c.offWhileHeld) EXPECT_FALSE(game.get(b).control()->enabled) << b << " while held";
    for (const std::string& b : c.onWhileHeld) EXPECT_TRUE(game.get(b).control()->enabled) << b << " while held";
    game.run("release");
    // All five must be enabled again in both modes, even the three that automatic mode keeps
    // uninteractable.
    for (const char* b : {"btnMenu", "btnBack", "btnRandom", "btnAlbum", "btnNext"})
        EXPECT_TRUE(game.get(b).control()->enabled) << b << " after the release";
}

// In automatic mode only the menu and album buttons can be pressed, so those are the two that a
// held piece switches off. In manual mode it is all five.
INSTANTIATE_TEST_SUITE_P(Modes, GameHeldButtons,
                         ::testing::Values(HeldCase{false, {"btnMenu", "btnBack", "btnRandom", "btnAlbum", "btnNext"}, {}},
                                           HeldCase{true, {"btnMenu", "btnAlbum"}, {"btnBack", "btnRandom", "btnNext"}}));

TEST(GamePlay, ADisabledButtonIgnoresAClickDuringADrag) {
    Game game({.scene = "gra"});
    game.frames(1);
    int before = PictureBrowser::current().picture();
    // Switches the buttons off directly, without a piece in the hand, so the test covers the click
    // alone.
    PictureBrowser::current().disableAllButtons();
    game.click("btnNext");
    EXPECT_EQ(PictureBrowser::current().picture(), before);
    PictureBrowser::current().enableAllButtons();
    game.click("btnNext");
    // The same click now works, which shows that the first one failed because of the disabled
    // button. The plain sum needs an opening picture that has another after it.
    EXPECT_EQ(PictureBrowser::current().picture(), before + 1);
}

struct FinishCase {
    int level;
    int piecesVanishing;
};

class GameCompletion : public ::testing::TestWithParam<FinishCase> {};

// Runs at both levels, and five drops are enough at each. The checks stop once after the fourth
// drop, to show that nothing is rewarded early, and go on after the fifth.
TEST_P(GameCompletion, FiveCorrectDropsFinishTheBoard) {
    const FinishCase& c = GetParam();
    Game game({.scene = "gra", .prefs = {{"lpPiecesPuzzleNew", c.level}, {"nrObrazkaPuzzleNew", 7}}, .seed = 4});
    game.frames(1);
    // Taken before the finish, so the later check looks at this same object after it has been
    // switched off.
    sj::ObjRef cien = game.find("obrazek_cien");
    dropOnOwnTargets(game, 0, 3);
    EXPECT_FALSE(game.prefs().has("puzzleNewobrazek7(Clone)"));
    EXPECT_FALSE(game.get("starsGroup").activeInHierarchy());
    game.drag("piece4", "trig4");
    EXPECT_EQ(game.prefs().getInt("puzzleNewobrazek7(Clone)"), 1);
    EXPECT_FALSE(cien->activeSelf());
    int vanished = 0;
    // Counts over ten pieces at both levels, although only five of them were dragged.
    for (int i = 0; i < 10; ++i) vanished += !board().pieces()[i]->activeInHierarchy();
    EXPECT_EQ(vanished, 10);
    EXPECT_TRUE(game.get("starsGroup").activeInHierarchy());
    EXPECT_TRUE(board().object().activeInHierarchy());
    EXPECT_TRUE(game.find("obrazek_all"));
    int effects = 0;
    for (const char* fx : {"Fx_End1", "Fx_End2", "Fx_End3"}) effects += game.get(fx).activeInHierarchy();
    EXPECT_EQ(effects, 1);
    // The effect number counts from 0 and the object names from 1, so effect 0 is Fx_End1.
    // Together with the count above, this proves that the one showing is the one drawn.
    EXPECT_TRUE(game.get("Fx_End" + std::to_string(board().endEffect() + 1)).activeInHierarchy());
    EXPECT_EQ(game.get("snd_endAll").audio()->playCount, 1);
    EXPECT_EQ(game.get("snd_brawo").audio()->playCount, 1);
    EXPECT_EQ(game.get("snd_oneOK").audio()->playCount, 5);
    // Manual mode: the finished board stays until the child moves on.
    sj::ObjRef finished = &board().object();
    // Twelve seconds is well past the nine after which automatic mode would change the picture.
    game.wait(12);
    EXPECT_TRUE(finished);
    EXPECT_EQ(PictureBrowser::current().picture(), 7);
}

INSTANTIATE_TEST_SUITE_P(Levels, GameCompletion, ::testing::Values(FinishCase{5, 10}, FinishCase{10, 10}));

TEST(GameCompletion, FinishingAgainWritesTheSameKeyAgain) {
    // The key starts at 0, so a 1 at the end can only come from a write made by this finish.
    Game game({.scene = "gra", .prefs = {{"puzzleNewobrazek0(Clone)", 0}}});
    game.frames(1);
    dropOnOwnTargets(game, 0, 4);
    EXPECT_EQ(game.prefs().getInt("puzzleNewobrazek0(Clone)"), 1);
}

TEST(GameCompletion, EachEndEffectComesUpAboutAThirdOfTheTime) {
    Game game({.scene = "gra", .seed = 21});
    game.frames(1);
    int counts[3] = {};
    for (int i = 0; i < 300; ++i) {
        // Finishing the same board over and over repeats the draw without dragging pieces. The
        // result indexes an array of three, so it must stay within 0 to 2.
        board().finish();
        ++counts[board().endEffect()];
    }
    // Each effect is expected 300 / 3 = 100 times. The standard deviation is about 8, so a margin
    // of 30 leaves room for chance yet catches a lopsided draw.
    for (int n : counts) EXPECT_NEAR(n, 100, 30);
}

TEST(GameCompletion, AnAnimalComesOutAboutOneTimeInFive) {
    Game game({.scene = "gra", .seed = 9});
    game.frames(1);
    const std::vector<std::string> animals = {"Monkey", "Cat", "Dog2", "Crow2", "Sheep"};
    int shown = 0;
    for (int i = 0; i < 500; ++i) {
        PictureBrowser::current().drawAnimal();
        int active = 0;
        // Looks at each animal's own flag, so the count does not depend on whether its parents are
        // active.
        for (const std::string& a : animals) active += game.get(a).activeSelf();
        ASSERT_LE(active, 1);
        // An animal shows exactly when the draw is 0. On other draws the one from the round before
        // must be gone again.
        EXPECT_EQ(active == 1, PictureBrowser::current().animalDraw() == 0);
        shown += active;
    }
    EXPECT_NEAR(shown, 100, 30);
}

TEST(GameAutomatic, ARandomPictureComesNineSecondsAfterTheFifthDrop) {
    Game game({.scene = "gra", .prefs = {{"autoZapisPuzzle110", 1}}, .seed = 6});
    game.frames(1);
    dropOnOwnTargets(game, 0, 4);
    // The reference turns false once its object is destroyed, so it can be tested after the board
    // has been replaced.
    sj::ObjRef finished = &board().object();
    game.wait(8.8);
    EXPECT_TRUE(finished) << "too early";
    // 8.8 + 0.4 = 9.2 seconds, so the two checks enclose the nine-second delay with 0.2 to spare
    // on either side.
    game.wait(0.4);
    EXPECT_FALSE(finished) << "no new picture after nine seconds";
    EXPECT_TRUE(Board::instance);
    EXPECT_EQ(board().placedCount(), 0);
    EXPECT_EQ(game.prefs().getInt("nrObrazkaPuzzleNew"), PictureBrowser::current().picture());
    EXPECT_FALSE(game.get("starsGroup").activeInHierarchy());
}

TEST(GameAutomatic, LeavingWithinTheNineSecondsCancelsTheNextPicture) {
    Game game({.scene = "gra", .prefs = {{"autoZapisPuzzle110", 1}, {"nrObrazkaPuzzleNew", 3}}, .seed = 6});
    game.frames(1);
    dropOnOwnTargets(game, 0, 4);
    game.wait(2);
    EXPECT_TRUE(game.get("btnMenu").control()->enabled);
    game.click("btnMenu");
    // Two seconds before leaving and ten after make twelve, so a change still pending would have
    // come by now and overwritten picture 3.
    game.wait(10);
    EXPECT_EQ(game.engine().world().countActive("Board"), 0);
    EXPECT_EQ(game.prefs().getInt("nrObrazkaPuzzleNew"), 3);
}

namespace {
// Runs the game binary on a script of tests/scripts and returns the prefs it dumped.
nlohmann::json playScript(const std::string& script, const std::string& extraArgs) {
    // Holds both the saved data and the dump, which keeps the run apart from the player's own
    // prefs.
    sj::test::TempDir dir;
    std::filesystem::path scripts = SJ_TEST_SCRIPTS;
    std::filesystem::path dump = dir.path() / "prefs.json";
    // The data path is joined to its neighbours as a string literal, so the macro must expand to
    // one. The extra arguments go last, exactly as given.
    sj::test::GameRun run = sj::test::runGameBinary("--headless --scene gra --seed 3 --assets " SJ_DATA_DIR " --data-dir " +
                                                    dir.path().string() + " --script " + (scripts / script).string() +
                                                    " --dump-prefs " + dump.string() + " " + extraArgs);
    // An EXPECT, because the fatal ASSERT forms cannot be used in a function that returns a value.
    EXPECT_EQ(run.code, 0) << run.out;
    std::ifstream in(dump);
    // Without a dump the result is a JSON null, which the caller's is_object check reports, where
    // parsing would have thrown.
    if (!in) return nullptr;
    return nlohmann::json::parse(in);
}
} // namespace

TEST(GameScripted, AChildFinishesPictureZeroAtBothLevels) {
    for (const char* level : {"", "--pref lpPiecesPuzzleNew=10"}) {
        nlohmann::json prefs = playScript("play-picture0.txt", level);
        ASSERT_TRUE(prefs.is_object()) << level;
        EXPECT_EQ(prefs.value("puzzleNewobrazek0(Clone)", 0), 1) << level;
        // The fallback is -1 because 0 is the expected picture, so a missing key still fails.
        EXPECT_EQ(prefs.value("nrObrazkaPuzzleNew", -1), 0) << level;
    }
}
