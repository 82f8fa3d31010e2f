// Keys and a gamepad on the board: the focus ring steps over the loose pieces left to right, a choice picks
// one up, the ring steps over the outlines, a choice puts it down, judged as a tap would be; Escape sets it back.
#include <gtest/gtest.h>
#include <SDL.h>
#include <algorithm>
#include <optional>
#include <string>
#include "common/FocusRing.h"
#include "common/names.h"
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/parts.h"
#include "platform/view.h"
#include "platform/world.h"
#include "platform/internal/window_events.h"
#include "puzzle/Board.h"
#include "puzzle/BoardKeys.h"
#include "support/game.h"
#include "support/log_watch.h"

using sj::test::Game;
using sj::test::expectLog;

namespace {

// The tests ask for the current board at each use and store no reference to it.
Board& board() { return Board::current(); }

// Opens the board scene directly, with the level set through the prefs instead of through the
// menus. `render` stays off unless a test feeds in real window events.
Game keysGame(int level = counts::babyLevel, bool render = false) {
    return Game({.scene = "gra", .prefs = {{std::string(keys::privacyHidden), 1}, {std::string(keys::level), level}}, .seed = 7,
                 .render = render});
}

// Both the object and its component are dereferenced unchecked, so call this only while the scene
// "gra" is up, not after a test has gone back to the menu.
BoardKeys& boardKeys(Game& game) { return *game.get("boardKeys").get<BoardKeys>(); }

// The commands each way of playing sends: one step on, and a choice.
struct Controller {
    // Ends up in the failure messages and in the generated test names, where GoogleTest takes only
    // letters, digits and underscores: keep spaces and hyphens out.
    const char* name;
    // Must move the ring forward, since stepToAndChoose sends nothing else to reach a spot.
    const char* stepOn;
    const char* choose;
};
constexpr Controller keyboard{"keyboard", "key Tab", "key Return"};
constexpr Controller arrows{"arrows", "key Right", "key Space"};
constexpr Controller gamepad{"gamepad", "button DPADRIGHT", "button A"};

// Steps the ring to the spot that satisfies `wanted` in the order the ring goes, then chooses it.
template <class Wanted> void stepToAndChoose(Game& game, const Controller& c, Wanted wanted) {
    game.run(c.stepOn);   // the first key shows the ring where it rests
    // A spot's place in this list is the number focus() reports for it. What the list holds
    // depends on the board: loose pieces when nothing is held, outlines once a piece is picked up,
    // so it is built anew for each choice.
    std::vector<BoardKeys::Spot> spots = BoardKeys::spots(board());
    auto it = std::find_if(spots.begin(), spots.end(), wanted);
    ASSERT_NE(it, spots.end());
    int target = static_cast<int>(it - spots.begin());
    // Going forward is enough because the ring wraps: with Tab, from spot 3 to spot 1 it passes
    // the remaining pieces and the screen's buttons, then starts again at 0. The same loop covers
    // a ring that was already showing, which the first key moved on by one. The guard of 20 must
    // exceed the whole round; it turns a stuck ring into a failure below instead of an endless
    // loop.
    for (int guard = 0; boardKeys(game).focus() != target && guard < 20; ++guard) game.run(c.stepOn);
    // A failed ASSERT leaves only this helper, not the test that called it, so callers check the
    // board's state themselves afterwards.
    ASSERT_EQ(boardKeys(game).focus(), target);
    game.run(c.choose);
}

// Two choices make one placement: the first picks the piece up, which turns the spots into
// outlines, and the second chooses among those. One number serves for both, as piece k belongs on
// outline k.
void placeByKeys(Game& game, const Controller& c, int piece) {
    sj::SceneObject* obj = board().pieces().at(static_cast<size_t>(piece)).get();
    // Matched by object, not by index: the spots run from left to right across the board, so piece
    // 0 may well be spot 3.
    stepToAndChoose(game, c, [&](const BoardKeys::Spot& s) { return s.piece == sj::ObjRef(obj); });
    // Stops here if nothing was picked up, because the spots would still be pieces and the search
    // for an outline would fail with a less telling message.
    ASSERT_TRUE(board().pieceWaitsForTap()) << c.name << ": piece " << piece << " is held";
    stepToAndChoose(game, c, [&](const BoardKeys::Spot& s) { return s.outline == piece; });
}

} // namespace

// Each level is played with each controller, six runs in all.
class KeysFinish : public ::testing::TestWithParam<std::tuple<int, Controller>> {};

