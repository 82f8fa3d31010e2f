// The reward of a finished board: the star shower, taps on stars, the star-puzzle star and the animals,
// the flying piece, the sound holder's mute rule, and the draggable interface element.
#include <gtest/gtest.h>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include "puzzle/FlyingStarPiece.h"
#include "puzzle/RewardStar.h"
#include "platform/engine.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "platform/tweens.h"
#include "puzzle/DraggableControl.h"
#include "puzzle/Board.h"
#include "common/GameSounds.h"
#include "support/edited_data.h"
#include "support/game.h"

using sj::test::Game;

namespace {
Board& board() { return Board::current(); }

// The fifth drop finishes the board and brings up the stars, so tests of the reward call this
// first.
void finishBoard(Game& game) {
    for (int k = 0; k <= 4; ++k) game.drag("piece" + std::to_string(k), "trig" + std::to_string(k));
}

std::vector<sj::SceneObject*> starsOf(Game& game) { return game.get("starsGroup").children(); }

// Puts one object at a free spot of the screen, away from the other stars, and taps it there.
void tapAlone(Game& game, sj::SceneObject& target) {
    // Stars move about and may overlap, so the others go far off screen where they cannot take the
    // tap.
    for (sj::SceneObject* s : starsOf(game)) if (s != &target) s->setPosition({-30, 30, 0});
    target.setPosition({0, -3, 0});
    sj::Vec2 px = game.engine().view().worldToScreen({0, -3});
    game.run("tap " + std::to_string(px.x) + "," + std::to_string(px.y));
}

// Counts since the game was made, so a test that makes one game must add up its own taps.
int plays(Game& game, const std::string& source) { return game.get("snd_" + source).audio()->playCount; }
} // namespace

TEST(GameStars, EveryShowingRestartsTheStarsHighUp) {
    Game game({.scene = "gra", .seed = 2});
    game.frames(1);
    finishBoard(game);
    std::vector<sj::SceneObject*> all = starsOf(game);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](sj::SceneObject* s) { return s->hasTag("starPuzel"); }), 1);
    EXPECT_TRUE(game.get("starsMelody").activeInHierarchy());
    for (sj::SceneObject* s : all) {
        // The limits are wide enough for the star-puzzle star too, whose own speed and heading
        // stay in a narrower band.
        RewardStar& star = *s->get<RewardStar>();
        EXPECT_GE(star.speed, 1.5f);
        EXPECT_LE(star.speed, 3.5f);
        EXPECT_GE(star.heading, 140.0f);
        EXPECT_LE(star.heading, 229.0f);
        // Equal to its own floor, so the starting heading is a whole number of degrees.
        EXPECT_EQ(star.heading, std::floor(star.heading));
        EXPECT_TRUE(s->sprite()->enabled && s->collider()->enabled);
    }
    sj::SceneObject& puzzleStar = game.get("starPuzel");
    // The board, the star and the flying piece must agree on one number: for piece 7 the image is
    // starpuzzle/cell7. Otherwise a tap would unlock a different piece from the one shown.
    EXPECT_EQ(board().starPiece(), puzzleStar.get<RewardStar>()->starPiece);
    EXPECT_EQ(game.get("flyingPiece").sprite()->image, "starpuzzle/cell" + std::to_string(board().starPiece()));
    // The flying piece stays hidden until the star is tapped.
    EXPECT_FALSE(game.get("flyingPiece").sprite()->enabled);
}

TEST(GameStars, AStarFallsAndSwervesOnceAfterFourSeconds) {
    Game game({.scene = "gra", .seed = 2});
    game.frames(1);
    // Showing the group is enough to start the stars, so no board has to be finished here.
    game.get("starsGroup").setActive(true);
    sj::SceneObject& s = *starsOf(game)[0];
    float startY = s.position().y;
    // Read before any frame passes, so this is the starting place and not a point along the fall.
    EXPECT_GE(startY, 6.0f);
    EXPECT_LE(startY, 16.0f);
    EXPECT_GE(s.position().x, -7.0f);
    EXPECT_LE(s.position().x, 8.0f);
    float heading = s.get<RewardStar>()->heading;
    // Stops just short of the swerve at four seconds. The further 0.2 below makes 4.1, just past
    // it.
    game.wait(3.9);
    EXPECT_EQ(s.get<RewardStar>()->heading, heading);
    EXPECT_LT(s.position().y, startY - 1.0f) << "the star falls";
    game.wait(0.2);
    float swerve = s.get<RewardStar>()->heading;
    EXPECT_GE(swerve, 90.0f);
    EXPECT_LE(swerve, 299.0f);
    // Ends 10.1 seconds after the showing, so a swerve repeated every four seconds would have
    // changed the heading by now.
    game.wait(6);
    EXPECT_EQ(s.get<RewardStar>()->heading, swerve) << "one swerve per showing";
}

