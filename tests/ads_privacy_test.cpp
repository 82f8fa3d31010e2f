// The privacy panel: shown in the menu once per run until "do not show again" is on, its toggle storing or
// deleting the flag, its close control, the panel above the screen's own buttons, and the options' way back to it.
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include "ads/AdRunFlags.h"
#include "platform/ads.h"
#include "support/game.h"

namespace {

using sj::test::Game;

// The spelling is the stored one; with another the tests would look at a different key.
constexpr const char* hideKey = "PrivasyShow";

// An ASSERT that fails here leaves only this helper; the calling test goes on.
void enter(Game& game, const std::string& scene) {
    game.engine().world().loadScene(scene);
    game.frames(2);   // the frame that loads it, then the new scene's first frame
    ASSERT_EQ(game.engine().world().activeSceneName(), scene);
}

bool panelShown(Game& game) { return game.get("privacyPanel").activeInHierarchy(); }

TEST(PrivacyPanelStarts, TheStoredFlagDecidesTheFirstMenuOfARunByPresenceAlone) {
    struct Case { const char* name; std::optional<int32_t> stored; bool shown; };
    for (const Case& c : {Case{"absent", std::nullopt, true}, Case{"one", 1, false}, Case{"zero", 0, false},
                          Case{"negative", -3, false}}) {
        SCOPED_TRACE(c.name);
        sj::test::GameOptions options{.scene = "menu"};
        if (c.stored) options.prefs = {{hideKey, *c.stored}};
        Game game(options);
        game.frames(1);
        EXPECT_EQ(panelShown(game), c.shown);
        // Set whether or not the panel was shown, so a later menu of the same run finds the
        // question settled.
        EXPECT_TRUE(game.engine().runState<AdRunFlags>().privacyDecided);
    }
}

TEST(PrivacyPanelStarts, ShownOnTheFirstMenuOfARunAndHiddenFromTheStartWhenTheMenuIsEnteredAgain) {
    Game game({.scene = "menu"});
    game.frames(1);
    EXPECT_TRUE(panelShown(game));
    // The panel is left open on the way out, so it is the run's own memory, not the close control,
    // that keeps it hidden on the second visit.
    enter(game, "opcje");
    enter(game, "menu");
    EXPECT_FALSE(panelShown(game));
    EXPECT_FALSE(game.prefs().has(hideKey)) << "hiding for the rest of the run stores nothing";
}

TEST(PrivacyPanelStarts, ToggleOnStoresOneAndTheNextLaunchStartsWithThePanelHidden) {
    sj::test::TempDir dir;
    {
        Game game({.scene = "menu", .storeFile = dir.path() / "prefs.sqlite"});
        game.frames(1);
        game.tap("privacyToggle");
        EXPECT_TRUE(game.get("privacyToggle").control()->isOn);
        EXPECT_EQ(game.prefs().getInt(hideKey), 1);
        EXPECT_TRUE(panelShown(game)) << "the toggle alone does not close the panel";
    }
    // The braces above end the first game, so this second one opens the same file as a new launch
    // would. It gets no prefs of its own: the hidden panel can only come from the stored flag.
    Game again({.scene = "menu", .storeFile = dir.path() / "prefs.sqlite"});
    again.frames(1);
    EXPECT_FALSE(panelShown(again));
}

TEST(PrivacyPanelStarts, ToggleOffAgainDeletesTheFlagAndTheNextLaunchShowsThePanelOnceMore) {
    sj::test::TempDir dir;
    {
        Game game({.scene = "menu", .storeFile = dir.path() / "prefs.sqlite"});
        game.frames(1);
        game.tap("privacyToggle");
        ASSERT_TRUE(game.prefs().has(hideKey));
        game.tap("privacyToggle");
        // The second tap has to remove the key; a stored 0 would still hide the panel, as the
        // first test shows.
        EXPECT_FALSE(game.prefs().has(hideKey));
    }
    Game again({.scene = "menu", .storeFile = dir.path() / "prefs.sqlite"});
    again.frames(1);
    EXPECT_TRUE(panelShown(again));
}

TEST(PrivacyPanelStarts, ItsCloseControlHidesItAndLeavesFlagAndConsentAlone) {
    Game game({.scene = "menu"});
    game.frames(1);
    game.tap("privacyClose");
    EXPECT_FALSE(panelShown(game));
    EXPECT_FALSE(game.prefs().has(hideKey));
    EXPECT_EQ(game.prefs().getInt(sj::TestAds::consentKey), 0);
    EXPECT_TRUE(game.engine().openedUrls().empty()) << "nothing on the panel leaves the app";
}

TEST(PrivacyPanelStarts, WhileOpenItTakesThePressesMeantForTheMenuButtonsBeneath) {
    Game game({.scene = "menu"});
    game.frames(1);
    game.tap("btnPlay");
    // Two frames give a scene load time to show, had the press reached btnPlay. The same tap after
    // closing opens the game, which proves the button works and was only covered.
    game.frames(2);
    EXPECT_EQ(game.engine().world().activeSceneName(), "menu");
    game.tap("privacyClose");
    game.tap("btnPlay");
    game.frames(2);
    EXPECT_EQ(game.engine().world().activeSceneName(), "gra");
}

TEST(PrivacyPanelStarts, EveryControlOfTheMenuPanelsStaysBelowTheBannerStripAtEveryScreenShape) {
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        int checked = 0;
        // Each panel at a start of its own: the privacy panel at a run's first, the rating panel at a 25th.
        for (auto [panel, privacyDone] : {std::pair{"privacyPanel", false}, std::pair{"panelOcena", true}}) {
            // 24 stored starts make this the 25th, the one that brings up the rating panel. The
            // hide flag is added for that panel only, so the privacy panel stays out of its way.
            sj::test::GameOptions options{.scene = "menu", .prefs = {{"lpUruchomienPuzzle110", 24}}, .width = w, .height = h};
            if (privacyDone) options.prefs.push_back({"PrivasyShow", 1});
            Game game(options);
            game.frames(1);
            // The banner is 60 canvas units high, so 70 leaves a margin of 10.
            float strip = 70 * game.engine().view().canvasScale();
            sj::SceneObject& root = game.get(panel);
            ASSERT_TRUE(root.activeInHierarchy()) << panel;
            // The list serves as a stack: each object taken off puts its children on, so the panel
            // itself and everything below it is measured, at whatever depth.
            std::vector<sj::SceneObject*> todo{&root};
            while (!todo.empty()) {
                sj::SceneObject* o = todo.back();
                todo.pop_back();
                for (sj::SceneObject* k : o->children()) todo.push_back(k);
                sj::ScreenRect r = game.engine().controls().rect(*o);
                // y grows downwards, so a top edge at or beyond the strip's height is clear of it;
                // half a pixel is allowed for rounding.
                EXPECT_GE(r.y, strip - 0.5f) << o->name() << " reaches into the banner strip";
                ++checked;
            }
        }
        // Guards against a walk that finds next to nothing and so passes; the count covers both
        // panels of one screen shape.
        EXPECT_GT(checked, 15);
    }
}

