// The rainbow finish draws one smooth arc: once it has drawn itself, its slices stand so close along the arc
// that no step between neighbours can be seen, and together they cover the whole half circle.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>
#include "puzzle/Board.h"
#include "support/game.h"

using sj::test::Game;

TEST(GameFinishRainbow, TheDrawnArcIsSmooth) {
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        Game game({.scene = "gra", .seed = seed});
        game.frames(1);
        for (int k = 0; k <= 4; ++k) game.drag("piece" + std::to_string(k), "trig" + std::to_string(k));
        if (Board::current().endEffect() != 2) continue;
        game.wait(2.0);   // the band has drawn itself
        sj::SceneObject& effect = game.get("Fx_End3");
        sj::Vec2 centre = effect.position().xy() + sj::Vec2{0, -2.1f};
        std::vector<float> angles;
        for (sj::SceneObject* p : effect.children())
            if (p->sprite() && p->sprite()->enabled && p->activeInHierarchy() && p->sprite()->image == "art/fx_rainbow_band") {
                sj::Vec2 d = p->position().xy() - centre;
                float degrees = std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
                angles.push_back(degrees < -90 ? degrees + 360 : degrees);   // the left end may read as -180
            }
        ASSERT_GE(angles.size(), 2u);
        std::sort(angles.begin(), angles.end());
        float widest = 0;
        for (size_t i = 1; i < angles.size(); ++i) widest = std::max(widest, angles[i] - angles[i - 1]);
        EXPECT_LE(widest, 1.5f) << "a step of " << widest << " degrees between neighbouring slices";
        EXPECT_LE(angles.front(), 2.0f);
        EXPECT_GE(angles.back(), 178.0f);
        return;
    }
    FAIL() << "no seed from 1 to 30 finished with the rainbow";
}
