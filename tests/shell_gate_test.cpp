// The grown-ups' gate before every way out of the game: what puts it up, what passes it and what does not,
// the sums and the keypad, the growing shut-out, a persistent guesser, and its fit on every screen shape.
#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/controls.h"
#include "platform/view.h"
#include "platform/world.h"
#include "platform/log.h"
#include "platform/texts.h"
#include "support/parent_gate.h"
#include "support/text_fit.h"

namespace {

using namespace sj::test;

constexpr const char* ratedKey = "bylaOcenaPuzzle110";
constexpr const char* ratingStartsKey = "lpUruchomienPuzzle110";

// The menu with the privacy panel done; on its 25th start the rating panel is up.
Game menu(bool ratingUp, int width = 1280, int height = 720, sj::RunSettings settings = {}) {
    // The stored count is that of the starts before this one, so 24 makes this the 25th and 0
    // keeps the rating panel down.
    return Game({.scene = "menu", .prefs = {{"PrivasyShow", 1}, {ratingStartsKey, ratingUp ? 24 : 0}},
                 .width = width, .height = height, .settings = settings});
}

// Counts the log lines that begin with "open ". Searching backwards from position 0 can match only
// at the start, so the word further along a line does not count.
long openLines() {
    const auto& lines = sj::loggedLines();
    return std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("open ", 0) == 0; });
}

// The menu's two ways out: the maker's page, and the rating panel's yes (which also stores the rated flag).
struct WayOut {
    const char* control;
    bool ratingUp;
    // A pointer to the settings field that holds this way out's address, so the same test body can
    // fill in either one.
    std::string sj::RunSettings::*addressSetting;
    const char* address;
    bool storesRated;
};
// The order matters: the shut-out and guesser tests take waysOut[0] as the way out that needs no
// rating panel.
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
    // The game lives only for this call, so each use starts with no misses and nothing opened; the
    // steps must not keep a reference to it.
    Game game = menu(w.ratingUp, 1280, 720, addressSet(w));
    game.frames(2);
    game.click(w.control);
    steps(game);
}

bool inside(const sj::ScreenRect& inner, const sj::ScreenRect& outer) {
    // Half a pixel of play, so that rounding in the layout does not count as leaving the box.
    const float slack = 0.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}
