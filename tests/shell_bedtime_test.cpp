// The parents' bedtime: a number of pictures per session, set behind the gate in the options; when the
// session has finished that many, the goodnight screen comes instead of another picture, and only the gate
// goes on from there. A damaged stored limit is ignored, and a new start of the game is a new session.
#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <string>
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/world.h"
#include "support/parent_gate.h"
#include "support/text_fit.h"

namespace {

using namespace sj::test;

constexpr const char* limitKey = "playLimitPuzzle110";

void finishBoard(Game& game) {
    for (int k = 0; k <= 4; ++k) game.drag("piece" + std::to_string(k), "trig" + std::to_string(k));
}

bool goodnightUp(Game& game) {
    sj::SceneObject* night = game.find("goodnight");
    return night && night->activeInHierarchy();
}

int boards(Game& game) { return game.engine().world().countActive("Board"); }

// Automatic mode with the given limit (or none): the boards a session finishes before the goodnight.
Game automaticGame(std::optional<int> limit) {
    GameOptions options{.scene = "gra", .prefs = {{"autoZapisPuzzle110", 1}}, .seed = 4};
    if (limit) options.prefs.push_back({limitKey, *limit});
    return Game(options);
}

// Finishes boards in automatic mode until the goodnight comes or `most` are done; the finished count.
int playUntilGoodnight(Game& game, int most) {
    game.frames(1);
    for (int finished = 1; finished <= most; ++finished) {
        finishBoard(game);
        for (int frame = 0; frame < 60 * 10; ++frame) {
            if (goodnightUp(game)) return finished;
            game.frames(1);
        }
        if (boards(game) != 1) ADD_FAILURE() << "no next board after " << finished;
    }
    return most;
}

TEST(Bedtime, AtTheLimitTheGoodnightComesWithinTenSecondsAndNoFurtherBoardAppears) {
    for (int limit : {3, 5}) {
        SCOPED_TRACE(limit);
        Game game = automaticGame(limit);
        game.frames(1);
        for (int finished = 1; finished < limit; ++finished) {
            finishBoard(game);
            game.wait(9.5);
            ASSERT_FALSE(goodnightUp(game)) << "after " << finished;
            ASSERT_EQ(boards(game), 1);
        }
        finishBoard(game);
        double finishedAt = game.engine().time();
        while (!goodnightUp(game) && game.engine().time() - finishedAt < 10) game.frames(1);
        EXPECT_TRUE(goodnightUp(game)) << "no goodnight within ten seconds of the last finish";
        EXPECT_EQ(game.engine().world().activeSceneName(), "goodnight");
        for (int second = 0; second < 60; ++second) {
            game.wait(1);
            EXPECT_EQ(boards(game), 0) << "a board " << second << " s into the goodnight";
        }
        EXPECT_TRUE(goodnightUp(game));
    }
}

TEST(Bedtime, NoLimitOrADamagedOneLetsAutomaticModeGoOnWithOneLogLine) {
    struct Case { std::optional<int> stored; bool logged; };
    for (Case c : {Case{std::nullopt, false}, Case{7, true}, Case{-3, true}, Case{0, true}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        Game game = automaticGame(c.stored);
        EXPECT_EQ(playUntilGoodnight(game, 4), 4);
        EXPECT_FALSE(goodnightUp(game));
        std::string line = std::string(limitKey) + " holds " + (c.stored ? std::to_string(*c.stored) : "") + "; no bedtime";
        const auto& lines = sj::loggedLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), c.logged ? 1 : 0) << line;
    }
}

TEST(Bedtime, WithoutAutomaticModeTheLastPictureAlsoEndsInTheGoodnightAndTheButtonsStayOff) {
    Game game({.scene = "gra", .prefs = {{limitKey, 3}}, .seed = 2});
    game.frames(1);
    for (int finished = 1; finished <= 3; ++finished) {
        finishBoard(game);
        if (finished < 3) { game.wait(1); game.click("btnNext"); game.frames(2); }
    }
    for (const char* button : {"btnNext", "btnMenu", "btnAlbum"})
        EXPECT_FALSE(game.get(button).control()->enabled) << button << " leads past bedtime";
    game.wait(8);
    EXPECT_TRUE(goodnightUp(game));
}

// The goodnight screen: a child's taps change nothing; a grown-up passes the gate and a new session starts.
TEST(Bedtime, OnlyTheGateGoesOnFromTheGoodnightAndANewSessionStartsThere) {
    Game game = automaticGame(3);
    ASSERT_EQ(playUntilGoodnight(game, 3), 3);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 1279), y(0, 719);
    for (int tap = 0; tap < 40; ++tap) {
        game.tap(std::to_string(x(rng)) + "," + std::to_string(y(rng)));
        game.wait(0.3);
    }
    EXPECT_EQ(game.engine().world().activeSceneName(), "goodnight");
    EXPECT_TRUE(game.engine().openedUrls().empty());

    game.click("goodnightGrownUps");
    ASSERT_TRUE(gateUp(game));
    EXPECT_EQ(game.get("gateForGrownUps").control()->text, "For grown-ups: this changes the bedtime.");
    passGate(game);
    game.frames(2);
    EXPECT_EQ(game.engine().world().activeSceneName(), "menu");
    game.engine().world().loadScene("gra");
    EXPECT_EQ(playUntilGoodnight(game, 3), 3) << "the new session has its three pictures";
}

