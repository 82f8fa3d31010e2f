// The density sets: which set a window's pixel height loads, that a sprite keeps its world size whichever set
// it is drawn from, and that after a resize across a set's height the next picture loads the other set.
#include <gtest/gtest.h>
#include <map>
#include "platform/internal/image_set.h"
#include "platform/internal/renderer.h"
#include "support/game.h"

namespace {

using sj::test::Game;

struct SetCase { int height; const char* folder; };

class SetChoice : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetChoice, TheWindowsPixelHeightPicksTheSmallestSetAtLeastAsTall) {
    EXPECT_EQ(sj::imageSetFor(GetParam().height).folder, GetParam().folder) << GetParam().height << " pixels";
}

INSTANTIATE_TEST_SUITE_P(Heights, SetChoice, ::testing::Values(
    SetCase{1, "images-1080"}, SetCase{600, "images-1080"}, SetCase{720, "images-1080"}, SetCase{1080, "images-1080"},
    SetCase{1081, "images-1600"}, SetCase{1200, "images-1600"}, SetCase{1600, "images-1600"},
    SetCase{2160, "images-1600"}));

// A data folder holding some of the sets (the browser's package carries one): the wanted set where it is
// there, else the nearest one that is, else the wanted one, whose misses the loader then reports.
TEST(ImageSets, AWindowLoadsTheNearestSetTheDataFolderHolds) {
    struct Case { std::vector<const char*> held; int height; const char* folder; };
    const Case cases[] = {
        {{"images-1080", "images-1600"}, 720, "images-1080"},  {{"images-1080", "images-1600"}, 1600, "images-1600"},
        {{"images-1080"}, 1600, "images-1080"},                 {{"images-1600"}, 720, "images-1600"},
        {{}, 720, "images-1080"},                               {{}, 1600, "images-1600"},
    };
    for (const Case& c : cases) {
        sj::test::TempDir data;
        for (const char* folder : c.held) std::filesystem::create_directories(data.path() / folder);
        EXPECT_EQ(sj::availableImageSet(data.path(), c.height).folder, c.folder) << c.held.size() << " sets, " << c.height << " pixels";
    }
}

TEST(ImageSets, ASetsPixelsGiveBackTheReferencePixelsExactly) {
    for (const sj::ImageSet& set : sj::imageSets)
        for (int reference = 1; reference <= 4000; ++reference) {
            const int baked = static_cast<int>(std::lround(reference * sj::scaleOf(set)));
            ASSERT_EQ(sj::referencePixels(baked, set), reference) << set.folder << " baked at " << baked;
        }
}

// Every sprite's drawn size in world units, by object name (the first of a name), in a window of that height.
// A sprite's drawn world size at its object's own scale 1: the game scene's layout scales the board to the
// screen, the image set does not.
sj::Vec2 ownSize(const sj::SceneObject& o, sj::Vec2 drawn) {
    sj::Vec3 k = o.lossyScale();
    return {drawn.x / std::fabs(k.x), drawn.y / std::fabs(k.y)};
}

std::map<std::string, sj::Vec2> spriteSizes(const std::string& scene, int width, int height, std::string_view folder) {
    Game game({.scene = scene, .width = width, .height = height, .render = true});
    game.frames(2);
    sj::Renderer* renderer = game.engine().renderer();
    EXPECT_NE(renderer, nullptr);
    std::map<std::string, sj::Vec2> sizes;
    if (!renderer) return sizes;
    EXPECT_EQ(renderer->imageSet().folder, folder) << width << "x" << height;
    for (sj::SceneObject* o : game.engine().world().objects())
        if (o->sprite() && !o->sprite()->image.empty())
            if (auto size = renderer->spriteSize(*o)) sizes.emplace(o->name(), ownSize(*o, *size));
    return sizes;
}

class WorldSize : public ::testing::TestWithParam<const char*> {};

TEST_P(WorldSize, EverySpriteIsAsLargeInTheWorldFromEitherSet) {
    const auto small = spriteSizes(GetParam(), 1920, 1080, "images-1080");
    const auto large = spriteSizes(GetParam(), 2560, 1600, "images-1600");
    ASSERT_GE(small.size(), 3u) << "the scene shows sprites";
    ASSERT_EQ(small.size(), large.size());
    for (const auto& [name, size] : small) {
        ASSERT_TRUE(large.contains(name)) << name;
        EXPECT_FLOAT_EQ(size.x, large.at(name).x) << name;
        EXPECT_FLOAT_EQ(size.y, large.at(name).y) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, WorldSize, ::testing::Values("gra", "menu", "puzel"));

TEST(WorldSize, APieceIsItsBakedReferenceSizeOverItsPpu) {
    const auto sizes = spriteSizes("gra", 2560, 1600, "images-1600");
    ASSERT_TRUE(sizes.contains("piece0"));
    // 360 x 522 reference pixels at ppu 130
    EXPECT_FLOAT_EQ(sizes.at("piece0").x, 360 / 130.0f);
    EXPECT_FLOAT_EQ(sizes.at("piece0").y, 522 / 130.0f);
}

// Interface art is never drawn larger than baked: a control's rectangle is its size in canvas units times
// the canvas scale, which on a screen of a set's height is at most that height over the canvas's.
class InterfaceArt : public ::testing::TestWithParam<const char*> {};

TEST_P(InterfaceArt, EveryControlImageHasThePixelsOfItsLargestRectangleInEverySet) {
    Game game({.scene = GetParam()});
    int checked = 0;
    for (sj::SceneObject* o : game.engine().world().objects()) {
        const sj::Control* c = o->control();
        if (!c) continue;
        for (const std::string& image : {c->image, c->onImage}) {
            if (image.empty()) continue;
            for (const sj::ImageSet& set : sj::imageSets) {
                const float scale = set.screenHeight / sj::View::referenceHeight;
                auto [w, h] = sj::test::pngSize(sj::imageFile(SJ_DATA_DIR, set, image));
                EXPECT_GE(w + 0.5f, c->size.x * scale) << image << " on " << o->name() << " in " << set.folder;
                EXPECT_GE(h + 0.5f, c->size.y * scale) << image << " on " << o->name() << " in " << set.folder;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0) << "the scene has controls with images";
}

INSTANTIATE_TEST_SUITE_P(Scenes, InterfaceArt, ::testing::Values("menu", "opcje", "gra", "album", "intro", "loading", "puzel"));

TEST(ImageSets, AfterAResizeAcrossASetsHeightTheNextPictureLoadsTheOtherSet) {
    Game game({.scene = "gra", .width = 1920, .height = 1080, .render = true});
    game.frames(2);
    sj::Renderer& renderer = *game.engine().renderer();
    EXPECT_EQ(renderer.imageSet().folder, "images-1080");
    const sj::Vec2 before = ownSize(game.get("obrazek_cien"), *renderer.spriteSize(game.get("obrazek_cien")));
    game.run("resize 2560 1600");
    game.frames(2);
    EXPECT_EQ(renderer.imageSet().folder, "images-1080") << "the set stays until the next scene or picture";
    game.click("btnNext");
    game.frames(2);
    EXPECT_EQ(renderer.imageSet().folder, "images-1600");
    const sj::Vec2 after = ownSize(game.get("obrazek_cien"), *renderer.spriteSize(game.get("obrazek_cien")));
    EXPECT_FLOAT_EQ(before.x, after.x);
    EXPECT_FLOAT_EQ(before.y, after.y);
}

} // namespace
