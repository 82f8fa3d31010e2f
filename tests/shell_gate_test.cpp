// The grown-ups' gate before every way out of the game: what puts it up, what passes it and what does not,
// the sums it asks, the shut-out after misses, the presses it takes and its fit on every screen shape.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/controls.h"
#include "platform/view.h"
#include "platform/world.h"
#include "platform/log.h"
#include "support/parent_gate.h"

namespace {

using namespace sj::test;

constexpr const char* ratedKey = "bylaOcenaPuzzle110";
constexpr const char* ratingStartsKey = "lpUruchomienPuzzle110";

// The menu with the privacy panel done; on its 25th start the rating panel is up.
Game menu(bool ratingUp, int width = 1280, int height = 720, sj::RunSettings settings = {}) {
    return Game({.scene = "menu", .prefs = {{"PrivasyShow", 1}, {ratingStartsKey, ratingUp ? 24 : 0}},
                 .width = width, .height = height, .settings = settings});
}

long openLines() {
    const auto& lines = sj::loggedLines();
    return std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("open ", 0) == 0; });
}

// The menu's two ways out: the maker's page, and the rating panel's yes (which also stores the rated flag).
struct WayOut {
    const char* control;
    bool ratingUp;
    std::string sj::RunSettings::*addressSetting;
    const char* address;
    bool storesRated;
};
const WayOut waysOut[] = {
    {"btnDeveloper", false, &sj::RunSettings::developerUrl, "https://example.org/maker", false},
    {"btnRateYes", true, &sj::RunSettings::storeUrl, "https://example.org/store", true},
};

// The run's settings with the way out's address set.
sj::RunSettings addressSet(const WayOut& w) {
    sj::RunSettings settings;
    settings.*w.addressSetting = w.address;
    return settings;
}

// The menu of one way out, its address set, after a click on the way out's control; then the steps.
template <class Steps> void afterClickOn(const WayOut& w, Steps&& steps) {
    Game game = menu(w.ratingUp, 1280, 720, addressSet(w));
    game.frames(2);
    game.click(w.control);
    steps(game);
}

bool inside(const sj::ScreenRect& inner, const sj::ScreenRect& outer) {
    const float slack = 0.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}
