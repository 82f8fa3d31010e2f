// Calm motion: chosen by the player or asked for by the system (unless the player chose full motion), it
// keeps the finish still: no particle burst but a still glow, the stars at half speed, no tween longer than a glance.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include "common/names.h"
#include "decor/FinishEffect.h"
#include "platform/engine.h"
#include "platform/internal/renderer.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/tweens.h"
#include "platform/view.h"
#include "platform/world.h"
#include "puzzle/Board.h"
#include "puzzle/RewardStar.h"
#include "support/game.h"
#include "support/pixels.h"

using sj::test::Game;

namespace {

// The system's wish goes in through the run settings and the player's choice through the stored
// prefs, so a test can set them against each other. The fixed seed lets a calm run and a
// full-motion run be compared piece by piece and star by star.
Game gameWith(bool systemAsks, std::vector<std::pair<std::string, int32_t>> prefs, bool render = false) {
    prefs.emplace_back(std::string(keys::privacyHidden), 1);
    sj::RunSettings settings;
    settings.calmMotion = systemAsks;
    return Game({.scene = "gra", .prefs = prefs, .seed = 3, .render = render, .settings = settings});
}

// Drags each piece that has a target onto the target of the same number; the last drop completes
// the board and starts the finish, so the waits in the tests count from here.
void finishBoard(Game& game) {
    for (int k = 0; k < counts::piecesToFinish; ++k) game.drag("piece" + std::to_string(k), "trig" + std::to_string(k));
}

// Counts a particle only if it is active and its sprite is enabled, over all three end effects,
// because the board may pick any of them. A child without a sprite counts as none.
size_t burstParticles(Game& game) {
    size_t n = 0;
    for (const char* name : {"Fx_End1", "Fx_End2", "Fx_End3"})
        for (sj::SceneObject* p : game.get(name).children()) n += p->activeInHierarchy() && p->sprite() && p->sprite()->enabled;
    return n;
}

// The board numbers its end effects from 0 and the scene objects from 1, hence the + 1. The object
// must carry a FinishEffect, as the pointer is followed unchecked.
FinishEffect& shownEffect(Game& game) {
    return *game.get(objects::endEffect(Board::current().endEffect() + 1)).get<FinishEffect>();
}

// The largest difference in any one of the three colour bytes; the top byte is ignored. For
// 0x102030 and 0x122a30 the gaps are 0, 10 and 2, so the result is 10.
int channelGap(uint32_t a, uint32_t b) {
    int gap = 0;
    for (int shift : {0, 8, 16}) gap = std::max(gap, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return gap;
}

// Edges in screen pixels with y growing downwards, as in the screenshots, so top is smaller than
// bottom.
struct Box { float left, top, right, bottom; };

// Where the finished picture lies on the screen, in pixels.
Box pictureOnScreen(Game& game) {
    sj::SceneObject* picture = nullptr;
    for (sj::SceneObject* o : Board::current().object().children())
        if (o->name() == objects::fullPicture) picture = o;
    // An ASSERT cannot be used in a function that returns a value, so a missing picture is
    // reported here and an empty box returned.
    EXPECT_TRUE(picture);
    if (!picture) return {};
    // The sprite's size is in world units and becomes pixels here; half of it on each side of the
    // centre gives the edges.
    sj::Vec2 size = *game.engine().renderer()->spriteSize(*picture) * game.engine().view().pixelsPerUnit();
    sj::Vec2 c = game.engine().view().worldToScreen(picture->position().xy());
    return {c.x - size.x / 2, c.y - size.y / 2, c.x + size.x / 2, c.y + size.y / 2};
}

} // namespace

// A null presentKey means that the player has chosen nothing; otherwise that one key is stored as
// 1.
struct ChoiceCase { bool systemAsks; const char* presentKey; bool calm; };

class CalmChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(CalmChoice, ThePlayersChoiceOrTheSystemsDecides) {
    const ChoiceCase& c = GetParam();
    std::vector<std::pair<std::string, int32_t>> prefs;
    if (c.presentKey) prefs.emplace_back(c.presentKey, 1);
    Game game = gameWith(c.systemAsks, prefs);
    game.frames(2);
    EXPECT_EQ(game.engine().calmMotion(), c.calm);
    EXPECT_TRUE(game.logged(std::string(c.calm ? logs::calmMotionOn : logs::calmMotionOff)));
}

// The log says the motion once, at the first scene, and again only when a scene starts with another.
TEST(CalmMotionTest, TheLogSaysTheMotionAtTheFirstSceneAndAtEachChange) {
    Game game = gameWith(true, {});
    game.frames(2);
    // Collects just the two motion lines in the order they were logged, so the comparisons below
    // catch a repeated line as well as a wrong one.
    auto said = [] {
        std::vector<std::string> lines;
        for (const std::string& line : sj::loggedLines())
            if (line == logs::calmMotionOn || line == logs::calmMotionOff) lines.push_back(line);
        return lines;
    };
    using Lines = std::vector<std::string>;
    EXPECT_EQ(said(), Lines{std::string(logs::calmMotionOn)});
    game.engine().world().loadScene("menu");
    game.frames(2);
    EXPECT_EQ(said(), Lines{std::string(logs::calmMotionOn)}) << "the same motion is not said again";
    // The choice changes while the menu is open, and the new line is expected once the next scene
    // has started.
    game.prefs().setInt(keys::livelyMotion, 1);
    game.engine().world().loadScene("gra");
    game.frames(2);
    EXPECT_EQ(said(), (Lines{std::string(logs::calmMotionOn), std::string(logs::calmMotionOff)}));
}

// Without a stored choice the system decides; with one, the player's choice wins in both
// directions, also where the system asks for the opposite.
INSTANTIATE_TEST_SUITE_P(Choices, CalmChoice,
                         testing::Values(ChoiceCase{false, nullptr, false}, ChoiceCase{true, nullptr, true},
                                         ChoiceCase{false, keys::calmMotion.data(), true},
                                         ChoiceCase{true, keys::livelyMotion.data(), false},
                                         ChoiceCase{true, keys::calmMotion.data(), true}));

TEST(CalmMotionTest, TheFinishHasNoBurstAndItsStarsFallAtHalfSpeed) {
    std::vector<float> fallen;
    // Full motion runs first, so fallen[0] is the full distance and fallen[1] the calm one.
    for (bool calm : {false, true}) {
        Game game = gameWith(calm, {});
        game.frames(2);
        finishBoard(game);
        game.wait(0.5);
        if (calm) EXPECT_EQ(burstParticles(game), 0u) << "no particles";
        else EXPECT_GT(burstParticles(game), 0u) << "the burst flies when motion is full";
        sj::SceneObject* star = nullptr;
        for (sj::SceneObject* o : game.engine().world().objects())
            if (o->activeInHierarchy() && o->get<RewardStar>() && o->sprite() && o->sprite()->enabled) { star = o; break; }
        ASSERT_TRUE(star);
        float y0 = star->position().y;
        game.wait(1.0);
        // World y grows upwards, so a falling star gives a positive distance.
        fallen.push_back(y0 - star->position().y);
    }
    // The full-motion star must have moved clearly before its distance is used as a divisor. After
    // that, a fall of 2 units asks for 0.9 to 1.1 in the calm run.
    ASSERT_GT(fallen[0], 0.5f);
    EXPECT_NEAR(fallen[1] / fallen[0], 0.5f, 0.05f) << "the same star falls half as far";
}

TEST(CalmMotionTest, TweensLastAtMostAGlance) {
    Game game = gameWith(true, {});
    game.frames(2);
    sj::SceneObject& box = game.engine().world().createObject("tweened");
    game.engine().tweens().moveX(box, 10, 3.0f);
    // The extra 0.05 s leaves room for the last frame. The box must stand at its end value, so a
    // tween that was merely cut off on the way would fail.
    game.wait(sj::Engine::calmLongestTween + 0.05);
    EXPECT_FLOAT_EQ(box.localPosition().x, 10) << "a 3 s move is over in a glance";
}

TEST(CalmMotionTest, TheScreenAfterAFinishBarelyChanges) {
    std::vector<size_t> changed;
    for (bool calm : {false, true}) {
        Game game = gameWith(calm, {}, true);
        game.frames(2);
        finishBoard(game);
        game.wait(0.3);
        std::vector<uint32_t> early = sj::test::screenPixels(game.engine(), "early");
        game.wait(0.7);
        std::vector<uint32_t> late = sj::test::screenPixels(game.engine(), "late");
        changed.push_back(sj::test::differingPixels(early, late));
    }
    ASSERT_GT(changed[0], 0u);
    // Calm motion may change less than a tenth of the pixels that full motion does between 0.3 s
    // and 1 s after the finish: against 5000 pixels, at most 499.
    EXPECT_LT(changed[1] * 10, changed[0]) << "calm: " << changed[1] << " pixels change, full motion: " << changed[0];
}

// The glow lies around the picture: lit at the finish, drawn where the picture is not, gone after the effect's time;
// with full motion the burst flies and the glow stays dark.
TEST(CalmMotionTest, TheFinishGlowsStillAroundThePictureForTheEffectsTime) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm" : "full motion");
        Game game = gameWith(calm, {}, true);
        game.frames(2);
        finishBoard(game);
        game.wait(0.3);
        FinishEffect& effect = shownEffect(game);
        ASSERT_TRUE(effect.glow);
        sj::SceneObject& glow = *effect.glow;
        ASSERT_EQ(glow.activeInHierarchy(), calm);
        // With full motion the dark glow is all there is to check; the screenshots and times below
        // concern the calm run.
        if (!calm) continue;

