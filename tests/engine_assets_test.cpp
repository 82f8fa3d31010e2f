// Assets' life cycle over long play: textures, clips and templates load when first used and go at the end
// of the frame that retires the board or replaces the scene, so nothing grows with the pictures seen.
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include "common/names.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/internal/renderer.h"
#include "support/game.h"

using namespace sj;
using namespace sj::test;

namespace {

// Every image and clip a live object names, active or not: what the caches may hold.
struct Named {
    std::set<std::string> images, clips;
    explicit Named(Engine& e) {
        for (SceneObject* o : e.world().objects()) {
            if (o->sprite()) images.insert(o->sprite()->image);
            if (o->control()) { images.insert(o->control()->image); images.insert(o->control()->onImage); }
            if (o->audio()) clips.insert((o->audio()->stream ? "stream:" : "") + o->audio()->clip);
        }
    }
};

void expectOnlyWhatIsNamed(Engine& e, const std::string& when) {
    Named named(e);
    for (const std::string& image : e.renderer()->loadedImages())
        EXPECT_TRUE(named.images.contains(image)) << image << " is still loaded " << when;
    for (const std::string& clip : e.audio().loadedClips())
        EXPECT_TRUE(named.clips.contains(clip)) << clip << " is still loaded " << when;
}

struct LongPlayCase {
    int level;
    int changes;
};

class AssetsOverLongPlay : public ::testing::TestWithParam<LongPlayCase> {};

} // namespace

TEST_P(AssetsOverLongPlay, PictureChangesKeepOnlyTheShownPicturesAssets) {
    const LongPlayCase& c = GetParam();
    Game game({.scene = "gra", .prefs = {{std::string(keys::level), c.level}}, .render = true});
    Engine& e = game.engine();
    ASSERT_NE(e.renderer(), nullptr);
    game.frames(1);
    e.draw();
    game.click("btnNext");
    e.draw();
    size_t texturesAfterFirst = e.renderer()->loadedImages().size();
    std::vector<std::string> templatesAfterFirst = e.world().loadedTemplates();
    for (int i = 1; i < c.changes; ++i) {
        game.click("btnNext");
        e.draw();
    }
    expectOnlyWhatIsNamed(e, "after " + std::to_string(c.changes) + " picture changes");
    EXPECT_EQ(e.renderer()->loadedImages().size(), texturesAfterFirst);
    // The shown picture's template and the background tile's: the pictures seen before are gone.
    std::vector<std::string> templates = e.world().loadedTemplates();
    EXPECT_EQ(templates.size(), templatesAfterFirst.size());
    std::string shown = templates::picture(game.prefs().getInt(keys::picture));
    EXPECT_EQ(std::count(templates.begin(), templates.end(), shown), 1) << shown;
}

INSTANTIATE_TEST_SUITE_P(Levels, AssetsOverLongPlay,
                         ::testing::Values(LongPlayCase{5, 110}, LongPlayCase{10, 110}, LongPlayCase{10, 3}));

TEST(Assets, ASceneChangeReleasesTheOldScenesArtAndSounds) {
    Game game({.scene = "gra", .render = true});
    Engine& e = game.engine();
    game.frames(1);
    e.draw();
    game.click("btnNext");
    size_t gameTextures = e.renderer()->loadedImages().size();
    e.world().loadScene("menu");
    game.frames(1);
    expectOnlyWhatIsNamed(e, "in the menu after the game scene");
    EXPECT_LT(e.renderer()->loadedImages().size(), gameTextures);
    EXPECT_TRUE(e.world().loadedTemplates().empty()) << e.world().loadedTemplates().front();
    e.draw();
    EXPECT_FALSE(e.renderer()->loadedImages().empty()) << "the menu's art loads when it is drawn";
}

TEST(Assets, AMissingImageLogsOnceAcrossFrames) {
    sj::test::expectLog("Missing image \"no_such_image\"");   // the line this test is about
    Game game({.scene = "gra", .render = true});
    Engine& e = game.engine();
    game.frames(1);
    e.world().find("btnNext")->control()->image = "no_such_image";
    for (int i = 0; i < 3; ++i) { e.draw(); game.frames(1); }
    const std::vector<std::string>& lines = loggedLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("Missing image \"no_such_image\"") == 0; }), 1);
}