TEST_P(KeysFinish, FiveChoicesOfPieceAndOutlineFinishTheBoard) {
    auto [level, controller] = GetParam();
    Game game = keysGame(level);
    game.frames(2);
    // Read before the first move, so the check at the end looks for the mark of the board that was
    // actually played.
    std::string mark = board().finishedKey();
    // Pieces 0 to 4 are the ones placed, at either level, and the count is checked after every
    // one, so a failure names the piece that went wrong.
    for (int k = 0; k < counts::piecesToFinish; ++k) {
        placeByKeys(game, controller, k);
        EXPECT_EQ(board().placedCount(), k + 1) << controller.name << " puts piece " << k << " home";
        EXPECT_FALSE(board().heldPiece());
    }
    EXPECT_TRUE(game.prefs().has(mark));
    EXPECT_TRUE(game.get("obrazek_all").activeInHierarchy());
    EXPECT_EQ(game.engine().world().activeSceneName(), "gra");
}

INSTANTIATE_TEST_SUITE_P(LevelsAndControllers, KeysFinish,
                         testing::Combine(testing::Values(counts::babyLevel, counts::kidLevel), testing::Values(keyboard, arrows, gamepad)),
                         [](const auto& info) {
                             // Gives names such as "keyboardBaby" and "gamepadKid"; GoogleTest
                             // needs each to be unique within the suite.
                             return std::string(std::get<1>(info.param).name) + (std::get<0>(info.param) == counts::babyLevel ? "Baby" : "Kid");
                         });

TEST(KeysPlay, TheRingGoesLeftToRightAndRingsThePieceWhole) {
    Game game = keysGame(counts::kidLevel);
    game.frames(2);
    EXPECT_FALSE(boardKeys(game).ring().shown()) << "no ring before a key is used";
    std::vector<float> xs;
    for (int i = 0; i < board().pieceCount(); ++i) {
        game.run("key Tab");
        ASSERT_TRUE(boardKeys(game).ring().shown());
        EXPECT_EQ(boardKeys(game).focus(), i) << "the first key shows the ring on the leftmost piece, each next one steps";
        const BoardKeys::Spot spot = BoardKeys::spots(board()).at(static_cast<size_t>(i));   // spots() is a fresh list
        // The spot's centre and half extents are turned into screen coordinates first, since the
        // ring's own rectangle is in those. At least as wide and as high, and covering the piece's
        // centre, is what counts as round it; the exact margin is left open.
        sj::ScreenRect piece = screenRectOf(game.engine(), spot.centre, spot.half), ring = boardKeys(game).ring().rect();
        EXPECT_TRUE(ring.w >= piece.w && ring.h >= piece.h && ring.contains(piece.centre())) << "the ring is round the focused piece";
        xs.push_back(spot.centre.x);
    }
    // The slack of 0.1 lets pieces that lie almost above one another come in either order.
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i], xs[i - 1] - 0.1f) << "Tab goes from left to right";
    // The loop left the ring on the last piece, pieceCount() - 1, so one step back gives
    // pieceCount() - 2.
    game.run("key Shift+Tab");
    EXPECT_EQ(boardKeys(game).focus(), board().pieceCount() - 2) << "Shift+Tab steps back";
    // Two steps on from there reach the last piece and then wrap to 0. Down is used because the
    // arrows stay on the pieces, while Tab would go on to the screen's buttons.
    game.run("key Down");
    game.run("key Down");
    EXPECT_EQ(boardKeys(game).focus(), 0) << "round again after the last";
    game.run("tap 2,2");
    EXPECT_FALSE(boardKeys(game).ring().shown()) << "a press hides the ring until the next key";
}