TEST(GameStars, TurnsTowardItsHeadingTheShorterWay) {
    struct Case { float from, to, fraction, expected; };
    // From 350 to 10 the short way is 20 degrees through 0, so halfway is 0 and not 180. A
    // fraction of 0 must leave the heading where it was.
    for (const Case& c : {Case{0, 180, 1, 180}, Case{0, 90, 0.5f, 45}, Case{170, 190, 0.5f, 180}, Case{350, 10, 0.5f, 0},
                          Case{140, 229, 0, 140}, Case{-90, 180, 1, 180}}) {
        float got = RewardStar::turnToward(c.from, c.to, c.fraction);
        // Angles a full turn apart count as equal. For -90 to 180 the short way may end at -180,
        // which differs from 180 by 360 and so by 0 here. The smaller of the two distances also
        // accepts 359.995 for an expected 0.
        float diff = std::fmod(std::fabs(got - c.expected), 360.0f);
        EXPECT_NEAR(std::min(diff, 360.0f - diff), 0.0f, 0.01f) << c.from << " -> " << c.to << " at " << c.fraction;
    }
}

TEST(GameRewardTaps, APlainStarVanishesWithItsSoundAndCannotBeHitAgain) {
    Game game({.scene = "gra", .seed = 3});
    game.frames(1);
    finishBoard(game);
    sj::SceneObject& star = *starsOf(game)[1];
    // The hit sound depends on this name, so a changed order of the children stops the test here
    // and not at a puzzling count later.
    ASSERT_EQ(star.name(), "stars");
    tapAlone(game, star);
    EXPECT_EQ(plays(game, "starHit"), 1);
    EXPECT_FALSE(star.sprite()->enabled);
    EXPECT_FALSE(star.collider()->enabled);
    // Taken again from the star itself, so the second tap lands where it is now. With its collider
    // off the count must stay at 1.
    sj::Vec2 px = game.engine().view().worldToScreen(star.position().xy());
    game.run("tap " + std::to_string(px.x) + "," + std::to_string(px.y));
    EXPECT_EQ(plays(game, "starHit"), 1);
    // The next showing of the group brings it back.
    game.get("starsGroup").setActive(false);
    // Hiding alone does not restore the star. It is the new showing that turns its sprite and
    // collider back on.
    game.get("starsGroup").setActive(true);
    EXPECT_TRUE(star.sprite()->enabled && star.collider()->enabled);
}

TEST(GameRewardTaps, TheStarPuzzleStarUnlocksItsPieceAndFliesItInEveryTap) {
    Game game({.scene = "gra", .seed = 3});
    game.frames(1);
    finishBoard(game);
    sj::SceneObject& star = game.get("starPuzel");
    int n = star.get<RewardStar>()->starPiece;
    // The piece number is appended directly, so piece 7 has the key zapisPuzel1107.
    std::string key = "zapisPuzel110" + std::to_string(n);
    sj::SceneObject& flying = game.get("flyingPiece");
    // Unlike a plain star, this one stays after a tap. The second round shows that the flight and
    // the sound start again although the piece is already unlocked.
    for (int tap = 1; tap <= 2; ++tap) {
        tapAlone(game, star);
        EXPECT_EQ(game.prefs().getInt(key), 1);
        EXPECT_EQ(board().lastStarPieceKey(), key);
        EXPECT_EQ(plays(game, "puzelStar"), tap);
        EXPECT_TRUE(flying.sprite()->enabled) << "visible during its flight";
        // Exactly two on both rounds, so a second tap does not pile new tweens on top of old ones.
        EXPECT_EQ(game.engine().tweens().countOn(flying), 2u);
        // The flight begins at (0, -3), where tapAlone put the star.
        EXPECT_LT((flying.position().xy() - sj::Vec2{0, -3}).length(), 0.1f);
        // Long enough for the flight to end, which leaves the piece hidden at scale 2 and ready
        // for the next tap.
        game.wait(1.6);
        EXPECT_FALSE(flying.sprite()->enabled) << "hidden once grown";
        EXPECT_FLOAT_EQ(flying.localScale().x, 2.0f);
    }
    EXPECT_EQ(plays(game, "starHit"), 0) << "the star-puzzle star is not named \"stars\"";
}

TEST(GameRewardTaps, TheNamedAnimalsAndTheMelodyStarPlayTheirVoices) {
    struct Case { std::string object, source; };
    for (const Case& c : {Case{"Monkey", "monkey"}, Case{"Cat", "cat"}, Case{"Dog2", "dog"}, Case{"Crow2", "crow"},
                          Case{"Sheep", "sheep"}, Case{"starsMelody", "melody2"}}) {
        // A new game for each case, so the play counts start from nothing.
        Game game({.scene = "gra", .seed = 3});
        game.frames(1);
        finishBoard(game);
        sj::SceneObject& o = game.get(c.object);
        // A finish shows at most one animal, drawn by chance, so the wanted one is switched on by
        // hand.
        o.setActive(true);
        // The melody star is cleared of its neighbours first, while the animals are tapped where
        // they stand.
        if (c.object == "starsMelody") tapAlone(game, o);
        else game.tap(c.object);
        EXPECT_EQ(plays(game, c.source), 1) << c.object;
    }
}

