// The reward animals act while they are out: each moves (hops, tilts or walks) over two seconds, a tap
// plays its call and squashes it for a moment, and hidden it is back at rest for its next showing.
#include <gtest/gtest.h>
#include <cmath>
#include "decor/AnimalAct.h"
#include "platform/engine.h"
#include "support/game.h"

using sj::test::Game;

namespace {
struct Pose { sj::Vec3 position; float rotation; sj::Vec3 scale; };
Pose pose(sj::SceneObject& o) { return {o.localPosition(), o.localRotation(), o.localScale()}; }
bool same(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale; }
} // namespace

TEST(DecorAnimalAct, EachRewardAnimalMovesWhileOutAnswersATapAndRestsWhenHidden) {
    struct Case { const char* animal; const char* call; } cases[] = {
        {"Monkey", "snd_monkey"}, {"Cat", "snd_cat"}, {"Dog2", "snd_dog"}, {"Crow2", "snd_crow"}, {"Sheep", "snd_sheep"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animal);
        Game game({.scene = "gra", .seed = 3});
        game.frames(1);
        sj::SceneObject& animal = game.get(c.animal);
        ASSERT_NE(animal.get<AnimalAct>(), nullptr);
        const Pose rest = pose(animal);
        animal.setActive(true);   // as the browser's animal lottery shows it
        int moved = 0;
        Pose last = pose(animal);
        for (int frame = 0; frame < 120; ++frame) {
            game.frames(1);
            moved += !same(pose(animal), last);
            last = pose(animal);
        }
        EXPECT_GT(moved, 60) << "it keeps moving while it is out";

        const float before = std::fabs(animal.localScale().x);
        game.tap(c.animal);
        EXPECT_EQ(game.get(c.call).audio()->playCount, 1);
        game.frames(4);
        EXPECT_GT(std::fabs(animal.localScale().x), before * 1.05f) << "squashed wide by the tap";
        EXPECT_LT(animal.localScale().y, rest.scale.y * 0.95f);
        game.wait(0.5);
        EXPECT_NEAR(std::fabs(animal.localScale().x), std::fabs(rest.scale.x), 1e-4) << "sprung back";
        EXPECT_NEAR(animal.localScale().y, rest.scale.y, 1e-4);

        animal.setActive(false);
        EXPECT_EQ(animal.localPosition(), rest.position) << "hidden, it waits at its place";
        EXPECT_EQ(animal.localRotation(), rest.rotation);
    }
}
