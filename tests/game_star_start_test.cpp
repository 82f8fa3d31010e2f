// Where a star shower starts, finish after finish at each screen shape: every star falls into sight, none is
// already inside the view in the frame its shower begins, tall phone screens included.
#include <gtest/gtest.h>
#include <string>
#include "platform/engine.h"
#include "platform/view.h"
#include "puzzle/Board.h"
#include "support/game.h"

using sj::test::Game;

namespace {

// A star's outline (its collider circle) overlaps the part of the world the window shows.
bool inView(Game& game, sj::SceneObject& star) {
    sj::View& view = game.engine().view();
    sj::Vec2 topLeft = view.screenToWorld({0, 0}), bottomRight = view.screenToWorld(view.screenSize());
    sj::Vec2 p = star.position().xy();
    float r = star.collider()->radius * std::fabs(star.lossyScale().x);
    return p.x + r > topLeft.x && p.x - r < bottomRight.x && p.y - r < topLeft.y && p.y + r > bottomRight.y;
}

// Drops the five pieces on their outlines; the fifth drop's frame is the one the shower starts in.
void finish(Game& game) {
    for (int k = 0; k <= 4; ++k) game.drag("piece" + std::to_string(k), "trig" + std::to_string(k), 0.1);
    ASSERT_EQ(Board::current().placedCount(), 5);
}

} // namespace

TEST(GameStarStart, NoStarIsInViewInTheFrameItsShowerStartsAtAnyScreenShape) {
    struct Shape { int width, height; } shapes[] = {{720, 1280}, {1000, 1000}, {1024, 768}, {1280, 720}};
    constexpr int showers = 80;
    for (const Shape& shape : shapes) {
        std::string where = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        Game game({.scene = "gra", .width = shape.width, .height = shape.height, .seed = 3});
        game.frames(1);
        for (int shower = 0; shower < showers; ++shower) {
            if (shower > 0) game.click("btnNext");
            finish(game);
            std::vector<sj::SceneObject*> stars = game.get("starsGroup").children();
            ASSERT_GE(stars.size(), 3u);
            for (sj::SceneObject* star : stars) {
                ASSERT_TRUE(star->activeInHierarchy() && star->sprite()->enabled) << where;
                EXPECT_FALSE(inView(game, *star)) << where << ", shower " << shower << ": " << star->name() << " at "
                                                  << star->position().x << ", " << star->position().y;
            }
        }
    }
}
