// The keys and the life cycle a phone or desktop user expects: back goes one step back (an open panel
// closes first), and a game that goes out of sight pauses its sound and lets go of a drag.
#include <gtest/gtest.h>
#include <SDL.h>
#include <string>
#include "common/names.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/view.h"
#include "platform/world.h"
#include "platform/internal/window_events.h"
#include "puzzle/Board.h"
#include "support/game.h"

using sj::test::Game;

namespace {

// Asks for the whole chain of parents, so an object that is itself switched on but stands in a
// hidden panel counts as not shown.
bool shown(Game& game, const std::string& name) { return game.get(name).activeInHierarchy(); }

// Hands the event straight to the engine's handler, so the tests can hide or minimise the window
// without the desktop taking part.
void windowEvent(Game& game, Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    sj::handleWindowEvent(game.engine(), e);
}

} // namespace

struct BackCase { const char* scene; const char* leadsTo; };

class BackKeyScreens : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKeyScreens, BackFromAScreenOpensTheMenu) {
    Game game({.scene = GetParam().scene, .prefs = {{std::string(keys::privacyHidden), 1}}});
    game.wait(0.5);
    game.run("key Back");
    game.frames(1);
    EXPECT_EQ(game.engine().world().activeSceneName(), GetParam().leadsTo);
}

// The last argument names each case after its scene, so a failure shows which screen it was.
// GoogleTest needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, BackKeyScreens,
                         testing::Values(BackCase{"gra", "menu"}, BackCase{"album", "menu"}, BackCase{"opcje", "menu"},
                                         BackCase{"puzel", "menu"}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(BackKeyTest, InTheMenuBackOpensTheQuitDialogAndASecondBackClosesIt) {
    Game game({.scene = "menu", .prefs = {{std::string(keys::privacyHidden), 1}}});
    game.wait(0.5);
    ASSERT_FALSE(shown(game, "questionQuit"));
    // Escape opens the dialog and Back closes it, so the two keys are shown to be the same step.
    game.run("key Escape");
    EXPECT_TRUE(shown(game, "questionQuit"));
    EXPECT_FALSE(game.engine().quitRequested());
    game.run("key Back");
    EXPECT_FALSE(shown(game, "questionQuit"));
    EXPECT_TRUE(shown(game, "btnPlay"));
    EXPECT_EQ(game.engine().world().activeSceneName(), "menu");
}

TEST(BackKeyTest, AnOpenPanelClosesFirst) {
    // The privacy preference is left out here, so its panel is up at the start; the other menu
    // tests set it to 1 to keep the panel away.
    Game game({.scene = "menu"});
    game.wait(0.5);
    ASSERT_TRUE(shown(game, "privacyPanel"));
    game.run("key Back");
    EXPECT_FALSE(shown(game, "privacyPanel"));
    EXPECT_FALSE(shown(game, "questionQuit")) << "the first back only closes the panel";
    game.run("key Back");
    EXPECT_TRUE(shown(game, "questionQuit"));
}

TEST(BackKeyTest, InTheOptionsBackClosesTheEraseDialogAndTheCreditsBeforeLeaving) {
    Game game({.scene = "opcje"});
    game.wait(0.5);
    game.click("btnReset");
    ASSERT_TRUE(shown(game, "question"));
    game.run("key Back");
    EXPECT_FALSE(shown(game, "question"));
    EXPECT_TRUE(shown(game, "btnMusic")) << "closing the dialog brings the switches back";
    game.click("btnCredits");
    ASSERT_TRUE(shown(game, "creditsPanel"));
    game.run("key Back");
    EXPECT_FALSE(shown(game, "creditsPanel"));
    // One frame is enough for a scene change to show, as in the test of the screens above, so the
    // two presses of back must have closed panels only.
    game.frames(1);
    EXPECT_EQ(game.engine().world().activeSceneName(), "opcje");
}

TEST(LifeCycle, AHiddenWindowPausesTheSoundAndAShownOneResumesIt) {
    Game game({.scene = "menu", .render = true});
    game.frames(2);
    // Minimising and hiding are separate SDL events, each with its own way back, so both pairs are
    // tried.
    windowEvent(game, SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(game.engine().outOfSight());
    EXPECT_TRUE(game.engine().audio().paused());
    windowEvent(game, SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(game.engine().outOfSight());
    EXPECT_FALSE(game.engine().audio().paused());
    windowEvent(game, SDL_WINDOWEVENT_HIDDEN);
    EXPECT_TRUE(game.engine().audio().paused());
    windowEvent(game, SDL_WINDOWEVENT_SHOWN);
    EXPECT_FALSE(game.engine().audio().paused());
}

TEST(LifeCycle, LosingTheWindowMidDragLetsGoOfThePieceAndBringsTheButtonsBack) {
    Game game({.scene = "gra", .render = true});
    game.frames(2);
    // The press takes whole window pixels, so the piece's place in the world is converted first;
    // cutting off the fraction moves the point by less than a pixel.
    sj::Vec2 at = game.engine().view().worldToScreen(game.get("piece2").position().xy());
    game.run("press " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
    game.frames(3);
    // The drag must really be on, with the button off, or the checks after the lost focus would
    // pass without proving anything.
    ASSERT_TRUE(Board::current().heldPiece());
    ASSERT_FALSE(game.get("btnNext").control()->enabled);
    // No release of the press is sent, so only the lost focus can make the board let go.
    windowEvent(game, SDL_WINDOWEVENT_FOCUS_LOST);
    game.frames(2);
    EXPECT_FALSE(Board::current().heldPiece());
    EXPECT_TRUE(game.get("btnNext").control()->enabled);
    // 0.66 is the scale of a loose piece, so letting go this way must not have placed it.
    EXPECT_EQ(game.get("piece2").localScale().x, 0.66f) << "it stays loose where it was";
}

TEST(BackKeyTest, BackClosesTheGrownUpsGateAndOpensNothing) {
    Game game({.scene = "menu", .prefs = {{std::string(keys::privacyHidden), 1}}});
    game.wait(0.5);
    game.click("btnDeveloper");
    ASSERT_TRUE(shown(game, "parentGate"));
    // One press must be used up by the gate: had it also reached the menu beneath, the quit dialog
    // would be up.
    game.run("key Back");
    EXPECT_FALSE(shown(game, "parentGate"));
    EXPECT_FALSE(shown(game, "questionQuit")) << "the first back only closes the gate";
    EXPECT_TRUE(game.engine().openedUrls().empty());
}