bool overlap(const sj::ScreenRect& a, const sj::ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool partOfGate(sj::SceneObject* o) {
    for (; o; o = o->parent()) if (o->name() == "parentGate") return true;
    return false;
}

TEST(ParentGate, EachWayOutPutsTheGateUpAndOpensNothing) {
    for (const WayOut& w : waysOut) {
        SCOPED_TRACE(w.control);
        afterClickOn(w, [](Game& game) {
            EXPECT_TRUE(gateUp(game));
            EXPECT_TRUE(game.engine().openedUrls().empty());
            EXPECT_EQ(openLines(), 0);
            EXPECT_FALSE(game.prefs().has(ratedKey));
        });
    }
}

TEST(ParentGate, TheRightAnswerOpensTheAddressOnceAndOnlyTheRatingStoresItsFlag) {
    for (const WayOut& w : waysOut) {
        SCOPED_TRACE(w.control);
        afterClickOn(w, [&w](Game& game) {
            passGate(game);
            game.frames(30);
            EXPECT_FALSE(gateUp(game));
            EXPECT_EQ(game.engine().openedUrls(), std::vector<std::string>{w.address});
            EXPECT_EQ(openLines(), 1);
            EXPECT_TRUE(game.logged(std::string("open ") + w.address));
            EXPECT_EQ(game.prefs().has(ratedKey), w.storesRated);
            EXPECT_FALSE(game.get("panelOcena").activeInHierarchy());
        });
    }
}

TEST(ParentGate, AWrongAnswerTheCloseControlOrAPressBesideTheAnswersOpensAndStoresNothing) {
    struct Failure { const char* name; void (*act)(Game&); };
    const Failure failures[] = {
        {"wrong answer", [](Game& g) { g.wait(2); g.click(wrongGateAnswer(g)); }},
        {"right answer before a grown-up could read it", [](Game& g) { g.click(rightGateAnswer(g)); }},
        {"close control", [](Game& g) { g.click("gateClose"); }},
        {"press on the card between question and answers", [](Game& g) { g.tap("gateCard"); }},
        {"press over the quit button beneath", [](Game& g) { g.tap("btnQuit"); }},
    };
    for (const WayOut& w : waysOut) {
        for (const Failure& f : failures) {
            SCOPED_TRACE(std::string(w.control) + ", " + f.name);
            afterClickOn(w, [&f](Game& game) {
                f.act(game);
                game.frames(30);
                EXPECT_FALSE(gateUp(game));
                EXPECT_TRUE(game.engine().openedUrls().empty());
                EXPECT_EQ(openLines(), 0);
                EXPECT_FALSE(game.prefs().has(ratedKey));
                EXPECT_FALSE(game.get("panelOcena").activeInHierarchy()) << "a gate not passed leaves the prompt as no does";
                EXPECT_FALSE(game.get("questionQuit").activeInHierarchy());
                EXPECT_EQ(game.engine().world().activeSceneName(), "menu");
            });
        }
    }
}

TEST(ParentGate, EveryOpeningAsksANewSumOfTwoToNineWithTheSumAndThreeNearDistinctNumbers) {
    Game game = menu(false);
    game.frames(2);
    std::set<int> firsts, seconds, rightSlots;
    std::pair<int, int> previous{0, 0};
    for (int opening = 0; opening < 300; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        game.click("btnDeveloper");
        ASSERT_TRUE(gateUp(game));
        auto [first, second] = gateAddends(game);
        EXPECT_TRUE(first >= 2 && first <= 9 && second >= 2 && second <= 9) << first << " + " << second;
        EXPECT_NE(std::make_pair(first, second), previous) << "the same question twice in a row";
        previous = {first, second};
        firsts.insert(first);
        seconds.insert(second);
        std::vector<int> numbers = gateAnswerNumbers(game);
        int sum = first + second;
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), sum), 1);
        EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size()) << "answers repeat";
        for (int n : numbers) EXPECT_LE(std::abs(n - sum), 3) << n << " is far from " << sum;
        rightSlots.insert(static_cast<int>(std::find(numbers.begin(), numbers.end(), sum) - numbers.begin()));
        game.click("gateClose");
    }
    EXPECT_EQ(firsts, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(seconds, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(rightSlots, (std::set<int>{0, 1, 2, 3}));
    EXPECT_TRUE(game.engine().openedUrls().empty());
}

TEST(ParentGate, ThreeMissesInARowShutItForThirtySecondsOfGameTime) {
    Game game = menu(false, 1280, 720, addressSet(waysOut[0]));
    game.frames(2);
    auto missOnce = [&] { game.click("btnDeveloper"); game.click(wrongGateAnswer(game)); };
    auto answersUsable = [&] {
        int usable = 0;
        for (int slot = 0; slot < gateAnswers; ++slot) usable += game.get(gateAnswerName(slot)).control()->interactable;
        return usable;
    };

    missOnce();
    missOnce();
    game.click("btnDeveloper");
    passGate(game);
    ASSERT_EQ(game.engine().openedUrls().size(), 1u) << "two misses and then the right answer pass";

    for (int i = 0; i < 3; ++i) missOnce();
    double shutAt = game.engine().time();
    game.click("btnDeveloper");
    ASSERT_TRUE(gateUp(game));
    EXPECT_EQ(answersUsable(), 0) << "the answers look disabled";
    EXPECT_TRUE(game.get("gateLocked").activeInHierarchy());
    passGate(game);
    EXPECT_EQ(game.engine().openedUrls().size(), 1u) << "the right answer does nothing while shut";
    game.click("gateClose");
    EXPECT_FALSE(gateUp(game));

    game.wait(29 - (game.engine().time() - shutAt));
    game.click("btnDeveloper");
    EXPECT_EQ(answersUsable(), 0) << "still shut after 29 s";
    game.wait(1.5);   // the shut-out ends while the panel is up
    EXPECT_EQ(answersUsable(), gateAnswers);
    EXPECT_FALSE(game.get("gateLocked").activeInHierarchy());
    game.click(rightGateAnswer(game));
    EXPECT_EQ(game.engine().openedUrls().size(), 2u);
}

TEST(ParentGate, WhileUpItIsOnTopAndTakesEveryPressSoNothingBeneathReacts) {
    Game game = menu(false);
    game.frames(2);
    game.click("btnDeveloper");
    ASSERT_TRUE(gateUp(game));

    const auto& objects = game.engine().world().objects();
    auto gate = std::find(objects.begin(), objects.end(), &game.get("parentGate"));
    for (auto it = gate; it != objects.end(); ++it)
        EXPECT_TRUE(!(*it)->control() || partOfGate(*it)) << (*it)->name() << " would be drawn over the gate";
    sj::Vec2 screen = game.engine().view().screenSize();
    for (int i = 0; i <= 16; ++i)
        for (int j = 0; j <= 9; ++j) {
            sj::Vec2 at{screen.x * i / 16.0f, screen.y * j / 9.0f};
            at = {std::min(at.x, screen.x - 1), std::min(at.y, screen.y - 1)};
            EXPECT_TRUE(partOfGate(game.engine().controls().topmostAt(at))) << "a press at " << at.x << "," << at.y << " gets past the gate";
        }

    // A press on the ball or on the play button beneath only closes the gate.
    for (const char* beneath : {"ball", "btnPlay"}) {
        SCOPED_TRACE(beneath);
        if (!gateUp(game)) game.click("btnDeveloper");
        game.tap(beneath);
        game.wait(1.0);
        EXPECT_FALSE(gateUp(game));
        EXPECT_FALSE(game.logged("ball grabbed"));
        EXPECT_EQ(game.engine().world().activeSceneName(), "menu");
    }
}

TEST(ParentGate, FitsEveryScreenShapeWithThumbSizedControlsThatDoNotOverlap) {
    struct Shape { int width, height; };
    for (Shape s : {Shape{1280, 720}, Shape{1024, 768}, Shape{2400, 1080}, Shape{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        Game game = menu(false, s.width, s.height);
        game.frames(2);
        game.click("btnDeveloper");
        game.get("gateLocked").setActive(true);   // the note's place is checked too
        sj::Engine& engine = game.engine();
        sj::ScreenRect window{0, 0, float(s.width), float(s.height)};
        EXPECT_TRUE(inside(window, engine.controls().rect(game.get("parentGate")))) << "the backdrop covers the window";

        std::vector<std::string> laidOut{"gateForGrownUps", "gateQuestion", "gateLocked", "gateClose"};
        for (int slot = 0; slot < gateAnswers; ++slot) laidOut.push_back(gateAnswerName(slot));
        for (const std::string& name : laidOut) {
            sj::ScreenRect r = engine.controls().rect(game.get(name));
            EXPECT_TRUE(inside(r, window)) << name << " leaves the window";
            EXPECT_TRUE(inside(r, engine.controls().rect(game.get("gateCard")))) << name << " leaves the card";
        }
        for (size_t i = 0; i < laidOut.size(); ++i)
            for (size_t j = i + 1; j < laidOut.size(); ++j)
                EXPECT_FALSE(overlap(engine.controls().rect(game.get(laidOut[i])), engine.controls().rect(game.get(laidOut[j]))))
                    << laidOut[i] << " overlaps " << laidOut[j];
        // A grown-up's thumb: no pressable control smaller than the test ad's close control, 120 canvas units.
        float thumb = 120 * engine.view().canvasScale();
        for (size_t i = 3; i < laidOut.size(); ++i) {
            sj::ScreenRect r = engine.controls().rect(game.get(laidOut[i]));
            EXPECT_GE(std::min(r.w, r.h), thumb - 0.5f) << laidOut[i] << " is too small";
        }
    }
}

} // namespace
