// A finger that lands on a button or a switch, slides well off it and lifts somewhere else does nothing, as
// on any phone; one that slides off and comes back before it lifts still presses. Played on the real screens.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/view.h"
#include "support/game.h"

namespace {

using sj::Vec2;
using sj::test::Game;

struct Shape { int width, height; };
const Shape shapes[] = {{1280, 720}, {1024, 768}, {2400, 1080}, {1080, 2400}};

struct Gesture {
    const char* name;
    bool comesBack;   // the finger returns onto the control before it lifts
    bool presses;
};
const Gesture gestures[] = {{"slides 300 px off and lifts there", false, false},
                            {"slides 300 px off, comes back and lifts on it", true, true}};

std::string at(Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// Presses the control's centre, slides 300 px towards the middle of the screen in ten steps of a frame each,
// then lifts there or slides back and lifts on the control.
void slideOff(Game& game, const std::string& control, const Gesture& g) {
    sj::ScreenRect button = game.engine().controls().rect(game.get(control));
    Vec2 centre = button.centre();
    Vec2 screen = game.engine().view().screenSize();
    Vec2 step = {centre.x > screen.x / 2 ? -30.0f : 30.0f, 0};
    Vec2 far = centre + step * 10;
    ASSERT_FALSE(button.contains(far)) << control << " is wider than 300 px";
    ASSERT_TRUE(far.x > 0 && far.x < screen.x) << "the finger stays on the screen";
    game.run("press " + at(centre));
    for (int i = 1; i <= 10; ++i) game.run("move " + at(centre + step * float(i)));
    if (g.comesBack)
        for (int i = 9; i >= 0; --i) game.run("move " + at(centre + step * float(i)));
    game.run("release");
    game.frames(2);
}

TEST(ToddlerSlideOff, APressOnNextThatSlidesOffAndLiftsElsewhereKeepsThePicture) {
    for (Shape s : shapes) {
        for (const Gesture& g : gestures) {
            SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + ": " + g.name);
            Game game({.scene = "gra", .prefs = {{"nrObrazkaPuzzleNew", 7}, {"PrivasyShow", 1}, {"nrAdsActivated", 1}},
                       .width = s.width, .height = s.height});
            game.frames(2);
            slideOff(game, "btnNext", g);
            EXPECT_EQ(game.prefs().getInt("nrObrazkaPuzzleNew"), g.presses ? 8 : 7);
            EXPECT_EQ(game.find("obrazek8(Clone)") != nullptr, g.presses);
            EXPECT_EQ(game.find("obrazek7(Clone)") != nullptr, !g.presses);
        }
    }
}

TEST(ToddlerSlideOff, APressOnASwitchThatSlidesOffAndLiftsElsewhereLeavesItAsItWas) {
    for (Shape s : shapes) {
        for (const Gesture& g : gestures) {
            SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + ": " + g.name);
            Game game({.scene = "opcje", .prefs = {{"autoZapisPuzzle110", 0}}, .width = s.width, .height = s.height});
            game.frames(2);
            ASSERT_TRUE(game.get("toggleAuto").control()->isOn);
            slideOff(game, "toggleAuto", g);
            EXPECT_EQ(game.get("toggleAuto").control()->isOn, !g.presses);
            EXPECT_EQ(game.prefs().has("autoZapisPuzzle110"), !g.presses);
        }
    }
}

} // namespace