TEST(KeysPlay, AnotherOutlineLeavesThePieceLooseThereAndEscapeSetsAHeldPieceBack) {
    Game game = keysGame();
    game.frames(2);
    sj::SceneObject& first = *board().pieces().at(0);
    placeByKeys(game, keyboard, 0);
    ASSERT_EQ(board().placedCount(), 1);
    // Piece 1 onto piece 2's outline: a wrong drop, loose on that outline.
    sj::SceneObject& second = *board().pieces().at(1);
    // The spots change between these two calls: the first searches the loose pieces, the second
    // the outlines that piece 1 can now be put on.
    stepToAndChoose(game, keyboard, [&](const BoardKeys::Spot& s) { return s.piece == sj::ObjRef(&second); });
    stepToAndChoose(game, keyboard, [&](const BoardKeys::Spot& s) { return s.outline == 2; });
    EXPECT_EQ(board().placedCount(), 1);
    EXPECT_FALSE(board().heldPiece());
    // A wrong drop has to undo what picking up changed: the scale and the drawing order are those
    // of a loose piece again.
    EXPECT_NEAR(second.localScale().x, Board::scatteredScale, 1e-5);
    EXPECT_EQ(second.sprite()->order, Board::looseOrder);
    EXPECT_NEAR((second.position().xy() - board().homeOf(2)).length(), 0, 0.05f) << "loose where the outline is";
    EXPECT_FALSE(first.collider()->enabled) << "the placed piece stays placed";
    // Picked up again and set back with Escape: as it lay, and the scene stays.
    game.run("wait 0.5");   // the wrong drop's wiggle is over: the piece lies where it was let go
    // Taken only once the wiggle has ended; a position read in the middle of it would not be where
    // the piece rests, and the comparison after Escape would fail.
    sj::Vec3 before = second.position();
    stepToAndChoose(game, keyboard, [&](const BoardKeys::Spot& s) { return s.piece == sj::ObjRef(&second); });
    ASSERT_TRUE(board().heldPiece());
    // Escape has two meanings, chosen by whether a piece is held: here it must use up the key on
    // the piece and leave the scene alone.
    game.run("key Escape");
    EXPECT_FALSE(board().heldPiece());
    EXPECT_EQ(game.engine().world().activeSceneName(), "gra") << "Escape set the piece back instead of leaving";
    EXPECT_NEAR(second.localScale().x, Board::scatteredScale, 1e-5);
    EXPECT_EQ(second.sprite()->order, Board::looseOrder);
    EXPECT_NEAR((second.position() - before).xy().length(), 0, 1e-4f);
    // The default colour, so no tint from being held or from the earlier wrong drop is left on the
    // piece.
    EXPECT_EQ(second.sprite()->color, sj::Color{});
    game.run("button B");
    game.frames(2);
    EXPECT_EQ(game.engine().world().activeSceneName(), "menu") << "with nothing held, B goes one step back";
}

TEST(KeysPlay, KeysAndTapsMix) {
    Game game = keysGame();
    game.frames(2);
    sj::SceneObject& piece = *board().pieces().at(3);
    // Only the picking up is done by key; the outline is then chosen by pointer, so both ways of
    // playing must share the same held piece.
    stepToAndChoose(game, keyboard, [&](const BoardKeys::Spot& s) { return s.piece == sj::ObjRef(&piece); });
    ASSERT_TRUE(board().pieceWaitsForTap());
    game.tap("trig3");
    EXPECT_EQ(board().placedCount(), 1) << "a piece picked up by a key is put home by a tap on its outline";
    game.drag("piece4", "trig4");
    EXPECT_EQ(board().placedCount(), 2) << "dragging still works after keys";
}

