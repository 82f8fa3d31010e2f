// Every try answers: picking a piece up makes a sound, and a drop off its place makes a different sound and
// a short wiggle, after which the piece lies exactly where it was let go.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/log.h"
#include "platform/view.h"
#include "puzzle/Board.h"
#include "support/game.h"

using sj::test::Game;

namespace {
// `from` is the log's length noted before an action, so the scan covers just the lines added after
// it, and with nothing added the result is empty. This relies on the log not being cleared in
// between.
std::vector<std::string> soundsSince(size_t from) {
    std::vector<std::string> out;
    const auto& lines = sj::loggedLines();
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].starts_with("sound ")) out.push_back(lines[i]);
    return out;
}
std::string at(sj::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
} // namespace

TEST(TryFeedback, APressOnAPieceAnswersWithASound) {
    Game game({.scene = "gra", .seed = 8});
    game.frames(1);
    // Noted after the first frame, so a sound from the scene's start is not taken for the press's
    // answer.
    size_t before = sj::loggedLines().size();
    game.run("press piece3");
    std::vector<std::string> sounds = soundsSince(before);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NE(sounds[0], "sound oneOK");
    game.run("release");
}

TEST(TryFeedback, AWrongDropSoundsAndWigglesThenRestsWhereItWasLetGo) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int32_t>> prefs;
        const char* dropOn;   // the target the piece is dragged to, or empty: a press and release in place
    };
    const std::vector<Case> cases = {
        {"onto another number's target", {}, "trig3"},
        {"pressed and let go where it lies", {}, ""},
        {"at the kid level, onto another target", {{"lpPiecesPuzzleNew", 10}}, "trig1"},
    };
    for (const Case& c : cases) {
        Game game({.scene = "gra", .prefs = c.prefs, .seed = 8});
        game.frames(1);
        sj::SceneObject& piece = game.get("piece0");
        // An empty literal's first character is zero, which picks the in-place case; dropOn must
        // not be null.
        if (*c.dropOn) {
            game.run("press piece0");
            sj::Vec2 to = game.engine().view().worldToScreen(game.get(c.dropOn).position().xy());
            game.run("move " + at(to));
            game.frames(30);
        } else {
            game.run("press piece0");
        }
        // Noted after the press, or the pick-up sound would pass for the answer to the drop.
        size_t before = sj::loggedLines().size();
        game.run("release");
        // Read straight after the release: the wiggle's distance and the final return are both
        // measured from here.
        sj::Vec2 rest = piece.position().xy();
        // The largest distance is kept, because a piece back at rest looks just like one that
        // never moved.
        float farthest = 0;
        for (int frame = 1; frame <= 30; ++frame) {   // half a second
            game.frames(1);
            farthest = std::max(farthest, (piece.position().xy() - rest).length());
            // Sounds are judged once, at 18/60 s; the other frames only feed the distance.
            if (frame != 18) continue;   // 0.3 s after the release
            std::vector<std::string> sounds = soundsSince(before);
            EXPECT_FALSE(sounds.empty()) << c.what << ": the wrong drop was silent";
            for (const std::string& s : sounds) EXPECT_NE(s, "sound oneOK") << c.what;
        }
        EXPECT_GT(farthest, 0.01f) << c.what << ": the piece did not move after the wrong drop";
        // within a float's rounding: the board the piece lies on is scaled to the screen
        EXPECT_LT((piece.position().xy() - rest).length(), 1e-5f) << c.what << ": the piece did not come back to where it was let go";
        EXPECT_EQ(Board::current().placedCount(), 0) << c.what;
    }
}

TEST(TryFeedback, APieceTakenAgainWhileItWigglesFollowsTheFinger) {
    Game game({.scene = "gra", .seed = 8});
    game.frames(1);
    game.drag("piece0", "trig3");
    game.frames(3);
    // Three frames after the wrong drop the wiggle must still be running, or the second drag would
    // not interrupt anything.
    ASSERT_TRUE(Board::current().wigglingPiece());
    game.drag("piece0", "trig0");
    EXPECT_EQ(Board::current().placedCount(), 1);
    EXPECT_FALSE(Board::current().wigglingPiece());
}

namespace {
// How many times the outline of target k rises clearly into view over the next `seconds`.
int outlinePulses(Game& game, int k, double seconds) {
    sj::SceneObject& target = game.get("trig" + std::to_string(k));
    int pulses = 0;
    bool up = false;
    // Runs the game itself: 1.5 seconds is 90 frames, so calls for several outlines look at
    // successive stretches of time, not the same one.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        game.frames(1);
        const sj::Sprite* s = target.sprite();
        bool seen = s && s->enabled && s->color.a > 0.3f;
        // Counts the step from unseen to seen: unseen, seen, seen, unseen, seen gives 2. An
        // outline already up in the first frame counts too, as `up` begins false.
        pulses += seen && !up;
        up = seen;
    }
    return pulses;
}
} // namespace

TEST(TryFeedback, TwoMissesOfAPieceMakeItsOwnOutlinePulseTwice) {
    Game game({.scene = "gra", .seed = 8});
    game.frames(1);
    game.drag("piece1", "trig3");
    EXPECT_EQ(outlinePulses(game, 1, 1.5), 0) << "one miss is not yet a hint";
    // A miss of piece 2 between the two of piece 1 must not disturb the count for piece 1.
    game.drag("piece2", "trig4");
    game.drag("piece1", "trig0");
    EXPECT_EQ(Board::current().pulsingOutline(), 1);
    EXPECT_EQ(outlinePulses(game, 1, 1.5), 2);
    for (int k : {0, 2, 3, 4}) EXPECT_EQ(outlinePulses(game, k, 0.1), 0) << "outline " << k;
    EXPECT_EQ(Board::current().pulsingOutline(), -1);
    const sj::Sprite* outline = game.get("trig1").sprite();
    EXPECT_TRUE(outline && !outline->enabled) << "the outline stays out of sight between pulses";
}

TEST(TryFeedback, TwentySecondsWithoutACorrectDropMakeAnUnplacedOutlinePulse) {
    Game game({.scene = "gra", .seed = 8});
    game.frames(1);
    game.drag("piece0", "trig0");
    game.wait(15);
    game.drag("piece1", "trig1");   // a correct drop starts the twenty seconds again
    game.wait(15);
    EXPECT_EQ(Board::current().pulsingOutline(), -1);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(outlinePulses(game, k, 0.05), 0) << "outline " << k;
    // 15 s, five checks of 3 frames (0.25 s) and these 4 s make about 19.25 s since the last
    // correct drop.
    game.wait(4);
    EXPECT_EQ(Board::current().pulsingOutline(), -1);
    int pulsing = -1;
    // Up to 1.5 s more takes the clock past twenty; stopping at the first frame with an outline
    // lets the count below start with its first pulse.
    for (int frame = 0; frame < 90 && pulsing < 0; ++frame) {
        game.frames(1);
        pulsing = Board::current().pulsingOutline();
    }
    // Pieces 0 and 1 are placed, so 2 to 4 will do; -1, no outline, stops here before it can
    // become part of an object name.
    ASSERT_GE(pulsing, 2) << "no outline pulsed, or a placed piece's one";
    EXPECT_EQ(outlinePulses(game, pulsing, 1.3), 2);
}
