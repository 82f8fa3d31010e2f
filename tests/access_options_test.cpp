// The options' switches for one-switch play and calm motion: each shows its state, is stored as a key's
// presence, is read by the game scene, and carries a caption in every language the game speaks. The one-switch
// step: a press moves it on by half a second, round from 4 s to 1 s, and the game scene steps at it.
#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>
#include "common/names.h"
#include "platform/controls.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/store.h"
#include "platform/texts.h"
#include "platform/world.h"
#include "puzzle/BoardKeys.h"
#include "support/game.h"

using sj::test::Game;

namespace {

// The game starts in the options with the privacy note marked as hidden and one language;
// systemAsksCalm stands in for the system's reduced-motion wish.
Game options(bool systemAsksCalm, std::string language = "en") {
    sj::RunSettings settings;
    settings.calmMotion = systemAsksCalm;
    return Game({.scene = "opcje", .prefs = {{std::string(keys::privacyHidden), 1}}, .languages = {language}, .settings = settings});
}

bool isOn(Game& game, const std::string& toggle) { return game.get(toggle).control()->isOn; }

} // namespace

TEST(AccessOptions, SwitchPlayIsStoredShownAndPlayedWith) {
    Game game = options(false);
    game.frames(2);
    ASSERT_FALSE(isOn(game, "toggleSwitchPlay")) << "off by default";
    game.click("toggleSwitchPlay");
    EXPECT_TRUE(game.prefs().has(keys::switchPlay));
    game.click("toggleSwitchPlay");
    EXPECT_FALSE(game.prefs().has(keys::switchPlay));
    // The third press leaves the switch on again, so both scene loads below must find it stored.
    // Each load is given two frames before anything is looked up.
    game.click("toggleSwitchPlay");
    game.engine().world().loadScene("opcje");
    game.frames(2);
    EXPECT_TRUE(isOn(game, "toggleSwitchPlay")) << "the stored switch shows when the options open again";
    game.engine().world().loadScene("gra");
    game.frames(2);
    EXPECT_TRUE(game.get("boardKeys").get<BoardKeys>()->switchPlay());
}

TEST(AccessOptions, CalmMotionFollowsTheSystemUntilThePlayerChooses) {
    Game game = options(true);
    game.frames(2);
    ASSERT_TRUE(isOn(game, "toggleCalmMotion")) << "on where the system asks for reduced motion";
    EXPECT_TRUE(game.engine().calmMotion());
    game.click("toggleCalmMotion");
    EXPECT_FALSE(game.engine().calmMotion());
    // A choice against the system needs a key of its own: with neither key stored the system
    // decides. So switching off stores livelyMotion and switching on stores calmMotion, and each
    // press leaves the other key absent.
    EXPECT_TRUE(game.prefs().has(keys::livelyMotion));
    EXPECT_FALSE(game.prefs().has(keys::calmMotion));
    game.engine().world().loadScene("gra");
    game.frames(2);
    EXPECT_FALSE(game.engine().calmMotion()) << "the player's choice outweighs the system's";
    game.engine().world().loadScene("opcje");
    game.frames(2);
    EXPECT_FALSE(isOn(game, "toggleCalmMotion"));
    game.click("toggleCalmMotion");
    EXPECT_TRUE(game.prefs().has(keys::calmMotion));
    EXPECT_FALSE(game.prefs().has(keys::livelyMotion));
    EXPECT_TRUE(game.engine().calmMotion());
}

TEST(AccessOptions, EveryLanguageCaptionsTheNewSwitches) {
    // Filled on the first pass, so "en" has to stay first in the list; the other languages are
    // compared with these three captions.
    std::string english[3];
    for (const char* language : {"en", "de", "fr", "es", "it", "pl", "pt"}) {
        Game game = options(false, language);
        game.frames(1);
        int i = 0;
        for (const char* key : {"options.switchPlay", "options.calmMotion", "options.switchStep"}) {
            std::string caption = game.engine().texts().get(key);
            // A caption equal to its key counts as missing, just like an empty one.
            EXPECT_FALSE(caption.empty() || caption == key) << language << " " << key;
            if (std::string(language) == "en") english[i] = caption;
            else EXPECT_NE(caption, english[i]) << language << " has its own " << key;
            ++i;
        }
    }
}

std::string stepShown(Game& game) { return game.get("btnSwitchStep").control()->text; }