// Tab goes on past the loose pieces over the screen's buttons and round again; Enter presses the ringed
// button; the arrows bring the ring back onto the board; with a piece held, Tab stays on the outlines.
TEST(KeysPlay, TabReachesTheButtonsPastThePiecesAndEnterPressesThem) {
    Game game = keysGame();
    game.frames(2);
    // spots() lists the board alone, while keySpots() has the same pieces first and the buttons
    // after them. An index below `pieces` therefore means the same spot in both, and one from
    // `pieces` up is a button.
    const int pieces = static_cast<int>(BoardKeys::spots(board()).size());
    game.run("key Tab");   // shows the ring on the first piece
    std::vector<std::string> passed;
    // Goes one full round, from the first piece back to it, noting each button passed. If the ring
    // did not wrap within 20 steps, the check after the loop fails.
    for (int guard = 0; guard < 20; ++guard) {
        game.run("key Tab");
        int focus = boardKeys(game).focus();
        if (focus == 0) break;
        if (focus < pieces) continue;
        std::vector<BoardKeys::Spot> spots = BoardKeys::keySpots(board(), game.engine());
        ASSERT_LT(focus, static_cast<int>(spots.size()));
        ASSERT_TRUE(spots[static_cast<size_t>(focus)].button) << "past the pieces, a button";
        sj::SceneObject& button = *spots[static_cast<size_t>(focus)].button;
        EXPECT_TRUE(boardKeys(game).ring().rect().contains(game.engine().controls().rect(button).centre())) << button.name();
        passed.push_back(button.name());
    }
    EXPECT_EQ(boardKeys(game).focus(), 0) << "round again to the first piece";
    // Other buttons may be reached as well; only these four are required, in whatever order.
    for (const char* name : {"btnNext", "btnBack", "btnRandom", "btnMenu"})
        EXPECT_NE(std::find(passed.begin(), passed.end(), name), passed.end()) << name << " is reached";

    game.run("key Shift+Tab");
    ASSERT_GE(boardKeys(game).focus(), pieces) << "Shift+Tab from the first piece goes back to the last button";
    game.run("key Right");
    EXPECT_LT(boardKeys(game).focus(), pieces) << "an arrow brings the ring back onto the board";

    // Any loose piece will do, so this takes the first in the list, and the ring wraps round to it
    // from wherever the arrow left it.
    stepToAndChoose(game, keyboard, [](const BoardKeys::Spot& s) { return s.piece.get() != nullptr; });
    ASSERT_TRUE(board().pieceWaitsForTap());
    // From the first outline, five steps go 1, 2, 3, 4 and back to 0. Had Tab gone on to the
    // buttons, the fifth would have ended on 5.
    for (int i = 0; i < counts::piecesToFinish; ++i) game.run("key Tab");
    EXPECT_EQ(boardKeys(game).focus(), 0) << "with a piece held, Tab goes round the five outlines";
    // The piece must be let go before the next part: while it is held, Tab stays on the outlines
    // and could not reach btnNext.
    game.run("key Escape");

    int shown = game.prefs().getInt(keys::picture);
    std::vector<BoardKeys::Spot> spots = BoardKeys::keySpots(board(), game.engine());
    // Spots that are pieces have no button, so that is tested before the name is read.
    auto next = std::find_if(spots.begin(), spots.end(), [](const BoardKeys::Spot& s) { return s.button && s.button->name() == "btnNext"; });
    ASSERT_NE(next, spots.end());
    for (int guard = 0; boardKeys(game).focus() != next - spots.begin() && guard < 20; ++guard) game.run("key Tab");
    game.run("key Return");
    game.frames(2);
    EXPECT_EQ(game.prefs().getInt(keys::picture), shown + 1) << "Enter on the next button brings the next picture";
}

namespace {

// Without `stepTenths` the preference is left unset, which is how the usual step is tested; a
// value is in tenths of a second, so 40 means 4.0 seconds.
Game switchGame(int level, std::optional<int> stepTenths = std::nullopt) {
    std::vector<std::pair<std::string, int32_t>> prefs{{std::string(keys::privacyHidden), 1}, {std::string(keys::level), level},
                                                       {std::string(keys::switchPlay), 1}};
    if (stepTenths) prefs.emplace_back(std::string(keys::switchStep), *stepTenths);
    return Game({.scene = "gra", .prefs = prefs, .seed = 11});
}

// Waits until the ring has stepped to the spot `wanted` by itself (its place in the scan order times the
// step, from the last choice), then presses `press`: the only input a one-switch player gives.
template <class Wanted> void pressWhenRinged(Game& game, const std::string& press, double step, Wanted wanted) {
    std::vector<BoardKeys::Spot> spots = BoardKeys::spots(board());
    auto it = std::find_if(spots.begin(), spots.end(), wanted);
    ASSERT_NE(it, spots.end());
    // The half step puts the press midway between two moves of the ring, leaving room for the few
    // frames run before the wait. For spot 2 at 1.5 seconds a step, the wait is 3.75 seconds: the
    // ring moved at 1.5 and 3.0 and would move again at 4.5.
    game.wait(static_cast<double>(it - spots.begin()) * step + step / 2);
    ASSERT_EQ(boardKeys(game).focus(), it - spots.begin()) << "the ring got there by itself";
    game.run(press);
}

} // namespace

// `step` is the expected length in seconds, written out separately from `stepTenths` so the
// conversion itself is checked.
struct SwitchCase { int level; std::optional<int> stepTenths; double step; const char* press; };

