// Walking animals: the loading-screen walk and the slow walk keep their pace, end on their target, stay put
// when already there and walk again on a new activation; the step look flips, changes frames and bobs.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <set>
#include "platform/tweens.h"
#include "support/game.h"

namespace {

using sj::test::Game;

// Calling this in each test gives it a newly built Game, so an animal moved or hidden in one test
// does not carry over into another.
Game walkScene() { return Game({.scene = "decor_walk", .assets = Game::testData()}); }

// One expected walk along x, used both for the test scene and for the real scenes. `seconds` must
// not be 0, because xAt divides by it.
struct Walk {
    const char* name;
    float fromX, toX, delay, seconds;
    // Where the walk should be after `t` seconds of game time: linear, after the delay.
    float xAt(double t) const {
        // The clamp holds the start during the delay and the target afterwards. For the walker at
        // t = 4.1, (4.1 - 0.1) / 8 gives k = 0.5, so x = 12 - 24 * 0.5 = 0.
        double k = std::clamp((t - delay) / seconds, 0.0, 1.0);
        return static_cast<float>(fromX + (toX - fromX) * k);
    }
};

// These numbers must match the scene data. In the two Home rows fromX equals toX, so xAt is
// constant and any movement at all fails the pace check.
const Walk walks[] = {
    {"walker", 12, -12, 0.1f, 8.0f},       // animalWalk: 3 units per second after 0.1 s
    {"loader", -14, 14, 0.0f, 2.5f},       // animalLoading: 11.2 units per second at once
    {"walkerHome", -12, -12, 0.1f, 8.0f},  // already at its target
    {"loaderHome", 14, 14, 0.0f, 2.5f},
};

TEST(DecorWalk, EachWalkKeepsItsPaceAndEndsOnItsTarget) {
    Game game = walkScene();
    std::vector<sj::Vec3> starts;
    // Filled in the order of `walks`, because the loop below uses one index for both.
    for (const Walk& w : walks) starts.push_back(game.get(w.name).position());
    // Nine seconds outlast the longest walk, 0.1 + 8.0 s, so the exact check after the loop sees
    // every walk finished.
    const int frames = 9 * 60;
    for (int n = 1; n <= frames; ++n) {
        game.frames(1);
        // Worked out from the frame number rather than summed, so rounding errors do not build up
        // over 540 frames.
        double t = n / 60.0;
        for (size_t i = 0; i < std::size(walks); ++i) {
            sj::Vec3 p = game.get(walks[i].name).position();
            // The tolerance is far below one frame's step (0.05 units for the walker, about 0.19
            // for the loader), so a walk running a single frame early or late fails.
            ASSERT_NEAR(p.x, walks[i].xAt(t), 2e-3) << walks[i].name << " at " << t << " s";
            ASSERT_EQ(p.y, starts[i].y) << walks[i].name;
            ASSERT_EQ(p.z, starts[i].z) << walks[i].name;
        }
    }
    for (const Walk& w : walks) EXPECT_EQ(game.get(w.name).position().x, w.toX) << w.name;
}

// The real scenes' walkers keep the same pace from wherever their scene puts them.
TEST(DecorWalk, TheLoadingAndMenuWalkersCrossTheirScreens) {
    struct SceneWalk { const char* scene; Walk walk; };
    const SceneWalk cases[] = {
        {"loading", {"loadingWalker", -14, 14, 0.0f, 2.5f}},
        {"menu", {"menuWalker", 0, -12, 0.1f, 8.0f}},
    };
    for (const SceneWalk& c : cases) {
        Game game({.scene = c.scene, .prefs = {{"PrivasyShow", 1}}});
        // A copy, because the table is const and fromX may be filled in below.
        Walk w = c.walk;
        sj::SceneObject& animal = game.get(w.name);
        // A fromX of 0 in the table means "start wherever the scene puts it"; only the menu row
        // uses this.
        if (w.fromX == 0) w.fromX = animal.position().x;
        ASSERT_EQ(animal.position().x, w.fromX) << c.scene;
        ASSERT_TRUE(animal.sprite() && animal.sprite()->enabled && animal.activeInHierarchy()) << c.scene << ": it can be seen";
        int framesOnScreen = 0;
        // 150 frames for loading and 486 for the menu, so the loop stops just as the walk should
        // arrive.
        for (int n = 1; n <= static_cast<int>((w.delay + w.seconds) * 60); ++n) {
            game.frames(1);
            ASSERT_NEAR(animal.position().x, w.xAt(n / 60.0), 2e-3) << c.scene << " at frame " << n;
            sj::Vec2 px = game.engine().view().worldToScreen(animal.position().xy());
            sj::Vec2 screen = game.engine().view().screenSize();
            // The whole condition is added as 0 or 1, counting the frames in which the animal's
            // position lies strictly inside the screen.
            framesOnScreen += px.x > 0 && px.x < screen.x && px.y > 0 && px.y < screen.y;
        }
        EXPECT_EQ(animal.position().x, w.toX) << c.scene;
        EXPECT_GT(framesOnScreen, 30) << c.scene << ": the walk crosses the screen";
    }
}

TEST(DecorWalk, SlowWalkIsAtItsTargetAfterEightPointOneSeconds) {
    Game game = walkScene();
    game.wait(0.1);
    EXPECT_EQ(game.get("walker").position().x, 12.0f) << "it waits a tenth of a second first";
    game.wait(4.0);
    EXPECT_NEAR(game.get("walker").position().x, 0.0f, 1e-3);
    game.wait(4.0);
    EXPECT_EQ(game.get("walker").position().x, -12.0f);
    // A tween still running on the walker would be counted here even if its x happened to be
    // right.
    EXPECT_EQ(game.engine().tweens().countOn(game.get("walker")), 0u) << "the walk does not loop";
}

TEST(DecorWalk, LoadingWalkIsAtItsTargetAfterTwoAndAHalfSeconds) {
    Game game = walkScene();
    game.wait(1.25);
    EXPECT_NEAR(game.get("loader").position().x, 0.0f, 1e-3);
    game.wait(1.25);
    EXPECT_EQ(game.get("loader").position().x, 14.0f);
    // Deliberately not a multiple of 2.5 s: a looping walk would be at -14 + 0.5 * 11.2 = -8.4 by
    // now, not back on its target.
    game.wait(3.0);
    EXPECT_EQ(game.get("loader").position().x, 14.0f);
}

TEST(DecorWalk, ANegativeTimeInTheDataIsLoggedAndTheWalkEndsAtOnce) {
    Game game = walkScene();
    // Both messages are expected before the test runs a frame of its own.
    EXPECT_TRUE(game.logged("WalkTo on rusher: seconds -2 is below 0; using 0"));
    EXPECT_TRUE(game.logged("WalkTo on rusher: delay -1 is below 0; using 0"));
    game.frames(1);
    EXPECT_EQ(game.get("rusher").position().x, 5.0f);
}

TEST(DecorWalk, ANewActivationWalksAgainFromWhereTheAnimalStands) {
    Game game = walkScene();
    game.wait(3.0);
    sj::SceneObject& loader = game.get("loader");
    ASSERT_EQ(loader.position().x, 14.0f);
    loader.setActive(false);
    // Moved while inactive, so the next activation has a new start. From -4 the 18 units still
    // take 2.5 s, which puts halfway at 5; a remembered start of -14 would give 0.
    loader.setPosition({-4, -3, 0.5f});
    game.frames(1);
    EXPECT_EQ(loader.position().x, -4.0f) << "a hidden animal does not walk";
    loader.setActive(true);
    game.wait(1.25);
    EXPECT_NEAR(loader.position().x, 5.0f, 1e-3) << "halfway from -4 to 14";
    game.wait(1.25);
    EXPECT_EQ(loader.position().x, 14.0f);
}

TEST(DecorWalk, AnimalsFaceTheWayTheyWalkAndStepThroughTheirFrames) {
    Game game = walkScene();
    sj::SceneObject& walker = game.get("walker");
    sj::SceneObject& loader = game.get("loader");
    std::set<std::string> walkerFrames;
    int frameChanges = 0;
    std::string last = walker.sprite()->image;
    // Gets past the walker's 0.1 s delay, so it is already under way when the facing checks begin.
    // The loader walks until 2.5 s, well beyond the loop's end at 1.2 s.
    game.wait(0.2);
    for (int n = 0; n < 60; ++n) {
        game.frames(1);
        EXPECT_LT(walker.localScale().x, 0) << "walking left faces left";
        EXPECT_GT(loader.localScale().x, 0) << "walking right faces right";
        walkerFrames.insert(walker.sprite()->image);
        // `last` was read before the wait, so the first pass can also count a change made during
        // it; the bounds of 4 to 6 leave room for that.
        frameChanges += walker.sprite()->image != last;
        last = walker.sprite()->image;
    }
    EXPECT_EQ(walkerFrames, (std::set<std::string>{"art/walker_0", "art/walker_1"}));
    EXPECT_GE(frameChanges, 4) << "a frame every 0.2 s makes about five changes a second";
    EXPECT_LE(frameChanges, 6);
    EXPECT_EQ(std::fabs(walker.localScale().x), 1.0f) << "turning keeps the size";
    game.wait(9.0);
    EXPECT_EQ(walker.sprite()->image, "art/walker_0") << "standing shows the first frame";
    EXPECT_EQ(loader.sprite()->image, "art/walker_0");
    EXPECT_LT(walker.localScale().x, 0) << "it keeps facing the way it went";
}

TEST(DecorWalk, ABobLiftsOnlyTheLookAndSettlesWhenTheWalkEnds) {
    Game game = walkScene();
    sj::SceneObject& hopper = game.get("hopper");
    sj::SceneObject& look = game.get("hopperLook");
    // Both begin at the resting height, so `lowest` can only differ from 0.5 if the look dips
    // below it.
    float highest = 0.5f, lowest = 0.5f;
    game.wait(0.2);
    for (int n = 0; n < 120; ++n) {
        game.frames(1);
        highest = std::max(highest, look.localPosition().y);
        lowest = std::min(lowest, look.localPosition().y);
        ASSERT_EQ(hopper.position().y, 0.0f) << "the walking object's own y stays";
    }
    // The look must rise by more than 0.25 but no more than 0.3; the lower bound leaves room for
    // frames that miss the exact peak.
    EXPECT_GT(highest, 0.75f);
    EXPECT_LE(highest, 0.8f + 1e-5f);
    EXPECT_EQ(lowest, 0.5f) << "the bob only lifts";
    game.wait(9.0);
    EXPECT_EQ(look.localPosition().y, 0.5f);
    EXPECT_EQ(hopper.position().x, -12.0f);
}

TEST(DecorWalk, TheGameScenesDogWalksOffFacingLeftAndWalksAgainAtItsNextShowing) {
    Game game({.scene = "gra"});
    game.frames(1);
    sj::SceneObject& dog = game.get("Dog2");
    // A copy, so it keeps the starting place while the dog moves.
    const sj::Vec3 home = dog.localPosition();
    for (int showing = 0; showing < 2; ++showing) {
        dog.setActive(true);                 // as the browser's animal lottery shows it
        game.wait(4.0);
        EXPECT_LT(dog.position().x, home.x - 5) << "half way across at showing " << showing;
        EXPECT_GT(dog.localScale().x, 0) << "the art looks left already, so it is not mirrored";
        // Together with the 4.0 s above this makes 8.2 s.
        game.wait(4.2);
        EXPECT_FLOAT_EQ(dog.position().x, -12.0f);
        dog.setActive(false);
        // Checked with no frame run after hiding, so the dog must be back as soon as setActive
        // returns. The second showing then starts from the same place.
        EXPECT_EQ(dog.localPosition(), home) << "hidden, it waits at its place for the next showing";
    }
}

} // namespace
