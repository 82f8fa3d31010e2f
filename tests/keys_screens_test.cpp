// Keys and a gamepad on the screens around play: the ring steps over what a child could tap now, top row
// first and left to right, Enter or A presses it, and an open panel keeps the ring inside it.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "common/names.h"
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/store.h"
#include "platform/world.h"
#include "shell/ControlKeys.h"
#include "support/game.h"

using sj::test::Game;

namespace {

// With no preferences the menu opens under the privacy panel, which would hold the ring, so each
// test here starts with that panel already dismissed.
Game screen(const std::string& scene) { return Game({.scene = scene, .prefs = {{std::string(keys::privacyHidden), 1}}}); }

ControlKeys& controlKeys(Game& game) { return *game.get("controlKeys").get<ControlKeys>(); }

// The list is asked for anew on each call, so the answer follows the panels open at that moment. A
// name that no control bears gives false as well.
bool reachable(Game& game, const std::string& name) {
    std::vector<sj::SceneObject*> all = controlKeys(game).reachable();
    return std::any_of(all.begin(), all.end(), [&](sj::SceneObject* o) { return o->name() == name; });
}

// Steps with `stepOn` until the ring is on `name`, then presses it with `choose`.
void stepToAndPress(Game& game, const std::string& name, const std::string& stepOn = "key Tab",
                    const std::string& choose = "key Return") {
    // One step is taken before the first look, so a ring already on the control leaves it and has
    // to come round again. With the loop that allows 41 steps, which bounds the search when the
    // control cannot be reached.
    game.run(stepOn);
    for (int guard = 0; guard < 40; ++guard) {
        sj::SceneObject* at = controlKeys(game).focused().get();
        if (at && at->name() == name) break;
        game.run(stepOn);
    }
    // The loop ends on a match or when its steps run out, so the place is read again. A failed
    // ASSERT leaves only this helper, and the calling test carries on.
    sj::SceneObject* at = controlKeys(game).focused().get();
    ASSERT_TRUE(at && at->name() == name) << "the ring reaches " << name;
    // The ring is measured before the press, because pressing may change the scene and take the
    // control with it.
    sj::ScreenRect r = game.engine().controls().rect(*at), ring = controlKeys(game).ring().rect();
    EXPECT_TRUE(controlKeys(game).ring().shown());
    EXPECT_EQ(ring.x, r.x);
    EXPECT_EQ(ring.w, r.w);
    game.run(choose);
}

} // namespace

// stepOn and choose are script lines handed to game.run; leadsTo is the scene expected after the
// press.
struct PressCase { const char* scene; const char* control; const char* stepOn; const char* choose; const char* leadsTo; };

class KeysOnScreens : public ::testing::TestWithParam<PressCase> {};

TEST_P(KeysOnScreens, TheRingReachesAButtonAndEnterPressesIt) {
    const PressCase& c = GetParam();
    Game game = screen(c.scene);
    game.wait(0.5);
    EXPECT_FALSE(controlKeys(game).ring().shown()) << "no ring before a key is used";
    stepToAndPress(game, c.control, c.stepOn, c.choose);
    game.frames(2);
    EXPECT_EQ(game.engine().world().activeSceneName(), c.leadsTo);
}

// The index keeps the generated names distinct, as in "menubtnOptions0".
INSTANTIATE_TEST_SUITE_P(Screens, KeysOnScreens,
                         testing::Values(PressCase{"menu", "btnOptions", "key Tab", "key Return", "opcje"},
                                         PressCase{"menu", "btnPlay", "key Right", "key Space", "gra"},
                                         PressCase{"opcje", "btnMenu", "button DPADDOWN", "button A", "menu"},
                                         PressCase{"album", "btnMenu", "key Shift+Tab", "key Return", "menu"}),
                         [](const auto& info) { return std::string(info.param.scene) + info.param.control + std::to_string(info.index); });

TEST(KeysOnScreensTest, TheRingGoesTopRowFirstAndLeftToRight) {
    Game game = screen("menu");
    game.wait(0.5);
    std::vector<sj::SceneObject*> order = controlKeys(game).reachable();
    ASSERT_GE(order.size(), 4u);
    for (size_t i = 1; i < order.size(); ++i) {
        sj::ScreenRect a = game.engine().controls().rect(*order[i - 1]), b = game.engine().controls().rect(*order[i]);
        // Centres within a quarter of the smaller height count as one row. With heights 80 and 100
        // the limit is 20: centres 15 apart are ordered by x, and centres 25 apart by y.
        bool sameRow = std::abs(a.centre().y - b.centre().y) <= std::min(a.h, b.h) / 4;
        EXPECT_TRUE(sameRow ? a.centre().x <= b.centre().x : a.centre().y < b.centre().y)
            << order[i - 1]->name() << " before " << order[i]->name();
    }
}

TEST(KeysOnScreensTest, AnOpenPanelHoldsTheRingAndAToggleFlips) {
    Game game = screen("menu");
    game.wait(0.5);
    stepToAndPress(game, "toggleKid");
    EXPECT_EQ(game.prefs().getInt(std::string(keys::level)), counts::kidLevel) << "Enter on the level toggle chose it";
    // The ring steps on from the toggle just pressed, with no return to the first control.
    stepToAndPress(game, "btnQuit");
    ASSERT_TRUE(game.get("questionQuit").activeInHierarchy());
    EXPECT_TRUE(reachable(game, "btnQuitNo"));
    EXPECT_FALSE(reachable(game, "btnOptions")) << "the dialog covers the buttons round the menu";
    stepToAndPress(game, "btnQuitNo");
    EXPECT_FALSE(game.get("questionQuit").activeInHierarchy());
    // Answering no has to close the dialog without quitting, and the menu's buttons come back
    // within reach.
    EXPECT_FALSE(game.engine().quitRequested());
    EXPECT_TRUE(reachable(game, "btnPlay"));
}