class SwitchPlay : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchPlay, OneButtonPressedAtTheRightMomentsFinishesTheBoard) {
    const SwitchCase& c = GetParam();
    Game game = switchGame(c.level, c.stepTenths);
    game.frames(2);
    // Unlike play with keys, where the ring waits for the first key: a player with one switch has
    // no key to call it up.
    EXPECT_TRUE(boardKeys(game).ring().shown()) << "the ring is there from the start";
    EXPECT_DOUBLE_EQ(boardKeys(game).switchStep(), c.step);
    std::string mark = board().finishedKey();
    for (int k = 0; k < counts::piecesToFinish; ++k) {
        sj::SceneObject* piece = board().pieces().at(static_cast<size_t>(k)).get();
        pressWhenRinged(game, c.press, c.step, [&](const BoardKeys::Spot& s) { return s.piece == sj::ObjRef(piece); });
        ASSERT_TRUE(board().pieceWaitsForTap()) << "piece " << k << " picked up";
        pressWhenRinged(game, c.press, c.step, [&](const BoardKeys::Spot& s) { return s.outline == k; });
        EXPECT_EQ(board().placedCount(), k + 1);
    }
    EXPECT_TRUE(game.prefs().has(mark));
}

// Covers the usual step and both ends of the allowed range, 10 and 40 tenths, each with a
// different switch. The tap's position does not matter: it chooses the ringed spot, wherever that
// is.
INSTANTIATE_TEST_SUITE_P(StepsAndSwitches, SwitchPlay,
                         testing::Values(SwitchCase{counts::babyLevel, std::nullopt, 1.5, "key Space"},
                                         SwitchCase{counts::kidLevel, 40, 4.0, "button X"},
                                         SwitchCase{counts::kidLevel, 10, 1.0, "tap 640,400"}));

TEST(SwitchPlayTest, TheRingStepsOnlyAsTimePassesAndABadStepIsLogged) {
    // Has to come before the game is made, as the step is read and the complaint logged while the
    // scene starts.
    expectLog("Switch step of 99 tenths of a second is out of range (10 to 40): the ring keeps its usual step");
    Game game = switchGame(counts::kidLevel, 99);
    game.frames(2);
    EXPECT_EQ(boardKeys(game).focus(), 0);
    game.wait(1.4);
    EXPECT_EQ(boardKeys(game).focus(), 0) << "not yet a step";
    // Brings the time to just over 1.6 seconds, past the one step due at 1.5 and well short of the
    // second at 3.0.
    game.wait(0.2);
    EXPECT_EQ(boardKeys(game).focus(), 1);
    // With n pieces this makes about 1.5 n + 0.1 seconds in all, so n steps have been taken and
    // the ring is back at 0.
    game.wait(1.5 * (board().pieceCount() - 1));
    EXPECT_EQ(boardKeys(game).focus(), 0) << "round again after the last piece";
    EXPECT_FALSE(board().heldPiece()) << "time alone chooses nothing";
}

namespace {

// Hands the event straight to the window's handler instead of SDL's queue, then runs a frame, so
// each call is one press with its effect visible on return. No key release is sent.
void keyDown(Game& game, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    sj::handleWindowEvent(game.engine(), e);
    game.frames(1);
}

void padButton(Game& game, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(button);
    sj::handleWindowEvent(game.engine(), e);
    game.frames(1);
}

} // namespace

// The window's own key and controller events reach the ring as the scripted player's do.
TEST(KeysPlay, WindowKeysAndControllerButtonsMoveAndChoose) {
    Game game = keysGame(counts::kidLevel, true);   // window events need the window
    game.frames(2);
    // The first Tab only shows the ring on spot 0; the second moves it to 1.
    keyDown(game, SDLK_TAB);
    keyDown(game, SDLK_TAB);
    EXPECT_EQ(boardKeys(game).focus(), 1);
    keyDown(game, SDLK_TAB, KMOD_LSHIFT);
    EXPECT_EQ(boardKeys(game).focus(), 0) << "Shift+Tab steps back";
    // The pad and the keyboard move the same ring: one step from each takes it from 0 to 2.
    padButton(game, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    keyDown(game, SDLK_DOWN);
    EXPECT_EQ(boardKeys(game).focus(), 2);
    keyDown(game, SDLK_a);
    EXPECT_FALSE(board().heldPiece()) << "a letter key chooses nothing";
    padButton(game, SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(board().pieceWaitsForTap()) << "A picks the ringed piece up";
    padButton(game, SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(board().heldPiece()) << "B sets it back";
    EXPECT_EQ(game.engine().world().activeSceneName(), "gra");
    // Picking up again after B also shows that setting a piece back leaves the ring on a piece,
    // ready to choose.
    keyDown(game, SDLK_RETURN);
    EXPECT_TRUE(board().pieceWaitsForTap()) << "Enter picks up too";
}
