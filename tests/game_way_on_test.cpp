// After a finish the child is shown the way on: without automatic mode the next button swells gently from
// five seconds after the finish until it is used; with it the next picture still comes by itself at nine
// seconds; the star that carries a star-puzzle piece glints while it falls; the next picture eases in.
#include <gtest/gtest.h>
#include <string>
#include "pictures/PictureBrowser.h"
#include "puzzle/Board.h"
#include "support/game.h"

using sj::test::Game;

namespace {
// An ASSERT that fails in here leaves only this helper; the calling test runs on.
void finishBoard(Game& game) {
    for (int k = 0; k < 5; ++k) game.drag("piece" + std::to_string(k), "trig" + std::to_string(k));
    ASSERT_EQ(Board::current().placedCount(), 5);
}

// Starts inside out, so the first value sets both ends: adding 1.0 and then 1.2 gives a width of
// 0.2. Before any value the width is -2e9, so add one before reading it.
struct Spread {
    float low = 1e9f, high = -1e9f;
    void add(float v) { low = std::min(low, v); high = std::max(high, v); }
    float width() const { return high - low; }
};

// The spread of an object's scale over the next `seconds`.
Spread scaleOver(Game& game, const std::string& name, double seconds) {
    // Samples after each frame, so the scale before the first one is not in the spread. The object
    // is held by reference and must live through the whole span.
    Spread s;
    sj::SceneObject& o = game.get(name);
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        game.frames(1);
        s.add(o.localScale().x);
    }
    return s;
}
} // namespace

TEST(WayOn, WithoutAutomaticModeTheNextButtonSwellsFromFiveSecondsAfterTheFinishUntilUsed) {
    Game game({.scene = "gra", .seed = 3});
    game.frames(1);
    // Read before the finish, as the yardstick for the bounds below.
    float rest = game.get("btnNext").localScale().x;
    finishBoard(game);
    // 4.9 s is 294 frames, six short of five seconds; the next window carries on from there to
    // about 9.9 s.
    EXPECT_LT(scaleOver(game, "btnNext", 4.9).width(), 1e-6f) << "the button swelled before five seconds";
    Spread after = scaleOver(game, "btnNext", 5.0);
    EXPECT_GT(after.width(), 0.05f * rest) << "the button did not swell after the finish";
    EXPECT_GE(after.low, rest - 1e-6f) << "it only grows from its own size";
    EXPECT_LE(after.high, rest * 1.2f) << "gently";
    EXPECT_TRUE(PictureBrowser::current().invitingNext());

    int before = PictureBrowser::current().picture();
    game.click("btnNext");
    EXPECT_EQ(PictureBrowser::current().picture(), before + 1);
    EXPECT_FALSE(PictureBrowser::current().invitingNext());
    // Compared exactly: the click has to bring back the very size read at the start, not one close
    // to it.
    EXPECT_EQ(game.get("btnNext").localScale().x, rest) << "the button is back at its own size";
    EXPECT_LT(scaleOver(game, "btnNext", 3).width(), 1e-6f) << "and stays there";
}

TEST(WayOn, WithAutomaticModeTheNextPictureStillComesAtNineSeconds) {
    Game game({.scene = "gra", .prefs = {{"autoZapisPuzzle110", 1}}, .seed = 3});
    game.frames(1);
    finishBoard(game);
    // Kept to compare identity: a new picture means another board in Board::instance.
    sj::ObjRef finished = Board::instance;
    // Waiting 8.9 s and then 0.2 s brackets the nine seconds, so the change has to fall between
    // 8.9 and 9.1.
    game.wait(8.9);
    EXPECT_EQ(Board::instance, finished) << "the next picture came before nine seconds";
    // Five seconds are long past, yet in automatic mode the button does not invite.
    EXPECT_FALSE(PictureBrowser::current().invitingNext());
    game.wait(0.2);
    EXPECT_FALSE(Board::instance == finished) << "no next picture at nine seconds";
}

TEST(WayOn, TheStarPuzzleStarGlintsWhileItFalls) {
    Game game({.scene = "gra", .seed = 4});
    game.frames(1);
    finishBoard(game);
    // The two measurements follow each other: the piece's star in the first two seconds, the plain
    // one in the next two.
    EXPECT_GT(scaleOver(game, "starPuzel", 2).width(), 0.05f * game.get("starPuzel").localScale().x);
    EXPECT_LT(scaleOver(game, "stars", 2).width(), 1e-6f) << "a plain star does not glint";
}

TEST(WayOn, TheNextPictureIsThereAtOnceAndItsLookEasesInWithinFourTenthsOfASecond) {
    struct Case {
        const char* what;
        const char* button;
    };
    for (const Case& c : {Case{"next", "btnNext"}, Case{"back", "btnBack"}, Case{"random", "btnRandom"}}) {
        Game game({.scene = "gra", .seed = 3});
        game.frames(1);
        EXPECT_EQ(game.get("piece0").sprite()->color.a, 1.0f) << "the first picture of the scene is shown at once";
        sj::ObjRef before = Board::instance;
        game.click(c.button);
        ASSERT_FALSE(Board::instance == before) << c.what << ": the board did not change in the frame of the click";
        // The shadow is taken by its place as first child; the name check stops the case if that
        // order changes.
        sj::SceneObject& shadow = *Board::current().object().children().front();
        ASSERT_EQ(shadow.name(), "obrazek_cien");
        // Looked up again after the click, since piece0 now belongs to the new board.
        float first = game.get("piece0").sprite()->color.a;
        EXPECT_LT(first, 0.5f) << c.what;
        EXPECT_LT(shadow.sprite()->color.a, 0.5f) << c.what;
        float last = first;
        for (int frame = 0; frame < 24; ++frame) {   // 0.4 s
            game.frames(1);
            float a = game.get("piece0").sprite()->color.a;
            // Equal is allowed, as the fade may be complete before the 24th frame.
            EXPECT_GE(a, last) << c.what << ": it fades in, never out";
            last = a;
        }
        EXPECT_EQ(last, 1.0f) << c.what;
        EXPECT_EQ(shadow.sprite()->color.a, 1.0f) << c.what;
    }
}
