// The sparkle of a new picture, as a child sees it after a press on next, back or random: the effect comes
// up over the new board, stays drawn for its own length (a second change starts it over) and then goes.
#include <gtest/gtest.h>
#include <string>
#include "decor/FadingEffect.h"
#include "platform/engine.h"
#include "platform/internal/renderer.h"
#include "platform/view.h"
#include "puzzle/Board.h"
#include "support/game.h"

using sj::test::Game;

namespace {

// Shown, not see-through, of a size the renderer draws, over the board's pieces and inside the window.
bool drawn(Game& game, sj::SceneObject& fx) {
    if (!fx.activeInHierarchy() || !fx.sprite() || !fx.sprite()->enabled || fx.sprite()->color.a < 0.05f) return false;
    std::optional<sj::Vec2> size = game.engine().renderer()->spriteSize(fx);
    if (!size || size->x <= 0 || size->y <= 0 || fx.sprite()->order <= Board::heldOrder) return false;
    sj::Vec2 px = game.engine().view().worldToScreen(fx.position().xy()), screen = game.engine().view().screenSize();
    return px.x > 0 && px.y > 0 && px.x < screen.x && px.y < screen.y;
}

// Frames, from the one the change came in, in which the effect is drawn without a break.
int framesDrawn(Game& game, sj::SceneObject& fx, int atMost) {
    int frames = 0;
    while (frames < atMost && drawn(game, fx)) {
        game.engine().draw();
        ++frames;
        game.frames(1);
    }
    return frames;
}

} // namespace

TEST(GameNewPictureEffect, IsDrawnOverTheNewBoardForItsOwnLengthAfterEveryChange) {
    for (const char* button : {"btnNext", "btnBack", "btnRandom"}) {
        Game game({.scene = "gra", .render = true});
        sj::SceneObject& fx = game.get("Fx_NewImage");
        float seconds = fx.get<FadingEffect>()->seconds;
        const int ownLength = static_cast<int>(seconds * 60);
        game.wait(seconds + 0.5);
        ASSERT_FALSE(fx.activeInHierarchy()) << "the opening's effect has ended";
        sj::ObjRef before = &Board::current().object();
        game.click(button);
        ASSERT_NE(&Board::current().object(), before.get()) << button << " showed a new board";
        int frames = framesDrawn(game, fx, 10 * 60);
        EXPECT_GE(frames, 18) << button << ": drawn at least 0.3 s";
        EXPECT_GE(frames, ownLength - 3) << button << ": its own length, less the last faint frames";
        EXPECT_LE(frames, ownLength + 1) << button;
        game.frames(1);
        EXPECT_FALSE(fx.activeInHierarchy()) << button << ": it goes after its length";
    }
}

TEST(GameNewPictureEffect, AChangeWhileItPlaysStartsItOver) {
    Game game({.scene = "gra", .render = true});
    sj::SceneObject& fx = game.get("Fx_NewImage");
    FadingEffect& effect = *fx.get<FadingEffect>();
    game.click("btnNext");
    game.wait(effect.seconds / 2);
    ASSERT_TRUE(drawn(game, fx));
    game.click("btnNext");
    EXPECT_LT(effect.shownFor(), 0.05) << "the second change starts it from the beginning";
    EXPECT_GE(framesDrawn(game, fx, 10 * 60), static_cast<int>(effect.seconds * 60) - 3);
}

TEST(GameNewPictureEffect, LengthsThatDoNotFitLogOneLineEachAndPlayPlainlyForASafeLength) {
    struct Case { const char* object; int framesShown; };
    const Case cases[] = {{"noLength", 60}, {"backwards", 60}, {"overfull", 30}};
    sj::test::expectLog("do not fit");
    Game game({.scene = "fading_lengths", .assets = Game::testData()});
    for (const Case& c : cases) EXPECT_TRUE(game.logged("Fading effect on " + std::string(c.object))) << c.object;
    for (const Case& c : cases) {
        sj::SceneObject& fx = game.get(c.object);
        fx.setActive(false);
        fx.setActive(true);
        int frames = 0;
        while (frames < 600 && fx.activeInHierarchy()) {
            EXPECT_EQ(fx.localScale().x, 1.0f) << c.object << ": no grow";
            game.frames(1);
            ++frames;
        }
        EXPECT_NEAR(frames, c.framesShown, 1) << c.object;
    }
}
