// A new picture's images as the browser brings them in: decoded while the change goes on, into the textures
// of the board that retired, they draw exactly what a fresh game draws, and none outlives its board.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "decor/TiledBackground.h"
#include "common/names.h"
#include "pictures/PictureBrowser.h"
#include "platform/internal/renderer.h"
#include "support/game.h"
#include "support/pixels.h"

using namespace sj;
using namespace sj::test;

namespace {

GameOptions gameOn(int picture) { return {.scene = "gra", .prefs = {{std::string(keys::picture), picture}}, .render = true}; }

// The shown picture's five pieces, its shadow and the preview, alone on the screen in a row, as pixels.
std::vector<uint32_t> pictureImagesAlone(Game& game, const std::string& shot) {
    Engine& e = game.engine();
    std::vector<SceneObject*> shown;
    for (int k = 0; k < 5; ++k) shown.push_back(&game.get("piece" + std::to_string(k)));
    shown.push_back(&game.get("obrazek_cien"));
    shown.push_back(&game.get("podglad0"));
    for (SceneObject* o : e.world().objects()) {
        if (std::find(shown.begin(), shown.end(), o) != shown.end()) continue;
        if (o->sprite()) o->sprite()->enabled = false;
        if (o->control()) o->setActive(false);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        shown[i]->setPosition({-7.0f + 2.3f * float(i), 0, 0});
        shown[i]->setRotation(0);
    }
    game.frames(1);
    e.draw();
    return screenPixels(e, shot);
}

} // namespace

TEST(PictureImages, APictureReachedByTheButtonsDrawsAsInAFreshGame) {
    // Next from picture 6, then back and next again: each new board's images go into the textures of the one
    // before, whose pictures differ, so a texture not wholly written would show the old picture's pixels.
    Game played(gameOn(6));
    played.frames(1);
    played.engine().draw();
    played.click("btnNext");
    played.engine().draw();
    played.click("btnBack");
    played.engine().draw();
    played.click("btnNext");
    ASSERT_EQ(PictureBrowser::current().picture(), 7);
    played.wait(0.4);   // the changed picture's look has eased in
    std::vector<uint32_t> afterChanges = pictureImagesAlone(played, "played");

    Game fresh(gameOn(7));
    fresh.frames(1);
    std::vector<uint32_t> firstShown = pictureImagesAlone(fresh, "fresh");
    // The seven images cover a good part of the screen: what is compared is the pictures, not an empty sky.
    size_t sky = size_t(std::count(firstShown.begin(), firstShown.end(), firstShown.back()));
    ASSERT_LT(sky, firstShown.size() * 3 / 4);
    EXPECT_EQ(differingPixels(afterChanges, firstShown), 0u) << "of " << firstShown.size() << " pixels";
}

// The still layer holds the background and the preview while everything above them moves; the next picture's
// preview goes into the old one's texture, at the same place and size, so the layer must not take it for the
// same sprite.
TEST(PictureImages, TheStillLayerLetsGoOfAPreviewWhoseTextureTheNextPictureTakes) {
    auto backgroundAndPreview = [](Game& game) {
        TiledBackground::current().tiles.resize(1);   // one tile shape: the same background in both games
        for (int k = 0; k < 10; ++k) game.get("piece" + std::to_string(k)).sprite()->enabled = false;
        game.get("obrazek_cien").sprite()->enabled = false;
    };
    auto settle = [&](Game& game) {
        game.frames(1);
        backgroundAndPreview(game);
        for (int i = 0; i < 3; ++i) { game.frames(1); game.engine().draw(); }   // the layer holds it all
    };
    // Pictures 40 to 42 share the preview's size and scale.
    Game played(gameOn(40));
    settle(played);
    PictureBrowser::current().nextPicture();   // the background's tile shape is now the one kept
    settle(played);
    PictureBrowser::current().nextPicture();
    settle(played);
    ASSERT_EQ(PictureBrowser::current().picture(), 42);

    Game fresh(gameOn(41));
    settle(fresh);
    PictureBrowser::current().nextPicture();
    settle(fresh);
    EXPECT_EQ(differingPixels(screenPixels(played.engine(), "played-layer"), screenPixels(fresh.engine(), "fresh-layer")), 0u);
}

TEST(PictureImages, ABoardThatGoesBeforeItIsDrawnTakesItsImagesWithIt) {
    Game game(gameOn(20));
    Engine& e = game.engine();
    game.frames(1);
    e.draw();
    std::vector<std::string> onePicture = e.renderer()->loadedImages();
    // Two changes in one frame: the first new board's images are being decoded when it retires.
    PictureBrowser::current().nextPicture();
    PictureBrowser::current().nextPicture();
    game.frames(1);
    e.draw();
    std::vector<std::string> loaded = e.renderer()->loadedImages();
    EXPECT_EQ(loaded.size(), onePicture.size());
    for (const std::string& image : loaded) EXPECT_EQ(image.find("pictures/21/"), std::string::npos) << image << " outlived its board";
    EXPECT_NE(std::find(loaded.begin(), loaded.end(), "pictures/22/piece0"), loaded.end());
}
