// The test ad package: interstitials ready a moment after initialising and after each close, the no-fill
// setting, the close control as the only way out of the full-screen page, the banner strip, the call log.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include "platform/ads.h"
#include "platform/app.h"
#include "support/game.h"

namespace {

using sj::test::Game;

sj::TestAds& testAds(Game& game) { return game.engine().testAds(); }

// The process's working folder moved to `folder` for the life of the value.
class WorkingFolder {
public:
    // The old folder is saved in the initialiser, before the body moves away from it; the
    // destructor then goes back even when a failed ASSERT leaves the test early.
    explicit WorkingFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(before_); }

private:
    std::filesystem::path before_;
};

void pressAndRelease(Game& game, sj::Vec2 at) {
    game.run("press " + std::to_string(at.x) + " " + std::to_string(at.y));
    game.run("release");
}

sj::Vec2 closeControlCentre(Game& game) {
    // The area is worked out afresh from the current view, so the point fits whatever screen size
    // the game was given.
    sj::AdArea a = testAds(game).closeArea(game.engine().view().screenSize(), game.engine().view().canvasScale());
    return {a.x + a.w / 2, a.y + a.h / 2};
}

TEST(TestAdsPackage, AnInterstitialIsReadyAMomentAfterInitialisingAndAgainAfterEachOneIsClosed) {
    Game game({});
    sj::TestAds& ads = testAds(game);
    // Twice the usual one-second delay passes without initialize, so time alone makes nothing
    // ready.
    game.wait(2.0);
    EXPECT_FALSE(ads.isInterstitialAvailable()) << "nothing before initialising";
    ads.initialize();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The two waits stand on either side of the one-second mark: not ready at 0.9 s, ready at
        // 1.1 s. In rounds two and three the time runs from the close at the end of the round
        // before.
        game.wait(0.9);   // one second from initialising or closing to the next ready interstitial
        EXPECT_FALSE(ads.isInterstitialAvailable());
        game.wait(0.2);
        ASSERT_TRUE(ads.isInterstitialAvailable());
        ads.showInterstitial();
        EXPECT_TRUE(ads.interstitialShowing());
        EXPECT_FALSE(ads.isInterstitialAvailable()) << "the shown one is used up";
        // Longer than the delay for a new one, so neither a timeout nor the next interstitial
        // takes the page away.
        game.wait(2.0);
        EXPECT_TRUE(ads.interstitialShowing()) << "the page waits for its close control";
        pressAndRelease(game, closeControlCentre(game));
        EXPECT_FALSE(ads.interstitialShowing());
        EXPECT_EQ(ads.interstitialsShown(), round);
    }
}

// The switch as the app reads it: from the environment or from a file in the player's data folder. With the
// store in memory there is no data folder, and a file in the working folder is not read.
TEST(TestAdsPackage, TheNoFillSettingMakesItReportNoInterstitial) {
    // available is the result wanted; the three flags before it say where the switch is put and
    // whether there is a data folder.
    struct Case { const char* name; bool env; bool fileInDataFolder; bool storeInMemory; bool available; };
    for (const Case& c : {Case{"default", false, false, false, true}, Case{"environment", true, false, false, false},
                          Case{"data-folder file", false, true, false, false},
                          Case{"working-folder file, store in memory", false, true, true, true}}) {
        SCOPED_TRACE(c.name);
        sj::test::TempDir dir;
        // The file is empty: its presence is the switch.
        if (c.fileInDataFolder) std::ofstream(dir.path() / "ads-no-fill") << "";
        if (c.env) setenv("SJ_ADS_NO_FILL", "1", 1);
        // The temporary folder is the working folder in every case, so in the last one the file
        // lies there without being in a data folder. Declared after dir, this value is destroyed
        // first, and the process is out of the folder before dir goes.
        WorkingFolder inDir(dir.path());
        sj::RunSettings settings = sj::runSettingsFromEnvironment(c.storeInMemory ? "" : dir.path());
        // The settings have been read by now; removing the variable at once keeps it from the next
        // case and from later tests.
        unsetenv("SJ_ADS_NO_FILL");
        Game game({.storeFile = c.storeInMemory ? std::filesystem::path() : dir.path() / "prefs.sqlite", .settings = settings});
        sj::TestAds& ads = testAds(game);
        ads.initialize();
        game.wait(3.0);
        EXPECT_EQ(ads.isInterstitialAvailable(), c.available);
        // The call is made without an available one too: then no page may open.
        ads.showInterstitial();
        EXPECT_EQ(ads.interstitialShowing(), c.available);
    }
}

// The game itself takes the switch from where the app's users set it.
TEST(TestAdsPackage, TheGameTakesTheNoFillSwitchFromTheEnvironmentOrItsDataFolder) {
    struct Case { const char* name; const char* environment; bool file; bool noFill; };
    // env -u drops a variable the test run itself may have inherited, so only the case decides.
    for (const Case& c : {Case{"neither", "env -u SJ_ADS_NO_FILL", false, false}, Case{"environment", "env SJ_ADS_NO_FILL=1", false, true},
                          Case{"data-folder file", "env -u SJ_ADS_NO_FILL", true, true}}) {
        SCOPED_TRACE(c.name);
        sj::test::TempDir dir;
        if (c.file) std::ofstream(dir.path() / "ads-no-fill") << "";
        std::ofstream(dir.path() / "wait.txt") << "wait 0.5\n";
        sj::test::GameRun run = sj::test::runGameBinary("--headless --scene menu --assets " SJ_DATA_DIR " --data-dir " +
                                                        dir.path().string() + " --script " + (dir.path() / "wait.txt").string(),
                                                        c.environment);
        ASSERT_EQ(run.code, 0) << run.out;
        EXPECT_NE(run.out.find("ads: initialize"), std::string::npos) << run.out;
        // With no fill, both searches must stop at the same place, so the first initialize line
        // itself carries the marker; otherwise the marker must be nowhere in the output.
        EXPECT_EQ(run.out.find("ads: initialize (no fill"), c.noFill ? run.out.find("ads: initialize") : std::string::npos) << run.out;
    }
}