TEST(AccessOptions, TheSwitchStepGoesRoundInHalfSecondsAndTheBoardStepsAtIt) {
    Game game = options(false);
    game.frames(2);
    EXPECT_EQ(stepShown(game), "Switch\nstep:\n1.5 s") << "the usual step, before any choice";
    // Stored in tenths of a second. From the usual 15 the first press gives 20, and 40 is followed
    // by 10; eight presses make one full round of seven steps and one more, ending on 20.
    const int next[] = {20, 25, 30, 35, 40, 10, 15, 20};
    // The leading line break pins the whole number: a bare "2 s" would also match the end of "1.2
    // s".
    const char* shown[] = {"\n2 s", "\n2.5 s", "\n3 s", "\n3.5 s", "\n4 s", "\n1 s", "\n1.5 s", "\n2 s"};
    for (size_t i = 0; i < std::size(next); ++i) {
        game.click("btnSwitchStep");
        EXPECT_EQ(game.prefs().getInt(keys::switchStep), next[i]) << "press " << i + 1;
        EXPECT_TRUE(stepShown(game).ends_with(shown[i])) << stepShown(game);
    }
    game.engine().world().loadScene("opcje");
    game.frames(2);
    EXPECT_TRUE(stepShown(game).ends_with("\n2 s")) << "the stored step shows when the options open again";
    game.engine().world().loadScene("gra");
    game.frames(2);
    // The 20 tenths stored by the last press reach the board as 2.0 seconds.
    EXPECT_DOUBLE_EQ(game.get("boardKeys").get<BoardKeys>()->switchStep(), 2.0);
}

// stored is in tenths, with nullopt for no key at all; shown is only the end of the button's text;
// afterPress is the number stored after one press.
struct StepCase { std::string language; std::optional<int> stored; std::string shown; int afterPress; };

class SwitchStepShown : public ::testing::TestWithParam<StepCase> {};

// The seconds in the language's own decimal mark; a stored step between two choices moves to the next one up,
// a damaged one shows and starts from the usual step.
TEST_P(SwitchStepShown, TheButtonSaysTheStoredStep) {
    const StepCase& c = GetParam();
    // An empty optional compares as less than any number, so the absent case never reaches the
    // dereference. The message is announced before the game is built, because the step is read
    // during its first frames.
    if (c.stored > counts::mostSwitchStepTenths)
        sj::test::expectLog("Switch step of " + std::to_string(*c.stored) + " tenths of a second is out of range");
    std::vector<std::pair<std::string, int32_t>> prefs{{std::string(keys::privacyHidden), 1}};
    if (c.stored) prefs.emplace_back(std::string(keys::switchStep), *c.stored);
    Game game({.scene = "opcje", .prefs = prefs, .languages = {c.language}});
    game.frames(2);
    EXPECT_TRUE(stepShown(game).ends_with(c.shown)) << stepShown(game);
    game.click("btnSwitchStep");
    EXPECT_EQ(game.prefs().getInt(keys::switchStep), c.afterPress);
}

INSTANTIATE_TEST_SUITE_P(Steps, SwitchStepShown,
                         testing::Values(StepCase{"de", std::nullopt, "\n1,5 s", 20}, StepCase{"fr", 25, "\n2,5 s", 30},
                                         StepCase{"en", 12, "\n1.2 s", 15}, StepCase{"pl", 40, "\n4 s", 10},
                                         StepCase{"en", 99, "\n1.5 s", 20}));

// On a 2400 x 1080 phone of 0.0627 mm a pixel the step button is at least 12 mm each way and keeps 2 mm from
// every other control shown beside it.
TEST(AccessOptions, TheSwitchStepButtonIsBigAndApartOnAPhone) {
    // 12 mm come to about 191.4 pixels and 2 mm to about 31.9.
    const float mmPerPixel = 0.0627f, smallest = 12 / mmPerPixel, apart = 2 / mmPerPixel;
    Game game({.scene = "opcje", .prefs = {{std::string(keys::privacyHidden), 1}, {std::string(keys::adStarts), 1}},
               .width = 2400, .height = 1080});
    game.frames(2);
    sj::Controls& controls = game.engine().controls();
    sj::SceneObject& step = game.get("btnSwitchStep");
    sj::ScreenRect r = controls.rect(step);
    EXPECT_GE(std::min(r.w, r.h), smallest) << r.w << "x" << r.h << " pixels";
    for (sj::SceneObject* o : game.engine().world().objects()) {
        if (o == &step || !o->control() || !o->activeInHierarchy()) continue;
        sj::ScreenRect n = controls.rect(*o);
        // Each gap is 0 where the two rectangles overlap along that axis. The larger gap counts,
        // so a control straight below at 40 pixels has dx 0 and dy 40 and passes, while one
        // overlapping both ways gets 0 and fails.
        float dx = std::max({n.x - (r.x + r.w), r.x - (n.x + n.w), 0.0f}), dy = std::max({n.y - (r.y + r.h), r.y - (n.y + n.h), 0.0f});
        EXPECT_GE(std::max(dx, dy), apart) << o->name() << " is " << std::max(dx, dy) * mmPerPixel << " mm away";
    }
}
