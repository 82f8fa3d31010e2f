// The star that carries a star-puzzle piece, as a child in automatic mode sees it: over many finishes at
// each screen shape it is wholly inside the window for at least three seconds before the next picture.
#include <gtest/gtest.h>
#include <algorithm>
#include "common/names.h"
#include "puzzle/RewardStar.h"
#include "platform/engine.h"
#include "platform/view.h"
#include "platform/world.h"
#include "puzzle/Board.h"
#include "support/game.h"

using sj::test::Game;

namespace {

// Frames, from the finish to the automatic next picture, in which the whole star is inside the window.
int framesWhollyInView(Game& game) {
    sj::SceneObject& star = *game.engine().world().findWithTag(tags::starPieceStar);
    float radius = star.collider()->radius * std::fabs(star.lossyScale().x);
    sj::Vec2 topLeft = game.engine().view().screenToWorld({0, 0}), bottomRight = game.engine().view().screenToWorld(game.engine().view().screenSize());
    int inView = 0;
    const int framesToAdvance = static_cast<int>(Board::autoNextDelay * 60) - 1;
    for (int frame = 0; frame < framesToAdvance; ++frame) {
        game.frames(1);
        sj::Vec2 p = star.position().xy();
        inView += p.x - radius >= topLeft.x && p.x + radius <= bottomRight.x && p.y + radius <= topLeft.y &&
                  p.y - radius >= bottomRight.y;
    }
    return inView;
}

} // namespace

TEST(GamePieceStar, IsInViewAtLeastThreeSecondsBeforeTheAutomaticAdvanceAtEveryScreenShape) {
    struct Shape { int width, height; } shapes[] = {{1280, 720}, {1024, 768}, {2400, 1080}};
    for (const Shape& shape : shapes) {
        int fewest = 1 << 30;
        for (uint32_t seed = 1; seed <= 50; ++seed) {
            Game game({.scene = "gra", .prefs = {{std::string(keys::automatic), 1}}, .width = shape.width,
                       .height = shape.height, .seed = seed});
            game.frames(1);
            for (int k = 0; k <= 4; ++k) game.drag("piece" + std::to_string(k), "trig" + std::to_string(k));
            ASSERT_TRUE(Board::current().automatic());
            ASSERT_TRUE(game.get("starPuzel").activeInHierarchy()) << "finished, seed " << seed;
            int frames = framesWhollyInView(game);
            fewest = std::min(fewest, frames);
            EXPECT_GE(frames, 3 * 60) << shape.width << "x" << shape.height << ", seed " << seed;
        }
        RecordProperty(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " fewest frames", fewest);
    }
}

TEST(GamePieceStar, KeepsWithinThePlainStarsRangesAndSwervesGently) {
    Game game({.scene = "gra", .seed = 4});
    game.frames(1);
    for (int k = 0; k <= 4; ++k) game.drag("piece" + std::to_string(k), "trig" + std::to_string(k));
    RewardStar& star = *game.get("starPuzel").get<RewardStar>();
    EXPECT_GE(star.speed, 1.5f);
    EXPECT_LE(star.speed, 1.8f);
    EXPECT_GE(star.heading, 165.0f);
    EXPECT_LE(star.heading, 195.0f);
    game.wait(4.1);   // the swerve comes after four seconds
    EXPECT_GE(star.heading, 160.0f);
    EXPECT_LE(star.heading, 200.0f);
}