TEST(GameRewardTaps, ARenamedAnimalKeepsItsVoiceAndNoOther) {
    Game game({.scene = "gra", .seed = 3});
    game.frames(1);
    sj::SceneObject& dog = game.get("Dog2");
    dog.setActive(true);
    // The new name matches no animal in the scene, so the right sound shows that the voice does
    // not hang on the object's name.
    dog.setName("Dog");
    game.tap("Dog");
    EXPECT_EQ(plays(game, "dog"), 1);
    for (const char* s : {"cat", "monkey", "crow", "sheep", "starHit", "melody2"}) EXPECT_EQ(plays(game, s), 0) << s;
}

TEST(GameRewardTaps, RenamingTheCatInTheSceneDataKeepsItsVoice) {
    int renamed = 0;
    // Changes the name in the scene data before the game loads it, where the test above renames a
    // live object.
    sj::test::EditedData data({{"scenes/gra.json", [&](nlohmann::json& scene) {
        sj::test::forEachObject(scene["objects"], [&](nlohmann::json& o) {
            if (o.value("name", "") == "Cat") o["name"] = "Kitty", ++renamed;
        });
    }}});
    // Makes sure that the edit found its one object. Without this the test could pass on unchanged
    // data.
    ASSERT_EQ(renamed, 1);
    Game game({.scene = "gra", .seed = 3, .assets = data.path()});
    game.frames(1);
    // Confirms that the game was loaded from the edited copy.
    EXPECT_EQ(game.engine().world().findAny("Cat"), nullptr);
    finishBoard(game);
    sj::SceneObject& cat = game.get("Kitty");
    cat.setActive(true);
    game.tap("Kitty");
    EXPECT_EQ(plays(game, "cat"), 1);
    for (const char* s : {"dog", "monkey", "crow", "sheep", "starHit", "melody2"}) EXPECT_EQ(plays(game, s), 0) << s;
}

TEST(GameSounds, EffectsOffMutesTheElevenGameSourcesButNotTheBall) {
    const std::vector<std::string> eleven = {"endAll", "oneOK", "melody2", "brawo", "starHit", "monkey",
                                             "cat", "sheep", "dog", "crow", "puzelStar"};
    for (bool off : {true, false}) {
        std::vector<std::pair<std::string, int32_t>> prefs;
        // A stored 0 turns the effects off, and with no entry they are on.
        if (off) prefs.emplace_back("soundsOffPuzzle", 0);
        Game game({.scene = "gra", .prefs = prefs});
        game.frames(1);
        for (const std::string& s : eleven) EXPECT_EQ(game.get("snd_" + s).audio()->mute, off) << s;
        // The ball's source is outside the mute rule, so it is expected to sound in both rounds.
        EXPECT_FALSE(game.get("snd_ball").audio()->mute);
        EXPECT_EQ(GameSounds::current().effectsOn, !off);
    }
}

TEST(GameDragElement, MovesByTwiceThePointerMovement) {
    Game game({.scene = "gra"});
    game.frames(1);
    sj::SceneObject& panel = game.engine().world().createObject("panel");
    sj::Control& control = panel.addControl();
    control.size = {200, 200};
    // The component is looked up and made by its class name, then bound below, so the class must
    // be registered under exactly this name.
    const sj::ComponentClass* cls = sj::Registry::get().find("DraggableControl");
    ASSERT_TRUE(cls);
    sj::Component* c = panel.addComponent(cls->create());
    sj::Registry::bindClass(*c, *cls);
    // The drag reaches the component through these two names, so both must match the registered
    // class and its method.
    control.onDrag = {.target = &panel, .component = "DraggableControl", .method = "onDrag"};
    panel.setLocalPosition({30, 40, 0});
    // Lets a frame pass with the panel in its new place before its rectangle is read for the
    // press.
    game.frames(1);
    sj::Vec2 centre = game.engine().controls().rect(panel).centre();
    auto at = [](sj::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
    game.run("press " + at(centre));
    game.run("move " + at(centre + sj::Vec2{10, 4}));   // screen pixels grow downward: (10, -4) with y up
    game.run("release");
    // The movement of (10, -4) is doubled to (20, -8), so 30 + 20 = 50 and 40 - 8 = 32. The
    // compare is exact, z included.
    EXPECT_EQ(panel.localPosition(), (sj::Vec3{50, 32, 0})) << "moved by (20, -8)";
}
