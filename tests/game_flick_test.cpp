// Quick flicks, as small children make them: a piece flung from its slot at the bottom and let go at once
// is judged where the finger lifts, not where the trailing pull had brought it by then.
#include <gtest/gtest.h>
#include <string>
#include "platform/engine.h"
#include "platform/view.h"
#include "common/names.h"
#include "puzzle/Board.h"
#include "support/board_template.h"
#include "support/game.h"

using sj::test::Game;

namespace {

std::string at(sj::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

struct FlickCase {
    const char* what;
    int liftFrames;        // frames between the last move and the lift (0: in the same frame)
    float widthsAway;      // how far below the piece's outline the flick ends, in piece widths
};

// Presses piece k on its slot, sweeps the finger to `end` in a few frames and lifts `liftFrames` later.
void flick(Game& game, int k, sj::Vec2 end, int liftFrames) {
    constexpr int sweepFrames = 5;   // a twelfth of a second from the slot to the outline
    sj::View& view = game.engine().view();
    sj::Vec2 from = view.worldToScreen(game.get("piece" + std::to_string(k)).position().xy());
    sj::Vec2 to = view.worldToScreen(end);
    game.run("press " + at(from));
    for (int i = 1; i < sweepFrames; ++i) game.run("move " + at(from + (to - from) * (float(i) / sweepFrames)));
    if (liftFrames == 0) { game.run("release " + at(to)); return; }
    game.run("move " + at(to));
    game.frames(liftFrames - 1);
    game.run("release");
}

} // namespace

TEST(GameFlick, AFlickFromABottomSlotIsJudgedWhereTheFingerLifts) {
    const FlickCase cases[] = {
        {"lifted with the last move", 0, 0}, {"lifted a frame later", 1, 0},
        {"lifted two frames later", 2, 0},   {"lifted three frames later", 3, 0},
        {"ending a piece and a half below its outline", 0, 1.5f},
        {"ending a piece and a half below, lifted three frames later", 3, 1.5f},
    };
    for (const FlickCase& c : cases) {
        // Each piece that some picture has at home in the top row, from the bottom slot its seed scatters it to
        // up to its outline there: the longest flick a board asks for. Targets are numbered in cell order, so
        // piece 4 lies in the top row only when all five do, which no picture has.
        for (int k = 0; k <= 3; ++k) {
            std::optional<int> picture = sj::test::pictureWithTopRowHome(k);
            ASSERT_TRUE(picture) << "no picture has piece " << k << " in the top row";
            uint32_t seed = static_cast<uint32_t>(k) + 1;
            Game game({.scene = "gra", .prefs = {{std::string(keys::picture), *picture}}, .width = 1024, .height = 768, .seed = seed});   // 4:3: the slots lie below
            game.frames(1);
            sj::SceneObject& piece = game.get("piece" + std::to_string(k));
            float width = piece.collider()->size.x;   // at full size, as it is while held
            sj::Vec2 outline = game.get("trig" + std::to_string(k)).position().xy();
            sj::Vec2 end = outline - sj::Vec2{0, width * c.widthsAway};
            std::string where = std::string(c.what) + ", piece " + std::to_string(k) + ", seed " + std::to_string(seed);
            ASSERT_LT(piece.position().y, outline.y - 3) << "the piece starts on a bottom slot: " << where;
            flick(game, k, end, c.liftFrames);
            EXPECT_FALSE(Board::current().heldPiece()) << where;
            if (c.widthsAway == 0) {
                EXPECT_EQ(Board::current().placedCount(), 1) << where;
                EXPECT_EQ(piece.sprite()->order, Board::placedOrder) << where;
                EXPECT_FALSE(piece.collider()->enabled) << where;
            } else {
                EXPECT_EQ(Board::current().placedCount(), 0) << where;
                EXPECT_EQ(piece.sprite()->order, Board::looseOrder) << where;
                EXPECT_LT((piece.position().xy() - end).length(), 0.01f) << "loose where the finger lifted: " << where;
                EXPECT_EQ(game.get("snd_oneOK").audio()->playCount, 0) << where;
            }
        }
    }
}