// The options bring the note back on request, whatever the run decided: the panel opens with its switch as
// stored, the switch stores and deletes the flag there as in the menu, and close and back put it away again.
TEST(PrivacyPanelAgain, TheOptionsShowTheNoteOnRequestWithItsSwitchAsStoredAndWorking) {
    struct Case { const char* name; bool stored; };
    for (const Case& c : {Case{"switch stored on", true}, Case{"switch off", false}}) {
        SCOPED_TRACE(c.name);
        sj::test::GameOptions options{.scene = "menu"};
        if (c.stored) options.prefs = {{hideKey, 1}};
        Game game(options);
        game.frames(1);
        // Without the stored flag the first menu shows the panel, and it is closed here; with the
        // flag there is nothing to close.
        if (panelShown(game)) game.tap("privacyClose");
        enter(game, "opcje");
        EXPECT_FALSE(panelShown(game)) << "the options open without it";
        game.click("btnPrivacy");
        EXPECT_TRUE(game.get("privacyText").activeInHierarchy());
        EXPECT_EQ(game.get("privacyToggle").control()->isOn, c.stored) << "the switch shows the stored choice";
        EXPECT_EQ(game.prefs().has(hideKey), c.stored) << "opening stores nothing new";
        game.tap("privacyToggle");
        EXPECT_EQ(game.prefs().has(hideKey), !c.stored);
        // The pair of taps goes through both directions and ends where it began: stored, deleted,
        // stored in the first case, and the reverse in the second.
        game.tap("privacyToggle");
        EXPECT_EQ(game.prefs().has(hideKey), c.stored);
        EXPECT_TRUE(panelShown(game)) << "the switch alone does not close the panel";
        // Music is on here, so a press that reached btnMusic would store this key; its absence
        // shows the panel took the press.
        game.tap("btnMusic");
        EXPECT_FALSE(game.prefs().has("muzykaOnOffPuzzle")) << "the open panel takes the presses meant for the options";
        game.tap("privacyClose");
        EXPECT_FALSE(panelShown(game));
        game.click("btnPrivacy");
        game.run("key Back");
        EXPECT_FALSE(panelShown(game)) << "back closes the note first";
        EXPECT_EQ(game.engine().world().activeSceneName(), "opcje");
        EXPECT_TRUE(game.engine().openedUrls().empty());
    }
}

TEST(PrivacyPanelAgain, TheSwitchTurnedOffInTheOptionsLetsTheNextLaunchShowTheNoteInTheMenu) {
    sj::test::TempDir dir;
    {
        Game game({.scene = "opcje", .prefs = {{hideKey, 1}}, .storeFile = dir.path() / "prefs.sqlite"});
        game.frames(1);
        game.click("btnPrivacy");
        game.tap("privacyToggle");
        ASSERT_FALSE(game.prefs().has(hideKey));
    }
    // Only the file is shared with the run above, so the panel shows because the deletion was
    // saved.
    Game again({.scene = "menu", .storeFile = dir.path() / "prefs.sqlite"});
    again.frames(1);
    EXPECT_TRUE(panelShown(again));
}

} // namespace
