// A fresh board's shadow: the cells whose pieces have no target are drawn as the full picture shows them, so a
// child sees the picture with five holes, and the five holes, where the pieces with targets go, are not.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "common/FocusRing.h"
#include "common/names.h"
#include "support/game.h"
#include "support/pixels.h"

using namespace sj;
using namespace sj::test;

namespace {

// The mean difference of two screenshots' colour channels (0 to 255) inside a screen rectangle.
double meanDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width, ScreenRect r) {
    double sum = 0;
    int count = 0;
    for (int y = int(r.y); y < int(r.y + r.h); ++y)
        for (int x = int(r.x); x < int(r.x + r.w); ++x) {
            const uint32_t p = a[size_t(y * width + x)], q = b[size_t(y * width + x)];
            for (int shift : {0, 8, 16}) sum += std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff));
            count += 3;
        }
    return count ? sum / count : 0;
}

// The middle of a piece's cell, where neither a knob of the cut nor a hole's line reaches: the box of the cell
// (1.2 x 2.1 units) less the knobs' reach into it.
ScreenRect middleOfCell(Engine& e, Vec2 centre) { return screenRectOf(e, centre, {0.2f, 0.6f}); }

} // namespace

TEST(BoardShadow, AFreshBabyBoardShowsTheCellsWithoutTargetsInFullColourAndHolesForTheTargets) {
    for (int picture : {0, 37, 88}) {
        Game game({.scene = "gra", .prefs = {{std::string(keys::picture), picture}}, .render = true});
        game.wait(2.0);   // the new picture's effect has played
        Engine& e = game.engine();
        // The five loose pieces lie below the board; they are left out so that only the board is compared.
        for (int k = 0; k < 5; ++k) game.get("piece" + std::to_string(k)).sprite()->enabled = false;
        e.draw();
        const std::vector<uint32_t> board = screenPixels(e, "shadow-board-" + std::to_string(picture));
        game.get("obrazek_all").setActive(true);
        e.draw();
        const std::vector<uint32_t> full = screenPixels(e, "shadow-full-" + std::to_string(picture));
        ASSERT_EQ(board.size(), full.size());
        const int width = int(e.view().screenSize().x);
        for (int k = 0; k < 10; ++k) {
            // A hidden piece lies at its home; a target lies where its piece's home is.
            const Vec2 home = k < 5 ? game.get("trig" + std::to_string(k)).position().xy()
                                    : game.get("piece" + std::to_string(k)).position().xy();
            const double difference = meanDifference(board, full, width, middleOfCell(e, home));
            std::string what = "picture " + std::to_string(picture) + ", piece " + std::to_string(k);
            if (k < 5) EXPECT_GT(difference, 20.0) << what << ": a hole, not the picture";
            else EXPECT_LT(difference, 10.0) << what << ": drawn as the full picture";
        }
    }
}