TEST(Bedtime, ANewStartOfTheGameIsANewSession) {
    Game first = automaticGame(3);
    ASSERT_EQ(playUntilGoodnight(first, 3), 3);
    Game next = automaticGame(3);
    next.frames(2);
    EXPECT_EQ(next.engine().world().activeSceneName(), "gra");
    EXPECT_EQ(boards(next), 1);
    EXPECT_EQ(playUntilGoodnight(next, 3), 3);
}

// The options: the bedtime button shows the setting and opens the choices only behind the gate.
TEST(Bedtime, TheOptionsSetTheLimitBehindTheGate) {
    Game game({.scene = "opcje", .prefs = {{"PrivasyShow", 1}}});
    game.frames(2);
    EXPECT_EQ(game.get("btnBedtime").control()->text, "Bedtime:\noff");
    game.click("btnBedtime");
    ASSERT_TRUE(gateUp(game));
    game.click("gateClose");
    EXPECT_FALSE(game.get("bedtimeChoices").activeInHierarchy()) << "the choices need the gate";

    struct Case { const char* choice; std::optional<int> stored; const char* shown; };
    for (Case c : {Case{"bedtimeChoice5", 5, "Bedtime:\nafter 5 pictures"}, Case{"bedtimeChoice20", 20, "Bedtime:\nafter 20 pictures"},
                   Case{"bedtimeChoice0", std::nullopt, "Bedtime:\noff"}, Case{"bedtimeChoice3", 3, "Bedtime:\nafter 3 pictures"}}) {
        SCOPED_TRACE(c.choice);
        game.click("btnBedtime");
        passGate(game);
        ASSERT_TRUE(game.get("bedtimeChoices").activeInHierarchy());
        game.click(c.choice);
        EXPECT_FALSE(game.get("bedtimeChoices").activeInHierarchy());
        EXPECT_EQ(game.prefs().has(limitKey), c.stored.has_value());
        if (c.stored) {
            EXPECT_EQ(game.prefs().getInt(limitKey), *c.stored);
        }
        EXPECT_EQ(game.get("btnBedtime").control()->text, c.shown);
    }
    EXPECT_TRUE(game.engine().openedUrls().empty());

    Game german({.scene = "opcje", .prefs = {{"PrivasyShow", 1}, {limitKey, 10}}, .languages = {"de"}});
    german.frames(2);
    EXPECT_EQ(german.get("btnBedtime").control()->text, "Schlafenszeit:\nnach 10 Bildern");
}

// The button's caption for every limit, in every language, on the smallest canvas.
TEST(Bedtime, EveryCaptionOfTheBedtimeButtonFitsInEveryLanguage) {
    for (const char* language : {"en", "de", "fr", "es", "it", "pl", "pt"}) {
        for (int limit : {3, 20}) {
            Game game({.scene = "opcje", .prefs = {{"PrivasyShow", 1}, {limitKey, limit}}, .width = 1024, .height = 768,
                       .render = true, .languages = {language}});
            game.frames(2);
            EXPECT_EQ(overflowOf(game, "btnBedtime", game.get("btnBedtime").control()->text), "") << language;
        }
    }
}

} // namespace

// The music that came along from the menu plays on at a soft share of its loudness while the goodnight shows,
// and is back to its usual loudness once a grown-up has let the child play on.
TEST(Bedtime, TheMusicPlaysSoftlyAtTheGoodnightAndAsBeforeAfterIt) {
    GameOptions options{.scene = "menu", .prefs = {{"autoZapisPuzzle110", 1}, {limitKey, 3}, {"PrivasyShow", 1}}, .seed = 4};
    Game game(options);
    game.frames(2);
    game.click("btnPlay");
    game.wait(1);
    ASSERT_EQ(game.engine().world().activeSceneName(), "gra");
    const sj::AudioSource& music = *game.get("gameMusic").audio();
    const float usual = music.volume;
    ASSERT_GT(usual, 0.5f);
    ASSERT_EQ(playUntilGoodnight(game, 3), 3);
    EXPECT_GT(music.volume, 0.0f) << "it still plays";
    EXPECT_LT(music.volume, usual * 0.5f) << "softly";
    game.click("goodnightGrownUps");
    passGate(game);
    game.frames(2);
    ASSERT_EQ(game.engine().world().activeSceneName(), "menu");
    EXPECT_FLOAT_EQ(game.get("gameMusic").audio()->volume, usual);
}
