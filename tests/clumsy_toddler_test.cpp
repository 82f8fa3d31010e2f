// A clumsy toddler on a 6.5-inch phone held sideways finishes nearly every baby board: its drops land off the
// outline's centre by a Gaussian error of 5 mm (never more than 12 mm), one drag in five is let go 20 to 40 mm
// short of the outline, and each piece is tried up to six times. Seeded, so each run plays the same boards.
#include <gtest/gtest.h>
#include <cmath>
#include <random>
#include <string>
#include "puzzle/Board.h"
#include "support/game.h"

using sj::Vec2;
using sj::test::Game;

namespace {

// The phone: 2400 x 1080 pixels on a 6.5-inch diagonal.
constexpr int phoneWidth = 2400, phoneHeight = 1080;
const double mmPerPixel = 6.5 * 25.4 / std::hypot(phoneWidth, phoneHeight);

struct Clumsiness {
    double aimSigmaMm = 5, aimCutMm = 12;        // where the finger lets go around the outline's centre
    double shortShare = 0.2;                     // the drags let go early...
    double shortMinMm = 20, shortMaxMm = 40;     // ...this far before the outline
    int triesPerPiece = 6;
};

class ClumsyToddler {
public:
    explicit ClumsyToddler(uint32_t seed) : rng_(seed) {}

    // Plays one baby board on a fresh game; true when all five pieces went home.
    bool playBoard(uint32_t boardSeed) {
        Game game({.scene = "gra", .prefs = {{"PrivasyShow", 1}, {"nrAdsActivated", 1}, {"lpPiecesPuzzleNew", 5}},
                   .width = phoneWidth, .height = phoneHeight, .seed = boardSeed});
        game.frames(2);
        for (int k = 0; k < 5; ++k) {
            const std::string piece = "piece" + std::to_string(k);
            for (int t = 0; t < clumsiness_.triesPerPiece && game.get(piece).sprite()->order != Board::placedOrder; ++t)
                game.drag(piece, at(letGoPoint(game, piece, "trig" + std::to_string(k))), 0.5);
        }
        return Board::current().placedCount() == 5;
    }

private:
    static std::string at(Vec2 p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

    Vec2 screenOf(Game& game, const std::string& name) {
        return game.engine().view().worldToScreen(game.get(name).position().xy());
    }

    // The outline's centre, off by the aim's error, and on one drag in five short of it along the way there.
    Vec2 letGoPoint(Game& game, const std::string& piece, const std::string& outline) {
        Vec2 from = screenOf(game, piece), to = screenOf(game, outline);
        std::normal_distribution<double> aim(0, clumsiness_.aimSigmaMm / mmPerPixel);
        Vec2 off;
        do off = {float(aim(rng_)), float(aim(rng_))};
        while (off.length() * mmPerPixel > clumsiness_.aimCutMm);
        Vec2 p = to + off;
        if (std::bernoulli_distribution(clumsiness_.shortShare)(rng_)) {
            Vec2 way = to - from;
            float length = way.length();
            double shortBy = std::uniform_real_distribution<double>(clumsiness_.shortMinMm, clumsiness_.shortMaxMm)(rng_) / mmPerPixel;
            if (length > 0) p = p - way * float(std::min<double>(shortBy, length) / length);
        }
        return p;
    }

    Clumsiness clumsiness_;
    std::mt19937 rng_;
};

} // namespace

TEST(ClumsyToddler, FinishesAtLeast97PercentOf200BabyBoardsOnAPhone) {
    constexpr int boards = 200;
    constexpr double fewestFinished = 0.97;
    ClumsyToddler toddler(2026);
    int finished = 0;
    for (uint32_t b = 0; b < boards; ++b) finished += toddler.playBoard(1000 + b);
    RecordProperty("finished", finished);
    EXPECT_GE(finished, fewestFinished * boards) << finished << " of " << boards << " boards finished";
}
