// Soak test: random play over every scene from the intro on, checking the invariants after every frame.
// SJ_LONG=1 plays ten times longer.
#include <gtest/gtest.h>
#include <cstdlib>
#include <set>
#include "support/random_player.h"

using namespace sj;
using namespace sj::test;

TEST(RandomPlay, KnownKeysAndRangesAreTheOnlyOnesAccepted) {
    struct Case { const char* key; int32_t value; bool ok; } cases[] = {
        {"nrObrazkaPuzzleNew", 109, true}, {"nrObrazkaPuzzleNew", 110, false}, {"lpPiecesPuzzleNew", 7, false},
        {"puzzleNewobrazek0(Clone)", 1, true}, {"puzzleNewobrazek07(Clone)", 1, false}, {"puzzleNewobrazek110(Clone)", 1, false},
        {"zapisPuzel11079", 1, true}, {"zapisPuzel11080", 1, false}, {"switchStepPuzzle110", 40, true}, {"switchStepPuzzle110", 45, false}, {"nrAdsActivated", 0, false}, {"whatever", 1, false}};
    for (const Case& c : cases) EXPECT_EQ(RandomPlayer::checkKey(c.key, c.value).empty(), c.ok) << c.key << " = " << c.value;
}

TEST(RandomPlay, EveryScenePlayedAtRandomKeepsItsInvariants) {
    const long frames = std::getenv("SJ_LONG") ? 1000000 : 100000;
    for (uint32_t seed : {11u, 29u}) {
        // one run drags, the other starts with easy touch on (a tap picks a piece up, the next puts it down)
        std::vector<std::pair<std::string, int32_t>> prefs;
        if (seed == 29u) prefs.emplace_back("easyTouchPuzzle110", 1);
        Game game({.scene = "intro", .prefs = prefs, .width = seed == 11u ? 1280 : 1024, .height = seed == 11u ? 720 : 768,
                   .seed = seed});
        RandomPlayer player(game, seed);
        while (player.framesChecked() < frames / 2 && player.violations().empty()) player.act();
        for (const std::string& v : player.violations()) ADD_FAILURE() << "seed " << seed << ": " << v;
        std::set<std::string> scenes(player.scenesSeen.begin(), player.scenesSeen.end());
        EXPECT_GE(scenes.size(), 5u) << "the random player should reach most scenes through the real buttons";
    }
}
