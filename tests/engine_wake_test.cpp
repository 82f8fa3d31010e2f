// When an idle window may sleep: the engine names the next moment the screen can change without input,
// or none at all, so that nothing wakes the window while nothing moves.
#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include "platform/input.h"
#include "platform/tweens.h"
#include "support/game.h"

using namespace sj;
using namespace sj::test;

namespace {

// One way to leave the engine, set up on a bare game with a single object. The expected value is
// in seconds: zero means the screen may change right now, none means nothing will change without
// input.
struct WakeCase {
    const char* what;
    std::function<void(Game&, SceneObject&)> setUp;
    std::optional<double> expected;
};

class EngineWake : public ::testing::TestWithParam<WakeCase> {};

} // namespace

// The game has no scene, so only the case's own setup can keep the engine awake. Whether there is
// a value is asserted before it is read, since reading an empty optional is undefined; the
// tolerance covers the rounding of summed frame times.
TEST_P(EngineWake, NamesTheNextChangeOrNone) {
    const WakeCase& c = GetParam();
    Game game({});
    SceneObject& obj = game.engine().world().createObject("mover");
    c.setUp(game, obj);
    std::optional<double> next = game.engine().secondsToNextChange();
    ASSERT_EQ(next.has_value(), c.expected.has_value()) << c.what;
    if (c.expected) { EXPECT_NEAR(*next, *c.expected, 1e-4) << c.what; }
}

// A delayed tween lets the window sleep for the rest of its delay: 2 s less 60 frames leaves 1. A
// running tween or a held finger gives 0. The finished case runs 40 frames, 0.67 s, past its half
// second.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineWake,
    ::testing::Values(
        WakeCase{"nothing pending", [](Game&, SceneObject&) {}, std::nullopt},
        WakeCase{"a tween that starts in two seconds",
                 [](Game& g, SceneObject& o) { g.engine().tweens().moveX(o, 3, 1, {.delay = 2}); }, 2.0},
        WakeCase{"the same tween a second later",
                 [](Game& g, SceneObject& o) { g.engine().tweens().moveX(o, 3, 1, {.delay = 2}); g.frames(60); }, 1.0},
        WakeCase{"a running tween", [](Game& g, SceneObject& o) { g.engine().tweens().moveX(o, 3, 1); g.frames(1); }, 0.0},
        WakeCase{"a finished tween", [](Game& g, SceneObject& o) { g.engine().tweens().moveX(o, 3, 0.5); g.frames(40); }, std::nullopt},
        WakeCase{"a finger held down", [](Game& g, SceneObject&) { g.engine().input().pressAt({10, 10}); g.frames(1); }, 0.0}));
