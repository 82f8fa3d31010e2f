// The app's way from the intro to the menu, the loading screen's bar into the album, and the one music
// object that outlives every scene load.
#include <gtest/gtest.h>
#include "platform/audio.h"
#include "support/game.h"

using sj::test::Game;

namespace {

// One frame of game time. Waits are stated in frames so that a check can sit just before and just
// after a limit.
constexpr double frame = 1.0 / 60.0;

// Counts with findAll, since find hands back a single object and would hide a second copy.
int musicObjects(Game& game) { return static_cast<int>(game.engine().world().findAll("gameMusic").size()); }

} // namespace

TEST(ShellIntro, OpensTheMenuAfterThreeSecondsAndNothingElse) {
    Game game({.scene = "intro"});
    // Three frames short of the limit is 2.95 s, still the intro; four more make about 3.02 s, one
    // frame past it. The six seconds after that would show a further jump.
    game.wait(3.0 - 3 * frame);
    EXPECT_EQ(game.engine().world().activeSceneName(), "intro");
    game.wait(4 * frame);
    EXPECT_EQ(game.engine().world().activeSceneName(), "menu");
    game.wait(6.0);
    EXPECT_EQ(game.engine().world().activeSceneName(), "menu");
}

TEST(ShellIntro, TapsOnTheTitleDoNotLeaveEarly) {
    Game game({.scene = "intro"});
    for (int i = 0; i < 5; ++i) game.tap("title");
    game.wait(2.5);
    EXPECT_EQ(game.engine().world().activeSceneName(), "intro");
}

TEST(ShellLoading, FillsTwentyStepsOfAFifthSecondThenOpensTheAlbum) {
    Game game({.scene = "loading"});
    game.frames(1);
    sj::SceneObject* bar = game.find("loadBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->control()->fill(), 0.0f);
    for (int step = 1; step <= 19; ++step) {
        game.frames(12);
        // Checked before the bar is read: the bar belongs to the loading scene, so its pointer
        // must not be used once another scene is open.
        ASSERT_EQ(game.engine().world().activeSceneName(), "loading") << "step " << step;
        EXPECT_NEAR(bar->control()->fill(), step * 0.05f, 1e-5f) << "step " << step;
    }
    EXPECT_LT(bar->control()->fill(), 1.0f);
    // Counted from the empty bar, 19 steps of 12 frames are 228; 11 more make 239, still loading,
    // and the 240th opens the album at 4 s.
    game.frames(11);
    EXPECT_EQ(game.engine().world().activeSceneName(), "loading");
    game.frames(1);
    EXPECT_EQ(game.engine().world().activeSceneName(), "album");
}

TEST(ShellMusic, OneMusicObjectAcrossScenesAndTheTuneIsNotRestarted) {
    Game game({.scene = "intro", .prefs = {{"PrivasyShow", 1}}});
    game.frames(2);
    sj::SceneObject* first = game.find("gameMusic");
    ASSERT_NE(first, nullptr);
    uint32_t id = first->id();
    EXPECT_EQ(first->audio()->playCount, 1);
    EXPECT_FALSE(first->audio()->mute);

    game.wait(3.1);
    ASSERT_EQ(game.engine().world().activeSceneName(), "menu");
    // Options and menu come round twice each, so a scene load that made its own music object would
    // raise the count to 2.
    for (const char* hop : {"btnOptions", "btnMenu", "btnOptions", "btnMenu"}) {
        game.frames(2);
        EXPECT_EQ(musicObjects(game), 1) << "before " << hop;
        game.click(hop);
        game.frames(2);
        EXPECT_EQ(musicObjects(game), 1) << "after " << hop;
        sj::SceneObject* music = game.find("gameMusic");
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->id(), id) << "the music object of the intro lives on";
        EXPECT_EQ(music->audio()->playCount, 1) << "the tune goes on without a restart";
    }
}

TEST(ShellMusic, MusicCreatedWhileSwitchedOffStaysSilent) {
    Game game({.scene = "intro", .prefs = {{"muzykaOnOffPuzzle", 0}}});
    game.frames(1);
    EXPECT_TRUE(game.get("gameMusic").audio()->mute);
}