        std::vector<uint32_t> lit = sj::test::screenPixels(game.engine(), "calm-glow-lit");
        // The glow is switched off for the second screenshot with no wait in between, so the
        // pixels that differ are the ones it lights. It goes back on afterwards for the time
        // checks.
        glow.setActive(false);
        std::vector<uint32_t> dark = sj::test::screenPixels(game.engine(), "calm-glow-dark");
        glow.setActive(true);
        ASSERT_EQ(lit.size(), dark.size());
        // Must equal the screenshot's width, since it turns a pixel's index into its column and
        // row.
        const int width = 1280;
        Box p = pictureOnScreen(game);
        const float edge = (p.bottom - p.top) / 20;   // the picture's rounded corners let the glow through
        size_t around = 0, over = 0;
        for (size_t i = 0; i < lit.size(); ++i) {
            if (lit[i] == dark[i]) continue;
            float x = float(i % width), y = float(i / width);
            bool inside = x > p.left + edge && x < p.right - edge && y > p.top + edge && y < p.bottom - edge;
            if (!inside) ++around;
            else over += channelGap(lit[i], dark[i]) > 16;   // the picture's own soft-edged pixels let a trace through
        }
        // The light has to reach more than 2% of the screen's pixels, so a few stray ones do not
        // pass for a glow.
        EXPECT_GT(around, lit.size() / 50) << "a light around the picture";
        EXPECT_EQ(over, 0u) << "the picture itself stays as it is";

        // With the 0.3 s already waited, this stops 0.1 s before the effect's end and the next
        // wait 0.1 s after it: for a 2 s effect, at 1.9 s and 2.1 s.
        game.wait(effect.seconds() - 0.4);
        EXPECT_TRUE(glow.activeSelf()) << "shown for the effect's time";
        game.wait(0.2);
        EXPECT_FALSE(glow.activeSelf()) << "then gone";
    }
}
