// The interstitial schedule and the banner start-up, played through the real menu, loading and album
// scenes: counted starts, the 3 s wait, cancelling by leaving, one initialise per run, consent refused.
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <string>
#include "platform/ads.h"
#include "platform/app.h"
#include "platform/log.h"
#include "support/game.h"

namespace {

using sj::test::Game;

sj::TestAds& testAds(Game& game) { return game.engine().testAds(); }

// Loads a scene and runs two frames, one that loads it and one that is the new scene's first, so
// its start-up code has run before a test looks. A failed ASSERT in here ends only this helper;
// the calling test goes on.
void enter(Game& game, const std::string& scene) {
    game.engine().world().loadScene(scene);
    game.frames(2);
    ASSERT_EQ(game.engine().world().activeSceneName(), scene);
}

// Gives the position of the first log line that contains the text, or -1 when there is none. Tests
// compare two positions to prove which of two events was logged first.
int lineIndex(const std::string& text) {
    const auto& lines = sj::loggedLines();
    auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

struct FirstLaunchCase { const char* name; bool noFillFile; bool expectShown; };

TEST(AdsSchedule, FirstLaunchCountsOneLogsItAndShowsTheInterstitialThreeSecondsLaterOnlyWhenOneIsReady) {
    for (const FirstLaunchCase& c : {FirstLaunchCase{"filled", false, true}, FirstLaunchCase{"no fill", true, false}}) {
        SCOPED_TRACE(c.name);
        sj::test::TempDir dir;
        // An empty file is enough for the no-fill case, but it must exist before the settings are
        // read from the same directory on the next line.
        if (c.noFillFile) std::ofstream(dir.path() / "ads-no-fill") << "";
        Game game({.scene = "menu", .storeFile = dir.path() / "prefs.sqlite", .settings = sj::runSettingsFromEnvironment(dir.path())});
        game.wait(1.5);   // long enough for the package to load an interstitial
        enter(game, "loading");
        EXPECT_EQ(game.prefs().getInt("nrAdsActivated"), 1);
        EXPECT_TRUE(game.logged("nrAds 1"));
        // The two waits bracket the three seconds: nothing may be up after 2.8 s, and by 3.2 s the
        // interstitial must be showing if one was loaded.
        game.wait(2.8);
        EXPECT_EQ(testAds(game).interstitialsShown(), 0) << "shown before the three seconds were up";
        game.wait(0.4);
        EXPECT_EQ(testAds(game).interstitialsShown(), c.expectShown ? 1 : 0);
        EXPECT_EQ(testAds(game).interstitialShowing(), c.expectShown);
        // The question to the package is logged in both cases, so a launch without a fill still
        // has to ask and get a no.
        EXPECT_TRUE(game.logged("ads: isInterstitialAvailable " + std::string(c.expectShown ? "yes" : "no")));
    }
}

// Start 1 and the multiples of 3 are due. Each case stores the count before the start, so start 6
// begins with 5 stored, and entering the loading scene makes it 6 and logs "nrAds 6".
TEST(AdsSchedule, TheFirstStartAndEveryThirdOneScheduleAnInterstitialTheOthersNothing) {
    struct Case { int start; bool scheduled; };
    for (Case c : {Case{2, false}, Case{3, true}, Case{4, false}, Case{5, false}, Case{6, true}, Case{7, false},
                   Case{8, false}, Case{9, true}, Case{12, true}, Case{1, true}}) {
        SCOPED_TRACE("start " + std::to_string(c.start));
        Game game({.scene = "menu", .prefs = {{"nrAdsActivated", c.start - 1}}});
        game.wait(1.5);
        enter(game, "loading");
        EXPECT_EQ(game.prefs().getInt("nrAdsActivated"), c.start);
        EXPECT_EQ(game.logged("nrAds " + std::to_string(c.start)), c.scheduled);
        // The space at the end matters: without it the text would also match log lines that name
        // the key nrAdsActivated.
        EXPECT_EQ(game.logged("nrAds "), c.scheduled) << "an unscheduled start logs no count";
        game.wait(3.2);
        EXPECT_EQ(testAds(game).interstitialsShown(), c.scheduled ? 1 : 0);
    }
}

// With 2 stored, this start is number 3 and due. The player leaves after 2 s and then waits 3 s in
// the menu, 5 s in all, so a wait that outlived its scene would have shown the interstitial by
// then.
TEST(AdsSchedule, LeavingWithinTheWaitCancelsTheInterstitialAndTheNextStartIsCountedAsUsual) {
    Game game({.scene = "menu", .prefs = {{"nrAdsActivated", 2}}});
    game.wait(1.5);
    enter(game, "loading");
    ASSERT_TRUE(game.logged("nrAds 3"));
    game.wait(2.0);
    enter(game, "menu");
    game.wait(3.0);
    EXPECT_EQ(testAds(game).interstitialsShown(), 0);
    EXPECT_FALSE(game.logged("ads: isInterstitialAvailable")) << "the cancelled wait must not ask the package";
    EXPECT_EQ(game.prefs().getInt("nrAdsActivated"), 3) << "the count stays stored";
    // The next start is number 4, which is no multiple of 3, so an interstitial here could only be
    // the cancelled one coming back late.
    enter(game, "loading");
    game.wait(3.2);
    EXPECT_EQ(game.prefs().getInt("nrAdsActivated"), 4);
    EXPECT_EQ(testAds(game).interstitialsShown(), 0) << "count 4 is not scheduled, cancelled count 3 is not repeated";
}

// An empty store makes this start 1, which is due. The interstitial opens at 3 s and the loading
// scene gives way to the album before 4.5 s, so the interstitial has to survive a scene change.
TEST(AdsSchedule, TheLoadingScreenLeadsToTheAlbumWithTheInterstitialStillUpUntilItsCloseControlIsTapped) {
    Game game({.scene = "menu"});
    game.wait(1.5);
    enter(game, "loading");
    game.wait(4.5);
    EXPECT_EQ(game.engine().world().activeSceneName(), "album");
    ASSERT_TRUE(testAds(game).interstitialShowing());
    EXPECT_TRUE(testAds(game).bannerVisible()) << "the album brings the banner back";
    // The close control's place depends on the screen size and the canvas scale, so it is asked
    // for here and pressed in its middle instead of at fixed coordinates.
    sj::AdArea close = testAds(game).closeArea(game.engine().view().screenSize(), game.engine().view().canvasScale());
    game.run("press " + std::to_string(close.x + close.w / 2) + " " + std::to_string(close.y + close.h / 2));
    game.run("release");
    EXPECT_FALSE(testAds(game).interstitialShowing());
}

TEST(AdsSchedule, TheScheduleLivesOnlyInTheLoadingScreenAndTheBannerStartUpNeverInIntroOrLoading) {
    struct Case { const char* scene; int controllers; bool bannerStartUp; };
    for (Case c : {Case{"intro", 0, false}, Case{"menu", 0, true}, Case{"gra", 0, true}, Case{"album", 0, true},
                   Case{"loading", 1, false}}) {
        SCOPED_TRACE(c.scene);
        Game game({.scene = c.scene});
        // Counted straight after the scene is built, before the test runs a frame. The schedule
        // must be there exactly once, since a second one would count each start twice; for the
        // banner start-up it is enough to know whether one exists.
        EXPECT_EQ(game.engine().world().countActive("InterstitialSchedule"), c.controllers);
        EXPECT_EQ(game.engine().world().countActive("AdsStartup") > 0, c.bannerStartUp);
    }
}

TEST(AdsSchedule, NoInterstitialAtLaunchThroughTheIntroAndTheFirstMenu) {
    Game game({.scene = "intro"});
    game.wait(3.5);
    ASSERT_EQ(game.engine().world().activeSceneName(), "menu");
    // Eight seconds is well past the three-second wait, so a schedule started by the intro or the
    // menu would have shown itself. The missing key proves that neither scene counts a start.
    game.wait(8.0);
    EXPECT_EQ(testAds(game).interstitialsShown(), 0);
    EXPECT_FALSE(game.prefs().has("nrAdsActivated"));
    EXPECT_TRUE(testAds(game).bannerVisible()) << "the first menu starts the package and its banner";
}

// Menu, album and menu again give 1, 2 and 3 banner shows while the initialise count stays at 1.
// Both counts belong to the engine of this one run.
TEST(AdsSchedule, TwoBannerStartsInOneRunInitialiseOnceAndShowTheBannerEachTime) {
    Game game({.scene = "menu"});
    game.frames(2);
    EXPECT_EQ(testAds(game).initializeCount(), 1);
    EXPECT_EQ(testAds(game).bannerShows(), 1);
    enter(game, "album");
    EXPECT_EQ(testAds(game).initializeCount(), 1);
    EXPECT_EQ(testAds(game).bannerShows(), 2);
    EXPECT_TRUE(testAds(game).bannerVisible());
    enter(game, "menu");
    EXPECT_EQ(testAds(game).initializeCount(), 1);
    EXPECT_EQ(testAds(game).bannerShows(), 3);
}

TEST(AdsSchedule, ConsentIsRefusedBeforeEveryInitialiseAlsoAfterARestart) {
    sj::test::TempDir dir;
    {
        // The inner block destroys the first game before the second opens the same store file,
        // which is what makes this a restart.
        Game game({.scene = "menu", .storeFile = dir.path() / "prefs.sqlite"});
        game.frames(2);
        EXPECT_EQ(game.prefs().getInt(sj::TestAds::consentKey), 0);
        // The refusal must be written down as a 0, not merely left out of the store.
        EXPECT_TRUE(game.prefs().has(sj::TestAds::consentKey));
        int refused = lineIndex("ads: setConsent refused"), init = lineIndex("ads: initialize");
        // Checked first because a missing line gives -1, which would pass the order check below
        // without any refusal logged.
        ASSERT_GE(refused, 0);
        EXPECT_LT(refused, init) << "consent goes to the package before it starts";
        game.tap("privacyToggle");   // whatever the player does on the privacy panel
        EXPECT_EQ(game.prefs().getInt(sj::TestAds::consentKey), 0);
        game.prefs().setInt(sj::TestAds::consentKey, 1);   // a record that says accepted, from any cause
    }
    Game again({.scene = "menu", .storeFile = dir.path() / "prefs.sqlite"});
    again.frames(2);
    EXPECT_EQ(testAds(again).initializeCount(), 1) << "a new launch initialises the package again";
    EXPECT_TRUE(again.logged("ads: setConsent refused"));
    EXPECT_FALSE(again.logged("ads: setConsent accepted"));
    EXPECT_EQ(again.prefs().getInt(sj::TestAds::consentKey), 0);
}

// A count of -4 is taken as 0, so this start becomes number 1 and is due. The largest 32-bit value
// stays where it is instead of overflowing, and as it is not a multiple of 3 (the remainder is 1)
// nothing is scheduled.
TEST(AdsSchedule, ADamagedCounterIsLoggedAndCountedOnFromASafeValue) {
    struct Case { int32_t stored; int32_t after; bool scheduled; };
    for (Case c : {Case{-4, 1, true}, Case{2147483647, 2147483647, false}}) {
        SCOPED_TRACE(c.stored);
        Game game({.scene = "menu", .prefs = {{"nrAdsActivated", c.stored}}});
        enter(game, "loading");
        EXPECT_TRUE(game.logged("nrAdsActivated holds " + std::to_string(c.stored)));
        EXPECT_EQ(game.prefs().getInt("nrAdsActivated"), c.after);
        EXPECT_EQ(game.logged("nrAds "), c.scheduled);
    }
}

} // namespace