TEST(TestAdsPackage, OnlyTheCloseControlClosesTheFullScreenPageAndNoPressReachesTheMenuBeneath) {
    Game game({.scene = "menu", .prefs = {{"PrivasyShow", 1}}});
    // The test never calls initialize: the menu does, and 1.5 s is enough for an interstitial to
    // become ready.
    game.wait(1.5);
    sj::TestAds& ads = testAds(game);
    ads.showInterstitial();
    ASSERT_TRUE(ads.interstitialShowing());
    for (const char* over : {"btnPlay", "btnQuit", "btnOptions"}) {
        SCOPED_TRACE(over);
        game.tap(over);
        game.frames(2);
        EXPECT_TRUE(ads.interstitialShowing());
        EXPECT_EQ(game.engine().world().activeSceneName(), "menu");
    }
    // A press that got through to btnQuit would have opened this dialog without changing the
    // scene, so the scene check above could not notice it.
    EXPECT_FALSE(game.get("questionQuit").activeInHierarchy()) << "the quit button beneath got the press";
    pressAndRelease(game, {game.engine().view().screenSize().x / 2, 10});   // on the banner strip
    EXPECT_TRUE(ads.interstitialShowing());
    EXPECT_TRUE(game.logged("ads: press on the test page outside its close control"));
    pressAndRelease(game, closeControlCentre(game));
    EXPECT_FALSE(ads.interstitialShowing());
    EXPECT_TRUE(game.logged("ads: interstitial closed"));
    game.tap("btnPlay");
    game.frames(2);
    EXPECT_EQ(game.engine().world().activeSceneName(), "gra") << "after closing, the menu works again";
}

TEST(TestAdsPackage, TheBannerSpansTheTopEdgeAndTheCloseControlIsABigTopRightSquareAtEveryScreenShape) {
    // The shapes are 4:3, 16:9 and 20:9; lengths are given in canvas units and multiplied by the
    // scale to get pixels.
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Game game({.width = w, .height = h});
        sj::Vec2 screen = game.engine().view().screenSize();
        float scale = game.engine().view().canvasScale();
        sj::AdArea banner = testAds(game).bannerArea(screen, scale);
        EXPECT_FLOAT_EQ(banner.x, 0);
        EXPECT_FLOAT_EQ(banner.y, 0);
        EXPECT_FLOAT_EQ(banner.w, screen.x);
        EXPECT_FLOAT_EQ(banner.h, 60 * scale);
        sj::AdArea close = testAds(game).closeArea(screen, scale);
        EXPECT_GE(close.w, 110 * scale);
        EXPECT_FLOAT_EQ(close.w, close.h);
        EXPECT_GE(close.x, screen.x / 2) << "right half";
        EXPECT_LE(close.x + close.w, screen.x);
        EXPECT_GE(close.y, 0);
        EXPECT_LE(close.y + close.h, screen.y / 2) << "top half";
    }
}

TEST(TestAdsPackage, EveryCallIsLoggedAndTheConsentIsKeptUnderItsOwnKey) {
    Game game({});
    sj::TestAds& ads = testAds(game);
    using Banner = sj::AdPackage;
    struct Case { const char* line; std::function<void()> call; };
    // The order matters: the first availability question comes right after initialize and gets no,
    // the wait makes an interstitial ready, and the second question gets yes before it is shown.
    const Case cases[] = {
        {"ads: setConsent refused", [&] { ads.setConsent(false); }},
        {"ads: initialize", [&] { ads.initialize(); }},
        {"ads: showBanner top smart", [&] { ads.showBanner(Banner::BannerPosition::Top, Banner::BannerType::Smart); }},
        {"ads: showBanner bottom adaptive", [&] { ads.showBanner(Banner::BannerPosition::Bottom, Banner::BannerType::Adaptive); }},
        {"ads: isInterstitialAvailable no", [&] { ads.isInterstitialAvailable(); }},
        {"ads: interstitial ready", [&] { game.wait(1.5); }},
        {"ads: isInterstitialAvailable yes", [&] { ads.isInterstitialAvailable(); }},
        {"ads: showInterstitial", [&] { ads.showInterstitial(); }},
        {"ads: hideBanner", [&] { ads.hideBanner(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Absent before the call and present after it, the line can only come from that call.
        EXPECT_FALSE(game.logged(c.line));
        c.call();
        EXPECT_TRUE(game.logged(c.line));
    }
    EXPECT_FALSE(ads.bannerVisible());
    EXPECT_EQ(game.prefs().getInt(sj::TestAds::consentKey), 0);
    // Refusal is stored as 0, so the key's presence is checked as well as its number.
    EXPECT_TRUE(game.prefs().has(sj::TestAds::consentKey));
}

} // namespace
