// The game started before all of its data arrived (the browser's second package): the intro plays on while
// the rest is coming, the menu opens once it is here, and data lost on the way costs one log line, not the game.
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include "platform/log.h"
#include "support/game.h"

using sj::LaterData;
using sj::test::Game;

namespace {

constexpr double frame = 1.0 / 60.0;

struct Case {
    const char* name;
    std::optional<double> settlesAt;   // seconds into the intro the data is here (or lost); none: never
    LaterData settlesAs;
    double menuAt;                     // seconds the menu opens; 0: it never does in the time watched
};

// The intro itself waits 3 s.
const Case cases[] = {
    {"here from the start", 0.0, LaterData::Here, 3.0},
    {"here before the intro ends", 2.0, LaterData::Here, 3.0},
    {"here after the intro ends", 5.0, LaterData::Here, 5.0},
    {"lost after the intro ends", 4.0, LaterData::Lost, 4.0},
    {"never here", std::nullopt, LaterData::Here, 0.0},
};

int linesWith(const std::string& text) {
    int n = 0;
    for (const std::string& line : sj::loggedLines()) n += line.find(text) != std::string::npos;
    return n;
}

const std::string lostLine = "the rest of the game's data did not arrive";

TEST(LaterData, TheIntroWaitsForTheRestOfTheDataThenOpensTheMenu) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sj::clearLoggedLines();
        Game game({.scene = "intro"});
        double now = 0;
        game.engine().setLaterData([&] {
            if (!c.settlesAt || now < *c.settlesAt) return LaterData::Coming;
            return c.settlesAs;
        });
        auto scene = [&] { return game.engine().world().activeSceneName(); };
        auto waitUntil = [&](double t) { while (now < t) { game.frames(1); now += frame; } };
        double watched = c.menuAt > 0 ? c.menuAt : 20.0;
        waitUntil(watched - 3 * frame);
        EXPECT_EQ(scene(), "intro");
        EXPECT_NE(game.find("title"), nullptr) << "the intro's picture is still up while it waits";
        if (c.menuAt > 0) {
            waitUntil(watched + 4 * frame);
            EXPECT_EQ(scene(), "menu");
        } else {
            std::optional<double> next = game.engine().secondsToNextChange();
            EXPECT_FALSE(next && *next == 0) << "a scene change held for the data keeps no frame running";
        }
        EXPECT_EQ(linesWith(lostLine), c.settlesAs == LaterData::Lost ? 1 : 0);
    }
}

} // namespace