// The comparisons are strict, so boxes that only share an edge do not overlap: one that ends at x
// = 100 and one that starts there are apart.
bool overlap(const sj::ScreenRect& a, const sj::ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// Climbs from the object through its parents. A null object, as when a press hits no control,
// gives false and so counts as outside the gate.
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
            // Half a second more, so that a second opening coming late would show in the list and
            // in the log count below.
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

TEST(ParentGate, AWrongAnswerTheCloseControlOrAPressBesideTheKeysOpensAndStoresNothing) {
    // The actions are plain function pointers, so the lambdas in the table must capture nothing
    // and get the game as their argument.
    struct Failure { const char* name; void (*act)(Game&); };
    const Failure failures[] = {
        {"wrong answer", [](Game& g) { missGate(g); }},
        {"the sum's first key before a grown-up could read it", [](Game& g) {
             // The digit is right, for example 5 for 47 + 8 = 55, but it is pressed with no wait.
             // The digit cases below wait two seconds first, so that the digits fail them and not
             // the haste.
             g.click(gateKeyShowing(g, std::to_string(gateSum(g)).substr(0, 1)));
         }},
        {"a third digit", [](Game& g) {
             g.wait(2);
             // For a sum of 55 this presses 5, 5 and 0. The right two digits must not pass once a
             // third follows, even without "=".
             for (char d : std::to_string(gateSum(g)) + "0") g.click(gateKeyShowing(g, std::string(1, d)));
         }},
        {"the sum's first digit alone", [](Game& g) {
             g.wait(2);
             // For a sum of 55 this answers 5, so a right beginning must not be taken for the
             // whole answer.
             typeOnGate(g, std::to_string(gateSum(g)).substr(0, 1));
         }},
        {"close control", [](Game& g) { g.click("gateClose"); }},
        {"press on the card between question and keys", [](Game& g) { g.tap("gateCard"); }},
        {"press over the quit button beneath", [](Game& g) { g.tap("btnQuit"); }},
    };
    for (const WayOut& w : waysOut) {
        for (const Failure& f : failures) {
            SCOPED_TRACE(std::string(w.control) + ", " + f.name);
            // Every pair of way out and failure gets its own game. Sharing one would add up the
            // misses, and after three the gate would be shut for a reason that is not under test.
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

// The keypad: ten digits and "=", each key showing what it enters, and an entry that shows what was typed.
TEST(ParentGate, EveryOpeningAsksANewSumOfATwoDigitAndAOneDigitNumberOnAKeypadOfTheTenDigits) {
    Game game = menu(false);
    game.frames(2);
    std::set<int> seconds;
    // Both start outside the range of first numbers, 11 to 79, so the first opening replaces them.
    int smallestFirst = 100, largestFirst = 0;
    // No question has these numbers, so the first comparison with the previous one cannot fail.
    std::pair<int, int> previous{0, 0};
    for (int opening = 0; opening < 300; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        game.click("btnDeveloper");
        ASSERT_TRUE(gateUp(game));
        auto [first, second] = gateAddends(game);
        // These ranges keep every sum at two digits, from 11 + 2 = 13 to 79 + 9 = 88. The checks
        // that split the sum into a first and a second digit rest on that.
        EXPECT_TRUE(first >= 11 && first <= 79 && second >= 2 && second <= 9) << first << " + " << second;
        EXPECT_NE(std::make_pair(first, second), previous) << "the same question twice in a row";
        previous = {first, second};
        smallestFirst = std::min(smallestFirst, first);
        largestFirst = std::max(largestFirst, first);
        seconds.insert(second);
        EXPECT_EQ(game.get("gateEntry").control()->text, "?") << "a new question starts with an empty entry";
        game.click("gateClose");
    }
    // The draws need not hit 11 and 79 themselves: any of the three lowest and of the three
    // highest first numbers will do. The 300 openings make that, and all eight second numbers, as
    // good as certain for even draws.
    EXPECT_LE(smallestFirst, 13);
    EXPECT_GE(largestFirst, 77);
    EXPECT_EQ(seconds, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));

    game.click("btnDeveloper");
    // A multiset, because a plain set would hide a digit that stands on two keys.
    std::multiset<std::string> shown;
    for (const std::string& key : gateKeys(game)) shown.insert(game.get(key).control()->text);
    EXPECT_EQ(shown, (std::multiset<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "="}));
    // Lets the gate stand for a second first, since a key pressed the moment it comes up counts as
    // a miss. The 300 closings before this must not count as misses either, or the keys would be
    // shut by now.
    game.wait(1);
    std::string sum = std::to_string(gateSum(game));
    game.click(gateKeyShowing(game, sum.substr(0, 1)));
    EXPECT_EQ(game.get("gateEntry").control()->text, sum.substr(0, 1));
    game.click(gateKeyShowing(game, sum.substr(1, 1)));
    EXPECT_EQ(game.get("gateEntry").control()->text, sum);
    EXPECT_TRUE(game.engine().openedUrls().empty()) << "nothing opens before \"=\"";
}

// Sets of three misses shut the gate for 30 s, then 60 s, then 120 s; a passed gate starts again at 30 s.
TEST(ParentGate, EachFurtherSetOfThreeMissesShutsItTwiceAsLongInGameTime) {
    Game game = menu(false, 1280, 720, addressSet(waysOut[0]));
    game.frames(2);
    // A miss takes the gate down, so each one needs a new opening.
    auto missOnce = [&] { game.click("btnDeveloper"); missGate(game); };
    auto keysUsable = [&] {
        int usable = 0;
        // Each usable key adds one: 0 means that all are disabled, and the number of keys that all
        // work.
        for (const std::string& key : gateKeys(game)) usable += game.get(key).control()->interactable;
        return usable;
    };
    // The whole seconds after `shutAt` until the gate takes answers again, read by opening it once a second.
    auto shutSeconds = [&](double shutAt) {
        for (int second = 5; second < 600; ++second) {
            // Waits up to a moment measured from shutAt rather than for one second, so the time
            // spent on clicks does not add up. Counting starts at 5 because the caller has already
            // used some time, which also means a shorter shut-out would read as 5.
            game.wait(shutAt + second - game.engine().time());
            // Opening and closing only looks at the gate and must not lengthen the shut-out. With
            // 30 s the keys are still dead at second 29 and work at second 30, which is returned.
            game.click("btnDeveloper");
            bool shut = keysUsable() == 0;
            EXPECT_EQ(game.get("gateLocked").activeInHierarchy(), shut);
            game.click("gateClose");
            if (!shut) return second;
        }
        // Ten minutes without an answer gives 600, which matches none of the expected lengths.
        return 600;
    };
    // Returns the time just after the third miss, from which the shut-out is measured.
    auto threeMisses = [&] {
        for (int i = 0; i < 3; ++i) missOnce();
        return game.engine().time();
    };

    // Two misses stay below the limit of three, and the pass after them must clear them, so that
    // the sets below start from none.
    missOnce();
    missOnce();
    game.click("btnDeveloper");
    passGate(game);
    ASSERT_EQ(game.engine().openedUrls().size(), 1u) << "two misses and then the right answer pass";

    for (int expected : {30, 60, 120}) {
        SCOPED_TRACE(std::to_string(expected) + " s");
        double shutAt = threeMisses();
        game.click("btnDeveloper");
        ASSERT_TRUE(gateUp(game));
        EXPECT_EQ(keysUsable(), 0) << "the keys look disabled";
        // Gives the right answer on dead keys. The count stays at the one address opened before
        // the loop, and the gate stays up until it is closed by hand.
        passGate(game);
        EXPECT_EQ(game.engine().openedUrls().size(), 1u) << "the right answer does nothing while shut";
        game.click("gateClose");
        EXPECT_EQ(shutSeconds(shutAt), expected);
    }

    double shutAt = threeMisses();   // the fourth set: four minutes
    game.click("btnDeveloper");
    // The fourth shut-out doubles 120 s to 240 s. The panel stays open from here: at 239 s the
    // keys are still dead, and 1.5 s later, at 240.5 s, they must work without a new opening.
    game.wait(shutAt + 239 - game.engine().time());
    EXPECT_EQ(keysUsable(), 0);
    game.wait(1.5);   // the shut-out ends while the panel is up: the keys come back at once
    EXPECT_EQ(keysUsable(), static_cast<int>(gateKeys(game).size()));
    EXPECT_FALSE(game.get("gateLocked").activeInHierarchy());
    typeOnGate(game, std::to_string(gateSum(game)));
    EXPECT_EQ(game.engine().openedUrls().size(), 2u);
    // The pass just above ends the doubling: the next set gives 30 s, where a gate that went on
    // doubling would give 480 s.
    EXPECT_EQ(shutSeconds(threeMisses()), 30) << "a passed gate starts again at the first shut-out";
}

// A child who keeps at it: taps on the gate's keys and close control while it is up, on the way out while
// it is down, a second or two apart. A grown-up who reads the question passes at the first try.
TEST(ParentGate, APersistentGuesserOpensNothingInAllButOneRunAndAGrownUpPassesAtOnce) {
    int opened = 0;
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game game({.scene = "menu", .prefs = {{"PrivasyShow", 1}}, .seed = seed, .settings = addressSet(waysOut[0])});
        game.frames(2);
        // The same seed feeds the game and the taps, so the seed named in a failure's trace is
        // enough to repeat that run.
        std::mt19937 rng(seed);
        // More than a second apart, so a tap is not turned away for coming too soon after the gate
        // went up, and a lucky guess has a real chance to count.
        std::uniform_real_distribution<double> pause(1.05, 2.5);
        bool gateSeen = false;
        // Ends after 40 taps, or earlier once an address has opened, so a run counts at most once.
        for (int tap = 0; tap < 40 && game.engine().openedUrls().empty(); ++tap) {
            if (gateUp(game)) {
                std::vector<std::string> controls = gateKeys(game);
                controls.push_back("gateClose");
                // Eleven keys and the close control are equally likely. A given right answer takes
                // two digits and "=" in order, a chance of 1 in 12 x 12 x 12 = 1728 for any three
                // taps in a row on an open gate.
                game.click(controls[std::uniform_int_distribution<size_t>(0, controls.size() - 1)(rng)]);
                gateSeen = true;
            } else {
                game.click("btnDeveloper");
            }
            game.wait(pause(rng));
        }
        // Without this a gate that never came up would let the run pass without testing a guess.
        EXPECT_TRUE(gateSeen);
        opened += !game.engine().openedUrls().empty();

        // A second game with the same seed and no misses behind it, so the guesser's shut-outs do
        // not touch the grown-up.
        Game parent({.scene = "menu", .prefs = {{"PrivasyShow", 1}}, .seed = seed, .settings = addressSet(waysOut[0])});
        parent.frames(2);
        parent.click("btnDeveloper");
        passGate(parent);
        EXPECT_EQ(parent.engine().openedUrls().size(), 1u) << "a grown-up passes in one go";
    }
    RecordProperty("runsTheGuesserOpened", opened);
    // One lucky run in fifty is allowed, since guessing can hit a sum by chance; the recorded
    // property keeps the real number in the test report.
    EXPECT_LE(opened, 1);
}

// The line says where the address leads: the maker's page is a web page, the rating's yes the app store.
TEST(ParentGate, TheLineNamesWhatOpensInTheParentsLanguage) {
    struct Case { const char* control; bool ratingUp; const char* text; };
    for (const char* language : {"en", "de", "pl"}) {
        for (Case c : {Case{"btnDeveloper", false, "gate.opensWebPage"}, Case{"btnRateYes", true, "gate.opensStore"}}) {
            SCOPED_TRACE(std::string(language) + ", " + c.control);
            Game game({.scene = "menu", .prefs = {{"PrivasyShow", 1}, {ratingStartsKey, c.ratingUp ? 24 : 0}},
                       .languages = {language}});
            game.frames(2);
            game.click(c.control);
            ASSERT_TRUE(gateUp(game));
            std::string line = game.get("gateForGrownUps").control()->text;
            EXPECT_EQ(line, game.engine().texts().get(c.text));
            // If a missing line came back as its own key, both sides of the check above would be
            // that key and agree; this one would still fail.
            EXPECT_NE(line, c.text) << "the table has the line";
        }
    }
}

TEST(ParentGate, WhileUpItIsOnTopAndTakesEveryPressSoNothingBeneathReacts) {
    Game game = menu(false);
    game.frames(2);
    game.click("btnDeveloper");
    ASSERT_TRUE(gateUp(game));

    const auto& objects = game.engine().world().objects();
    // Objects later in the list are drawn later, so from the gate to the end each one that has a
    // control must be the gate or stand below it in the tree.
    auto gate = std::find(objects.begin(), objects.end(), &game.get("parentGate"));
    for (auto it = gate; it != objects.end(); ++it)
        EXPECT_TRUE(!(*it)->control() || partOfGate(*it)) << (*it)->name() << " would be drawn over the gate";
    sj::Vec2 screen = game.engine().view().screenSize();
    // A grid of 17 by 10 presses over the whole window, 80 pixels apart at 1280x720, edges
    // included.
    for (int i = 0; i <= 16; ++i)
        for (int j = 0; j <= 9; ++j) {
            sj::Vec2 at{screen.x * i / 16.0f, screen.y * j / 9.0f};
            // The last column and row fall on 1280 and 720, one pixel outside the window, and are
            // drawn in to 1279 and 719.
            at = {std::min(at.x, screen.x - 1), std::min(at.y, screen.y - 1)};
            EXPECT_TRUE(partOfGate(game.engine().controls().topmostAt(at))) << "a press at " << at.x << "," << at.y << " gets past the gate";
        }

    // A press on the ball or on the play button beneath only closes the gate.
    for (const char* beneath : {"ball", "btnPlay"}) {
        SCOPED_TRACE(beneath);
        // The gate is still up for the ball, but that tap closes it, so it has to be opened again
        // for the play button.
        if (!gateUp(game)) game.click("btnDeveloper");
        game.tap(beneath);
        game.wait(1.0);
        EXPECT_FALSE(gateUp(game));
        EXPECT_FALSE(game.logged("ball grabbed"));
        EXPECT_EQ(game.engine().world().activeSceneName(), "menu");
    }
}

// Words that only the code puts up: both lines and every sum the gate can ask, in every language.
TEST(ParentGate, EveryLineAndEverySumFitTheirControlsInEveryLanguage) {
    for (const char* language : {"en", "de", "fr", "es", "it", "pl", "pt"}) {
        Game game({.scene = "menu", .prefs = {{"PrivasyShow", 1}}, .width = 1024, .height = 768, .render = true,
                   .languages = {language}});
        game.frames(2);
        sj::Engine& e = game.engine();
        auto fits = [&](const char* name, const std::string& text) { EXPECT_EQ(overflowOf(game, name, text), "") << language; };
        // The shut-out note has its own control; the other lines share the one for grown-ups. The
        // comparison goes through std::string to compare the letters and not the pointers.
        for (const char* line : {"gate.opensWebPage", "gate.opensStore", "gate.changesBedtime", "gate.shut"})
            fits(line == std::string("gate.shut") ? "gateLocked" : "gateForGrownUps", e.texts().get(line));
        // All 69 x 8 = 552 questions are measured, since digits may differ in width and the
        // longest-looking sum need not be the widest.
        for (int first = 11; first <= 79; ++first)
            for (int second = 2; second <= 9; ++second) {
                fits("gateQuestion", std::to_string(first) + " + " + std::to_string(second) + " =");
                fits("gateEntry", std::to_string(first + second));
            }
    }
}

TEST(ParentGate, FitsEveryScreenShapeWithThumbSizedControlsThatDoNotOverlap) {
    struct Shape { int width, height; };
    for (Shape s : {Shape{1280, 720}, Shape{1024, 768}, Shape{2400, 1080}, Shape{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        Game game = menu(false, s.width, s.height);
        game.frames(2);
        game.click("btnDeveloper");
        // The note is normally hidden while the keys work. Showing it here checks it against the
        // question, the entry and the keys in one go.
        game.get("gateLocked").setActive(true);   // the note's place is checked too
        sj::Engine& engine = game.engine();
        sj::ScreenRect window{0, 0, float(s.width), float(s.height)};
        // The arguments are turned round on purpose: the window has to lie inside the backdrop.
        EXPECT_TRUE(inside(window, engine.controls().rect(game.get("parentGate")))) << "the backdrop covers the window";

        // The order matters: the first four are only read, and from index 4 on, the close control
        // and then the keys, they are pressed. The size check below holds just those to a thumb's
        // width.
        std::vector<std::string> laidOut{"gateForGrownUps", "gateQuestion", "gateEntry", "gateLocked", "gateClose"};
        for (const std::string& key : gateKeys(game)) laidOut.push_back(key);
        // Five named controls and eleven keys; a missing key would otherwise go unnoticed by the
        // loops.
        EXPECT_EQ(laidOut.size(), 16u);
        for (const std::string& name : laidOut) {
            sj::ScreenRect r = engine.controls().rect(game.get(name));
            EXPECT_TRUE(inside(r, window)) << name << " leaves the window";
            EXPECT_TRUE(inside(r, engine.controls().rect(game.get("gateCard")))) << name << " leaves the card";
        }
        // Starting j after i takes each of the 120 pairs once and never compares a control with
        // itself.
        for (size_t i = 0; i < laidOut.size(); ++i)
            for (size_t j = i + 1; j < laidOut.size(); ++j)
                EXPECT_FALSE(overlap(engine.controls().rect(game.get(laidOut[i])), engine.controls().rect(game.get(laidOut[j]))))
                    << laidOut[i] << " overlaps " << laidOut[j];
        // A grown-up's thumb: no pressable control smaller than the test ad's close control, 120 canvas units.
        float thumb = 120 * engine.view().canvasScale();
        // The limit is in canvas units and the boxes are in pixels, hence the scale: at 0.5 the
        // shorter side needs 60 pixels, less half a pixel for rounding.
        for (size_t i = 4; i < laidOut.size(); ++i) {
            sj::ScreenRect r = engine.controls().rect(game.get(laidOut[i]));
            EXPECT_GE(std::min(r.w, r.h), thumb - 0.5f) << laidOut[i] << " is too small";
        }
    }
}

} // namespace
