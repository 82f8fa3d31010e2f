// The finish effects as a child sees them: each of the three moves (what it draws at 0.3 s, 1 s and 3 s
// differs), stays around the finished picture and never draws over the picture's centre third.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>
#include "platform/engine.h"
#include "puzzle/Board.h"
#include "support/game.h"

using sj::test::Game;

namespace {

void finishBoard(Game& game) {
    for (int k = 0; k <= 4; ++k) game.drag("piece" + std::to_string(k), "trig" + std::to_string(k));
}

struct Rect { float left, bottom, right, top; };

// The world size of an object's sprite from its baked image and pixels per unit.
sj::Vec2 spriteSize(sj::SceneObject& o) {
    auto [w, h] = sj::test::referenceImageSize(SJ_DATA_DIR, o.sprite()->image);
    sj::Vec3 s = o.lossyScale();
    return {w / o.sprite()->ppu * std::fabs(s.x), h / o.sprite()->ppu * std::fabs(s.y)};
}

Rect centreThird(sj::SceneObject& picture) {
    sj::Vec2 size = spriteSize(picture), c = picture.position().xy();
    return {c.x - size.x / 6, c.y - size.y / 6, c.x + size.x / 6, c.y + size.y / 6};
}

// What an effect draws: every shown particle's image, place, turn, scale and opacity.
using Drawn = std::vector<std::tuple<std::string, float, float, float, float, float>>;
Drawn drawnBy(sj::SceneObject& effect) {
    Drawn out;
    for (sj::SceneObject* p : effect.children())
        if (p->sprite() && p->sprite()->enabled && p->activeInHierarchy())
            out.emplace_back(p->sprite()->image, p->position().x, p->position().y, p->rotation(), p->lossyScale().x,
                             p->sprite()->color.a);
    return out;
}

// The particles drawn on top of the picture whose circle around the whole sprite reaches into `r`.
std::vector<std::string> over(sj::SceneObject& effect, const Rect& r, int pictureOrder) {
    std::vector<std::string> hits;
    for (sj::SceneObject* p : effect.children()) {
        if (!p->sprite() || !p->sprite()->enabled || p->sprite()->order < pictureOrder) continue;
        sj::Vec2 size = spriteSize(*p), c = p->position().xy();
        float radius = std::sqrt(size.x * size.x + size.y * size.y) / 2;
        float dx = std::max({r.left - c.x, 0.0f, c.x - r.right}), dy = std::max({r.bottom - c.y, 0.0f, c.y - r.top});
        if (dx * dx + dy * dy < radius * radius) hits.push_back(p->sprite()->image + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    }
    return hits;
}

} // namespace

TEST(GameFinishEffects, EachEffectMovesAroundThePictureAndKeepsOffItsCentre) {
    std::set<int> seen;
    for (uint32_t seed = 1; seen.size() < 3 && seed < 40; ++seed) {
        Game game({.scene = "gra", .seed = seed});
        game.frames(1);
        finishBoard(game);
        int chosen = Board::current().endEffect();
        if (!seen.insert(chosen).second) continue;
        SCOPED_TRACE("Fx_End" + std::to_string(chosen + 1));
        sj::SceneObject& effect = game.get("Fx_End" + std::to_string(chosen + 1));
        sj::SceneObject& picture = *game.find("obrazek_all");
        Rect centre = centreThird(picture);
        std::map<int, Drawn> at;   // frames after the finish
        for (int frame = 1; frame <= 6 * 60; ++frame) {
            game.frames(1);
            std::vector<std::string> hits = over(effect, centre, picture.sprite()->order);
            ASSERT_TRUE(hits.empty()) << "frame " << frame << ": " << hits.front();
            if (frame == 18 || frame == 60 || frame == 180) at[frame] = drawnBy(effect);
        }
        for (auto& [frame, drawn] : at) EXPECT_FALSE(drawn.empty()) << "nothing drawn " << frame << " frames after the finish";
        EXPECT_NE(at[18], at[60]);
        EXPECT_NE(at[60], at[180]);
        EXPECT_NE(at[18], at[180]);
    }
    EXPECT_EQ(seen.size(), 3u) << "every effect was played";
}

TEST(GameFinishEffects, TheNextPictureHidesTheEffectAndTheNextFinishPlaysItFromTheStart) {
    Game game({.scene = "gra", .seed = 1});
    game.frames(1);
    finishBoard(game);
    sj::SceneObject& effect = game.get("Fx_End" + std::to_string(Board::current().endEffect() + 1));
    game.frames(18);
    Drawn early = drawnBy(effect);
    game.wait(2);
    game.click("btnNext");
    game.frames(2);
    EXPECT_FALSE(effect.activeInHierarchy());
    effect.setActive(true);   // as a finish shows it again
    game.frames(18);
    Drawn again = drawnBy(effect);
    ASSERT_EQ(again.size(), early.size()) << "a new showing starts the burst again";
    for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(std::get<0>(again[i]), std::get<0>(early[i]));
    EXPECT_NE(again, early) << "each showing scatters its particles anew";
}
