// The menu's rating prompt: counted menu visits across runs, the panel on every 25th while the player has
// not rated or said "do not ask again", and what yes, no and the toggle store.
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include "support/game.h"
#include "support/parent_gate.h"

namespace {

using sj::test::Game;

constexpr const char* countKey = "lpUruchomienPuzzle110";
constexpr const char* ratedKey = "bylaOcenaPuzzle110";

// Menus with the privacy panel already switched off, so the rating panel is what the player sees.
Game menuAfter(int startsSoFar, std::optional<int32_t> rated = std::nullopt, sj::RunSettings settings = {}) {
    sj::test::GameOptions options{.scene = "menu", .prefs = {{"PrivasyShow", 1}, {countKey, startsSoFar}}, .settings = settings};
    if (rated) options.prefs.push_back({ratedKey, *rated});
    return Game(options);
}

bool promptShown(Game& game) { return game.get("panelOcena").activeInHierarchy(); }

// One more visit to the menu in the same run; returns whether the prompt opened.
bool visitMenu(Game& game) {
    game.engine().world().loadScene("menu");
    game.frames(2);   // the frame that loads it, then the new scene's first frame
    return promptShown(game);
}

TEST(RatingPromptStarts, NothingOnTheFirstTwentyFourVisitsThePanelOnTheTwentyFifth) {
    Game game({.scene = "menu", .prefs = {{"PrivasyShow", 1}}});
    game.frames(1);
    EXPECT_FALSE(promptShown(game));
    for (int visit = 2; visit <= 24; ++visit) EXPECT_FALSE(visitMenu(game)) << "visit " << visit;
    EXPECT_TRUE(visitMenu(game));
    EXPECT_EQ(game.prefs().getInt(countKey), 25);
}

TEST(RatingPromptStarts, TheStoredCountAndFlagDecideEachStart) {
    struct Case { int32_t before; std::optional<int32_t> rated; bool shown; };
    for (Case c : {Case{0, {}, false}, Case{23, {}, false}, Case{24, {}, true}, Case{25, {}, false},
                   Case{49, {}, true}, Case{74, {}, true}, Case{24, 1, false}, Case{24, 0, false}, Case{49, 0, false}}) {
        SCOPED_TRACE("start " + std::to_string(c.before + 1) + (c.rated ? " flag " + std::to_string(*c.rated) : ""));
        Game game = menuAfter(c.before, c.rated);
        game.frames(1);
        EXPECT_EQ(promptShown(game), c.shown);
        EXPECT_EQ(game.prefs().getInt(countKey), c.before + 1);
    }
}

TEST(RatingPromptStarts, NoOnTheTwentyFifthClosesItStoresNothingAndItOpensAgainOnTheFiftieth) {
    Game game = menuAfter(24);
    game.frames(1);
    ASSERT_TRUE(promptShown(game));
    game.tap("btnRateNo");
    EXPECT_FALSE(promptShown(game));
    EXPECT_FALSE(game.prefs().has(ratedKey));
    for (int visit = 26; visit <= 49; ++visit) ASSERT_FALSE(visitMenu(game)) << "visit " << visit;
    EXPECT_TRUE(visitMenu(game));
}

// One panel per start: the privacy panel, up at the first menu of a run, keeps the prompt closed; the prompt
// waits for the next start that is due, and the starts in between stay as they are.
TEST(RatingPromptStarts, AStartThatShowsThePrivacyPanelLeavesThePromptToTheNextDueStart) {
    Game game({.scene = "menu", .prefs = {{countKey, 24}}});
    game.frames(2);
    EXPECT_TRUE(game.get("privacyPanel").activeInHierarchy());
    EXPECT_FALSE(promptShown(game));
    EXPECT_EQ(game.prefs().getInt(countKey), 25) << "the start is counted as before";
    game.frames(120);
    EXPECT_FALSE(promptShown(game)) << "the prompt does not follow the privacy panel in the same start";
    EXPECT_FALSE(visitMenu(game)) << "start 26 is not due";
    EXPECT_FALSE(game.get("privacyPanel").activeInHierarchy());
    game.prefs().setInt(countKey, 49);
    EXPECT_TRUE(visitMenu(game)) << "start 50, with the privacy panel done for this run";
}

TEST(RatingPromptStarts, YesStoresTheFlagOpensTheStorePageAndNoLaterStartAsksAgain) {
    struct Case { const char* given; std::string url; };
    for (const Case& c : {Case{"", "https://play.google.com/store/apps/details?id=com.starryjigsaw.game"},
                          Case{"https://example.org/starry", "https://example.org/starry"}}) {
        SCOPED_TRACE(c.url);
        Game game = menuAfter(24, std::nullopt, {.storeUrl = c.given});
        game.frames(1);
        game.tap("btnRateYes");
        sj::test::passGate(game);
        EXPECT_FALSE(promptShown(game));
        EXPECT_EQ(game.prefs().getInt(ratedKey), 1);
        ASSERT_EQ(game.engine().openedUrls().size(), 1u);
        EXPECT_EQ(game.engine().openedUrls()[0], c.url);
        game.prefs().setInt(countKey, 49);
        EXPECT_FALSE(visitMenu(game)) << "start 50 after a yes";
    }
}

TEST(RatingPromptStarts, TheToggleStoresOrDeletesTheFlagWhichDecidesTheNextMultipleOfTwentyFive) {
    struct Case { const char* name; int taps; bool flagAfter; bool shownOnFifty; };
    for (const Case& c : {Case{"on, then no", 1, true, false}, Case{"on and off, then no", 2, false, true}}) {
        SCOPED_TRACE(c.name);
        Game game = menuAfter(24);
        game.frames(1);
        for (int i = 0; i < c.taps; ++i) game.tap("toggleRateNever");
        EXPECT_TRUE(promptShown(game)) << "the toggle alone does not close the panel";
        EXPECT_EQ(game.prefs().has(ratedKey), c.flagAfter);
        game.tap("btnRateNo");
        EXPECT_EQ(game.prefs().has(ratedKey), c.flagAfter) << "no stores nothing";
        EXPECT_TRUE(game.engine().openedUrls().empty());
        game.prefs().setInt(countKey, 49);
        EXPECT_EQ(visitMenu(game), c.shownOnFifty);
    }
}

TEST(RatingPromptStarts, ADamagedCounterIsLoggedAndCountedOnFromASafeValue) {
    struct Case { int32_t stored; int32_t after; };
    for (Case c : {Case{-30, 1}, Case{2147483647, 2147483647}}) {
        SCOPED_TRACE(c.stored);
        Game game = menuAfter(c.stored);
        game.frames(1);
        EXPECT_TRUE(game.logged(std::string(countKey) + " holds " + std::to_string(c.stored)));
        EXPECT_EQ(game.prefs().getInt(countKey), c.after);
        EXPECT_FALSE(promptShown(game));
    }
}

} // namespace
