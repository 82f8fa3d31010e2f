// The test ad package: interstitials ready a moment after initialising and after each close, the no-fill
// setting, the close control as the only way out of the full-screen page, the banner strip, the call log.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include "ads/RunAdFlags.h"
#include "platform/ads.h"
#include "support/game.h"

namespace {

using sj::test::Game;

sj::TestAds& testAds(Game& game) { return game.engine().testAds(); }

void pressAndRelease(Game& game, sj::Vec2 at) {
    game.run("press " + std::to_string(at.x) + " " + std::to_string(at.y));
    game.run("release");
}

sj::Vec2 closeControlCentre(Game& game) {
    sj::AdArea a = testAds(game).closeArea(game.engine().view().screenSize(), game.engine().view().canvasScale());
    return {a.x + a.w / 2, a.y + a.h / 2};
}

class TestAdsPackage : public ::testing::Test {
protected:
    void SetUp() override { RunAdFlags::resetForNewProcess(); }
};

TEST_F(TestAdsPackage, AnInterstitialIsReadyAMomentAfterInitialisingAndAgainAfterEachOneIsClosed) {
    Game game({});
    sj::TestAds& ads = testAds(game);
    game.wait(2.0);
    EXPECT_FALSE(ads.isInterstitialAvailable()) << "nothing before initialising";
    ads.initialize();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        game.wait(sj::TestAds::fillDelay - 0.1);
        EXPECT_FALSE(ads.isInterstitialAvailable());
        game.wait(0.2);
        ASSERT_TRUE(ads.isInterstitialAvailable());
        ads.showInterstitial();
        EXPECT_TRUE(ads.interstitialShowing());
        EXPECT_FALSE(ads.isInterstitialAvailable()) << "the shown one is used up";
        game.wait(2.0);
        EXPECT_TRUE(ads.interstitialShowing()) << "the page waits for its close control";
        pressAndRelease(game, closeControlCentre(game));
        EXPECT_FALSE(ads.interstitialShowing());
        EXPECT_EQ(ads.interstitialsShown(), round);
    }
}

TEST_F(TestAdsPackage, TheNoFillSettingMakesItReportNoInterstitial) {
    struct Case { const char* name; bool env; bool file; bool available; };
    for (const Case& c : {Case{"default", false, false, true}, Case{"environment", true, false, false},
                          Case{"data-folder file", false, true, false}}) {
        SCOPED_TRACE(c.name);
        sj::test::TempDir dir;
        if (c.file) std::ofstream(dir.path() / "ads-no-fill") << "";
        if (c.env) setenv("SJ_ADS_NO_FILL", "1", 1);
        Game game({.storeFile = dir.path() / "prefs.sqlite"});
        unsetenv("SJ_ADS_NO_FILL");
        sj::TestAds& ads = testAds(game);
        ads.initialize();
        game.wait(3.0);
        EXPECT_EQ(ads.isInterstitialAvailable(), c.available);
        ads.showInterstitial();
        EXPECT_EQ(ads.interstitialShowing(), c.available);
    }
}

TEST_F(TestAdsPackage, OnlyTheCloseControlClosesTheFullScreenPageAndNoPressReachesTheMenuBeneath) {
    Game game({.scene = "menu", .prefs = {{"PrivasyShow", 1}}});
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

TEST_F(TestAdsPackage, TheBannerSpansTheTopEdgeAndTheCloseControlIsABigTopRightSquareAtEveryScreenShape) {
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

TEST_F(TestAdsPackage, EveryCallIsLoggedAndTheConsentIsKeptUnderItsOwnKey) {
    Game game({});
    sj::TestAds& ads = testAds(game);
    using Banner = sj::AdPackage;
    struct Case { const char* line; std::function<void()> call; };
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
        EXPECT_FALSE(game.logged(c.line));
        c.call();
        EXPECT_TRUE(game.logged(c.line));
    }
    EXPECT_FALSE(ads.bannerVisible());
    EXPECT_EQ(game.prefs().getInt(sj::TestAds::consentKey), 0);
    EXPECT_TRUE(game.prefs().has(sj::TestAds::consentKey));
}

} // namespace
