// The options' switches for one-switch play and calm motion: each shows its state, is stored as a key's
// presence, is read by the game scene, and carries a caption in every language the game speaks.
#include <gtest/gtest.h>
#include <string>
#include "common/names.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/store.h"
#include "platform/texts.h"
#include "platform/world.h"
#include "puzzle/BoardKeys.h"
#include "support/game.h"

using sj::test::Game;

namespace {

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
    std::string english[2];
    for (const char* language : {"en", "de", "fr", "es", "it", "pl", "pt"}) {
        Game game = options(false, language);
        game.frames(1);
        int i = 0;
        for (const char* key : {"options.switchPlay", "options.calmMotion"}) {
            std::string caption = game.engine().texts().get(key);
            EXPECT_FALSE(caption.empty() || caption == key) << language << " " << key;
            if (std::string(language) == "en") english[i] = caption;
            else EXPECT_NE(caption, english[i]) << language << " has its own " << key;
            ++i;
        }
    }
}
