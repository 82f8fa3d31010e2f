// No way out of the game without the grown-ups' gate: every control of every scene clicked on its own,
// hidden panels shown first, and a toddler's random taps on the menu, with the rating panel up and down.
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>
#include "common/names.h"
#include "platform/engine.h"
#include "platform/controls.h"
#include "platform/world.h"
#include "platform/log.h"
#include "support/game.h"

namespace {

using namespace sj::test;

constexpr const char* ratingStartsKey = "lpUruchomienPuzzle110";

bool anyOpenLine() {
    for (const std::string& l : sj::loggedLines()) if (l.rfind("open ", 0) == 0) return true;
    return false;
}

bool gateUp(Game& game) { return game.engine().world().find("parentGate") != nullptr; }

Game fresh(std::string_view scene, int ratingStarts = 0) {
    return Game({.scene = std::string(scene), .prefs = {{"PrivasyShow", 1}, {ratingStartsKey, ratingStarts}}});
}

std::vector<std::string> controlNames(std::string_view scene) {
    Game game = fresh(scene);
    game.frames(2);
    std::set<std::string> names;
    for (sj::SceneObject* o : game.engine().world().objects()) if (o->control()) names.insert(o->name());
    return {names.begin(), names.end()};
}

TEST(WaysOut, NoControlOfAnySceneOpensAnAddressAndOnlyTheLinksTheBedtimeAndThePhotosPutTheGateUp) {
    std::set<std::string> gateOpeners;
    int walked = 0;
    for (std::string_view scene : {scenes::intro, scenes::menu, scenes::options, scenes::game, scenes::album,
                                   scenes::loading, scenes::starPuzzle, scenes::goodnight}) {
        for (const std::string& name : controlNames(scene)) {
            SCOPED_TRACE(std::string(scene) + ": " + name);
            Game game = fresh(scene);
            game.frames(2);
            sj::SceneObject* control = game.engine().world().findAny(name);
            if (!control) continue;   // gone in its first frames, like a finished intro
            for (sj::SceneObject* o = control; o; o = o->parent()) o->setActive(true);   // panels made visible
            sj::ScreenRect r = game.engine().controls().rect(*control);
            sj::Vec2 at = r.centre();
            game.run(control->control()->kind == sj::ControlKind::Hold ? "hold " + name + " 4"
                                                                        : "tap " + std::to_string(at.x) + "," + std::to_string(at.y));
            if (gateUp(game)) gateOpeners.insert(name);
            game.wait(1.0);
            ++walked;
            EXPECT_TRUE(game.engine().openedUrls().empty());
            EXPECT_FALSE(anyOpenLine());
        }
    }
    EXPECT_GT(walked, 50);
    // The developer button's icon lies on the button and lets the tap through to it.
    EXPECT_EQ(gateOpeners, (std::set<std::string>{"btnDeveloper", "btnDeveloperIcon", "btnRateYes", "btnBedtime", "goodnightGrownUps", "btnPhotos"}));
}

TEST(WaysOut, ThirtyRandomTapsOnTheMenuNeverOpenAnAddress) {
    for (bool ratingUp : {true, false}) {
        int runsWithTheGateUp = 0;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(std::string(ratingUp ? "rating panel up" : "rating panel down") + ", seed " + std::to_string(seed));
            Game game = fresh(scenes::menu, ratingUp ? 24 : 0);
            game.frames(2);
            std::mt19937 rng(seed);
            std::uniform_real_distribution<float> x(0, 1279), y(0, 719);
            std::uniform_int_distribution<int> pause(0, 20);   // frames: a toddler taps a few times a second
            bool gateSeen = false;
            for (int tap = 0; tap < 30; ++tap) {
                if (game.engine().world().activeSceneName() != scenes::menu) {   // the taps stay on the menu
                    game.engine().world().loadScene(scenes::menu);
                    game.frames(2);
                }
                game.tap(std::to_string(x(rng)) + "," + std::to_string(y(rng)));
                gateSeen = gateSeen || gateUp(game);
                game.frames(pause(rng));
            }
            runsWithTheGateUp += gateSeen;
            EXPECT_TRUE(game.engine().openedUrls().empty());
            EXPECT_FALSE(anyOpenLine());
        }
        RecordProperty(ratingUp ? "runsWithGateUpRatingUp" : "runsWithGateUpRatingDown", runsWithTheGateUp);
        EXPECT_GT(runsWithTheGateUp, 0) << "the taps never reached the gate, so they did not try it";
    }
}

} // namespace
